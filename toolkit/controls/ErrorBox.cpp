#include "ErrorBox.h"

#include "BusyCursor.h"
#include "QtBridge.h"
#include "WindowFrame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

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

// What the box shows of Message, as it reads.
QString Shown(const String& Message) {
  return AfterFirst(Message, ShownWhole) == Message.size()
             ? ToQString(Message)
             : ToQString(Message.substr(0, AfterFirst(Message, ShownHead))) + QChar(0x2026) +
                   ToQString(Message.substr(BeforeLast(Message, ShownTail)));
}

// The same, with places where a long run may break.
QString Breakable(const QString& text) {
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
      : QMessageBox(QMessageBox::Critical, ToQString(Caption), Breakable(Shown(Message)), QMessageBox::Ok,
                    Parent),
        fMessage(Message) {
    setTextFormat(Qt::PlainText);
    // Assistive technology reads the message, not the places where the box may break it.
    if (auto* label = findChild<QLabel*>("qt_msgbox_label")) label->setAccessibleName(Shown(Message));
  }

  QString Message() const { return Shown(fMessage); }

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

// The box as assistive technology reads it: an alert named by its caption, whose text is the
// message as it reads.
class ErrorBoxAccessible : public QAccessibleWidget {
public:
  explicit ErrorBoxAccessible(ErrorBoxDialog* Box) : QAccessibleWidget(Box, QAccessible::AlertMessage) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
    case QAccessible::Name: return widget()->windowTitle();
    case QAccessible::Value:
    case QAccessible::Description: return static_cast<const ErrorBoxDialog*>(widget())->Message();
    default: return QAccessibleWidget::text(t);
    }
  }
};

QAccessibleInterface* ErrorBoxFactory(const QString&, QObject* object) {
  if (auto* box = dynamic_cast<ErrorBoxDialog*>(object)) return new ErrorBoxAccessible(box);
  return nullptr;
}

// Tells assistive technology of the focused control once Window has been activated again, or,
// where no window system says so, after a while; and only once.
class FocusAnnouncer : public QObject {
public:
  explicit FocusAnnouncer(QWidget* Window) : QObject(Window) {
    Window->installEventFilter(this);
    QTimer::singleShot(ActivationPatience, this, [this] { Announce(); });
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) Announce();
    return false;
  }

private:
  // After the activation's own events, which Qt hands on first.
  void Announce() {
    if (fAnnounced) return;
    fAnnounced = true;
    QTimer::singleShot(0, this, [this] {
      if (QWidget* focus = QApplication::focusWidget()) {
        QAccessibleEvent focused(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
      }
      deleteLater();
    });
  }

  static constexpr int ActivationPatience = 1000;
  bool fAnnounced = false;
};

void AnnounceFocusOnceActive(QWidget* Window) { new FocusAnnouncer(Window); }

} // namespace

String ErrorReportText(const String& Message) {
  if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.') return Message + ".";
  return Message;
}

void ShowErrorBox(const String& Caption, const String& Text, QWidget* Parent) {
  InstallAccessibleFactory(ErrorBoxFactory);
  // A modal child of the window it reports on: transient for it, and never a task-bar button of
  // its own.
  ErrorBoxDialog box(Caption, Text, Parent);
  if (Parent) KeepOffTaskBar(&box);
  {
    const BusyCursor::ModalWait waiting;
    box.exec();
  }
  // The window the focus goes back to says where it went once it is active again: a reader
  // first hears that the window came back, and takes no focus in a window that is not active.
  if (Parent) AnnounceFocusOnceActive(Parent->window());
}
