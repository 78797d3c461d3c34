#include "ErrorBox.h"

#include "BusyCursor.h"
#include "QtBridge.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>

namespace {

// A message up to this many characters shows whole; a longer one shows its first and last
// characters, as many in all, with "…" between, so that the box opens at once whatever the size.
constexpr std::size_t ShownWhole = 2000;
constexpr std::size_t ShownHead = 1000;
constexpr std::size_t ShownTail = ShownWhole - ShownHead - 1;
// A run of this many characters without a blank may break anywhere: the box wraps at blanks
// only, and would cut a long number off at its edge.
constexpr int LongRun = 24;
constexpr QChar BreakHere(0x200B);

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// Where the first Count characters of Text end, in bytes; Text's size when it has fewer.
std::size_t AfterFirst(const String& Text, std::size_t Count) {
  std::size_t i = 0;
  for (; i < Text.size(); ++i)
    if (StartsCharacter(Text[i]) && Count-- == 0) break;
  return i;
}

// Where the last Count characters of Text start, in bytes.
std::size_t BeforeLast(const String& Text, std::size_t Count) {
  std::size_t i = Text.size();
  while (i > 0 && Count > 0)
    if (StartsCharacter(Text[--i])) --Count;
  return i;
}

QString Shown(const String& Message) {
  QString text = AfterFirst(Message, ShownWhole) == Message.size()
                     ? ToQString(Message)
                     : ToQString(Message.substr(0, AfterFirst(Message, ShownHead))) + QChar(0x2026) +
                           ToQString(Message.substr(BeforeLast(Message, ShownTail)));
  QString breakable;
  breakable.reserve(text.size() * 2);
  int run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    breakable += c;
    if (run >= LongRun && !c.isHighSurrogate()) breakable += BreakHere;
  }
  return breakable;
}

// The box copies the whole message, not only what it shows.
class ErrorBoxDialog : public QMessageBox {
public:
  ErrorBoxDialog(const String& Caption, const String& Message, QWidget* Parent)
      : QMessageBox(QMessageBox::Critical, ToQString(Caption), Shown(Message), QMessageBox::Ok, Parent),
        fMessage(Message) {
    setTextFormat(Qt::PlainText);
  }

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      QGuiApplication::clipboard()->setText(ToQString(fMessage));
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

private:
  const String& fMessage;
};

} // namespace

String ErrorReportText(const String& Message) {
  if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.') return Message + ".";
  return Message;
}

void ShowErrorBox(const String& Caption, const String& Text, QWidget* Parent) {
  ErrorBoxDialog box(Caption, Text, Parent);
  const BusyCursor::ModalWait waiting;
  box.exec();
}
