#include "TLabel.h"

#include "ClassRegistry.h"
#include "EventGuard.h"
#include "QtBridge.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

namespace {
const ClassRegistration<TLabel, TControl> Registration{
    "TLabel",
    {
        Property("Caption", static_cast<void (TLabel::*)(const String&)>(&TLabel::SetCaption)),
        Property("AutoSize", &TLabel::SetAutoSize),
        ComponentProperty("FocusControl", &TLabel::SetFocusControl),
    }};
} // namespace

namespace {
// A label's widget, which tells its label when its font changes, so that the label can size
// itself to its caption again.
class LabelWidget : public QLabel {
public:
  explicit LabelWidget(std::function<void()> FontChanged) : fFontChanged(std::move(FontChanged)) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
  }

protected:
  void changeEvent(QEvent* event) override {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) Guarded(fFontChanged);
  }

private:
  std::function<void()> fFontChanged;
};
} // namespace

TLabel::TLabel(TComponent* Owner) : TControl(Owner, new LabelWidget([this] { AdjustSize(); })) {
  AdjustSize();
}

void TLabel::SetCaption(const String& Value) {
  if (Value == fCaption) return;
  fCaption = Value;
  static_cast<QLabel*>(Widget())->setText(ToQString(Value));
  AdjustSize();
}

void TLabel::SetCaption(const char* Value) {
  if (fCaption != Value) SetCaption(String(Value));
}

void TLabel::SetFocusControl(TWinControl* Control) {
  static_cast<QLabel*>(Widget())->setBuddy(Control ? Control->Widget() : nullptr);
}

void TLabel::SetAutoSize(bool Value) {
  fAutoSize = Value;
  AdjustSize();
}

void TLabel::AdjustSize() {
  if (!fAutoSize) return;
  const QFontMetrics metrics(Widget()->font());
  // An empty caption still keeps a sliver, so that the label can be found on the form.
  const int width = fCaption.empty() ? 3 : metrics.horizontalAdvance(ToQString(fCaption));
  SetBounds(Left(), Top(), width, metrics.height());
}
