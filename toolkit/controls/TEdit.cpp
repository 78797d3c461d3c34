#include "TEdit.h"

#include "ClassRegistry.h"
#include "QtBridge.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace {
const ClassRegistration<TEdit, TWinControl> Registration{"TEdit", {Property("Text", &TEdit::SetText)}};

QLineEdit* Edit(QWidget* widget) { return static_cast<QLineEdit*>(widget); }

// A line edit that selects its text when Tab brings the focus, as line edits do, but only once
// assistive technology has heard of the focus: a reader that hears of the selection first takes
// the box as focused already, and says nothing when the focus comes.
class EditBox : public QLineEdit {
protected:
  void focusInEvent(QFocusEvent* event) override {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
      return QLineEdit::focusInEvent(event);
    QFocusEvent plain(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&plain);
    QTimer::singleShot(0, this, [this] {
      if (hasFocus() && !hasSelectedText()) selectAll();
    });
  }
};
} // namespace

TEdit::TEdit(TComponent* Owner) : TWinControl(Owner, new EditBox) {
  Widget()->setFocusPolicy(Qt::StrongFocus);
}

String TEdit::Text() const { return ToString(Edit(Widget())->text()); }

void TEdit::SetText(const String& Value) { Edit(Widget())->setText(ToQString(Value)); }
