#include "TEdit.h"

#include "ClassRegistry.h"
#include "QtBridge.h"

#include <QLineEdit>

namespace {
const ClassRegistration<TEdit, TWinControl> Registration{"TEdit", {Property("Text", &TEdit::SetText)}};

QLineEdit* Edit(QWidget* widget) { return static_cast<QLineEdit*>(widget); }
} // namespace

TEdit::TEdit(TComponent* Owner) : TWinControl(Owner, new QLineEdit) {
  Widget()->setFocusPolicy(Qt::StrongFocus);
}

String TEdit::Text() const { return ToString(Edit(Widget())->text()); }

void TEdit::SetText(const String& Value) { Edit(Widget())->setText(ToQString(Value)); }
