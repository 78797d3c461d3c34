#include "TForm.h"

#include "ClassRegistry.h"
#include "QtBridge.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QScrollBar>
#include <QShowEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace {

const ClassRegistration<TForm, TWinControl> Registration{
    "TForm",
    {
        Property("Caption", &TForm::SetCaption),
        EnumProperty("Color", &TForm::SetColor, {{"clBtnFace", clBtnFace}, {"clWindow", clWindow}}),
        Property("Font.Name", &TForm::SetFontName),
        Property("Font.Height", &TForm::SetFontHeight),
        EnumProperty("Font.Color", &TForm::SetFontColor,
                     {{"clWindowText", clWindowText}, {"clBtnText", clBtnText}, {"clBlack", clBlack}}),
        EnumProperty("Font.Charset", &TForm::SetFontCharset,
                     {{"DEFAULT_CHARSET", DEFAULT_CHARSET},
                      {"ANSI_CHARSET", ANSI_CHARSET},
                      {"RUSSIAN_CHARSET", RUSSIAN_CHARSET}}),
        SetProperty("Font.Style", &TForm::SetFontStyle,
                    {{"fsBold", TFontStyles{fsBold}},
                     {"fsItalic", TFontStyles{fsItalic}},
                     {"fsUnderline", TFontStyles{fsUnderline}},
                     {"fsStrikeOut", TFontStyles{fsStrikeOut}}}),
    }};

// The frame assumed until the window system shows the real one, or where it draws none.
const QMargins NominalFrame(4, 23, 4, 4);

// Families tried after the one the layout names: narrow sans-serif faces with Cyrillic.
const QStringList FallbackFamilies{"DejaVu Sans Condensed", "DejaVu Sans", "Liberation Sans", "Noto Sans"};

} // namespace

// The window of a form: a scroll area whose viewport is the client area.
class FormWindow : public QAbstractScrollArea {
public:
  explicit FormWindow(TForm& Form) : fForm(Form) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
  }

  QMargins Frame = NominalFrame;
  // Set while the toolkit itself moves or resizes the window, so that the events it causes are
  // not taken for the user's.
  bool Applying = false;

protected:
  void scrollContentsBy(int, int) override { fForm.PlaceControls(); }
  bool viewportEvent(QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      fForm.UpdateScrollRange();
      fForm.PlaceControls();
    }
    return QAbstractScrollArea::viewportEvent(event);
  }
  void resizeEvent(QResizeEvent* event) override {
    QAbstractScrollArea::resizeEvent(event);
    fForm.WindowMoved();
  }
  void moveEvent(QMoveEvent* event) override {
    QAbstractScrollArea::moveEvent(event);
    fForm.WindowMoved();
  }
  void showEvent(QShowEvent* event) override {
    QAbstractScrollArea::showEvent(event);
    if (!event->spontaneous()) fForm.WindowShown();
  }
  // The client area is the viewport; the scroll area must not claim it as its own focus.
  bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
  // With nothing to scroll up and down, the wheel scrolls a wide row sideways.
  void wheelEvent(QWheelEvent* event) override {
    if (verticalScrollBar()->maximum() == 0 && event->angleDelta().x() == 0) {
      QWheelEvent sideways(event->position(), event->globalPosition(), event->pixelDelta().transposed(),
                           event->angleDelta().transposed(), event->buttons(), event->modifiers(),
                           event->phase(), event->inverted());
      QCoreApplication::sendEvent(horizontalScrollBar(), &sideways);
      return;
    }
    QAbstractScrollArea::wheelEvent(event);
  }
  // A control that takes the focus is scrolled into view, so that the user sees where it went.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        for (TControl* control : fForm.Controls())
          if (control->Widget() == watched) fForm.ScrollInView(control->FocusBounds());
    }
    return false;
  }

private:
  TForm& fForm;
};

TForm::TForm(TComponent* Owner) : TWinControl(Owner, new FormWindow(*this)) {
  fWindow = static_cast<FormWindow*>(Widget());
  fWindow->setAttribute(Qt::WA_DeleteOnClose, false);
  SetColor(clBtnFace);
  ApplyFont();
}

TForm::~TForm() {
  // The controls' widgets live inside the window: they go first.
  DestroyComponents();
}

void TForm::SetCaption(const String& Value) {
  fCaption = Value;
  fWindow->setWindowTitle(ToQString(Value));
}

void TForm::SetColor(TColor Value) {
  QPalette palette = fWindow->viewport()->palette();
  palette.setColor(QPalette::Window, ToQColor(Value));
  fWindow->viewport()->setPalette(palette);
}

void TForm::SetFontName(const String& Value) {
  fFontName = Value;
  ApplyFont();
}

void TForm::SetFontHeight(std::int32_t Value) {
  fFontHeight = Value;
  ApplyFont();
}

void TForm::SetFontColor(TColor Value) {
  fFontColor = Value;
  ApplyFont();
}

// Texts are Unicode whatever the charset; a layout may still name one.
void TForm::SetFontCharset(TFontCharset) {}

void TForm::SetFontStyle(TFontStyles Value) {
  fFontStyle = Value;
  ApplyFont();
}

void TForm::ApplyFont() {
  QFont font;
  QStringList families = FallbackFamilies;
  // Asking for a family that is not installed would make Qt warn at start-up.
  const bool designed = !fFontName.empty() && QFontDatabase::hasFamily(ToQString(fFontName));
  if (designed) families.prepend(ToQString(fFontName));
  font.setFamilies(families);
  // The stand-in faces run a little wider than the designed one; tightening them keeps the
  // captions within the widths that the layout gives them.
  if (!designed) font.setLetterSpacing(QFont::PercentageSpacing, 97);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(fFontHeight, 1));
  font.setBold(fFontStyle & fsBold);
  font.setItalic(fFontStyle & fsItalic);
  font.setUnderline(fFontStyle & fsUnderline);
  font.setStrikeOut(fFontStyle & fsStrikeOut);
  fWindow->setFont(font);
  QPalette palette = fWindow->palette();
  palette.setColor(QPalette::WindowText, ToQColor(fFontColor));
  fWindow->setPalette(palette);
}

void TForm::SetBounds(std::int32_t Left, std::int32_t Top, std::int32_t Width, std::int32_t Height) {
  TControl::SetBounds(Left, Top, Width, Height);
  ApplyGeometry();
}

void TForm::ApplyGeometry() {
  const QMargins& frame = fWindow->Frame;
  fWindow->Applying = true;
  fWindow->setGeometry(Left() + frame.left(), Top() + frame.top(),
                       std::max(Width() - frame.left() - frame.right(), 1),
                       std::max(Height() - frame.top() - frame.bottom(), 1));
  fWindow->Applying = false;
}

void TForm::WindowMoved() {
  if (fWindow->Applying || !fWindow->isVisible()) return;
  // Learn the real frame once the window system has drawn one.
  const QRect outer = fWindow->frameGeometry();
  const QRect inner = fWindow->geometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                       outer.bottom() - inner.bottom());
  if (!frame.isNull() && frame != fWindow->Frame) {
    fWindow->Frame = frame;
    ApplyGeometry();
    return;
  }
  const QMargins& f = fWindow->Frame;
  StoreBounds(inner.left() - f.left(), inner.top() - f.top(), inner.width() + f.left() + f.right(),
              inner.height() + f.top() + f.bottom());
}

int TForm::ClientWidth() const { return fWindow->viewport()->width(); }
int TForm::ClientHeight() const { return fWindow->viewport()->height(); }

void TForm::Show() { fWindow->show(); }
void TForm::Close() { fWindow->close(); }

void TForm::WindowShown() {
  if (fShownOnce) return;
  fShownOnce = true;
  // The first control in the tab order takes the focus, seen or not.
  for (TWinControl* control : TabOrderList())
    if (control->TabStop()) {
      control->Widget()->setFocus(Qt::TabFocusReason);
      break;
    }
}

void TForm::InsertControl(TControl* Control) {
  fControls.push_back(Control);
  Control->Widget()->setParent(fWindow->viewport());
  Control->Widget()->installEventFilter(fWindow);
  Control->Widget()->show();
  ControlBoundsChanged(Control);
  TabOrderChanged();
}

void TForm::RemoveControl(TControl* Control) { std::erase(fControls, Control); }

void TForm::ControlBoundsChanged(TControl* Control) {
  UpdateScrollRange();
  Control->Place(fWindow->horizontalScrollBar()->value(), fWindow->verticalScrollBar()->value(),
                 ClientWidth(), ClientHeight());
}

void TForm::PlaceControls() {
  const int x = fWindow->horizontalScrollBar()->value();
  const int y = fWindow->verticalScrollBar()->value();
  for (TControl* control : fControls)
    control->Place(x, y, ClientWidth(), ClientHeight());
}

void TForm::UpdateScrollRange() {
  std::int64_t right = 0, bottom = 0;
  for (const TControl* c : fControls) {
    right = std::max(right, std::int64_t{c->Left()} + std::max(c->Width(), 0));
    bottom = std::max(bottom, std::int64_t{c->Top()} + std::max(c->Height(), 0));
  }
  const auto setRange = [](QScrollBar* bar, std::int64_t extent, int page) {
    bar->setRange(0, static_cast<int>(std::clamp<std::int64_t>(extent - page, 0, INT_MAX)));
    bar->setPageStep(std::max(page, 1));
    bar->setSingleStep(16);
  };
  setRange(fWindow->horizontalScrollBar(), right, ClientWidth());
  setRange(fWindow->verticalScrollBar(), bottom, ClientHeight());
}

void TForm::ScrollInView(const TRect64& Rect) {
  const auto scroll = [](QScrollBar* bar, std::int64_t start, std::int64_t size, int page) {
    std::int64_t value = bar->value();
    if (start + size > value + page) value = start + size - page;
    if (start < value) value = start;
    bar->setValue(static_cast<int>(std::clamp<std::int64_t>(value, 0, INT_MAX)));
  };
  UpdateScrollRange();
  scroll(fWindow->horizontalScrollBar(), Rect.Left, Rect.Width, ClientWidth());
  scroll(fWindow->verticalScrollBar(), Rect.Top, Rect.Height, ClientHeight());
}

std::vector<TWinControl*> TForm::TabOrderList() const {
  std::vector<TWinControl*> order;
  for (TControl* c : fControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) order.push_back(w);
  std::stable_sort(order.begin(), order.end(),
                   [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
  return order;
}

void TForm::TabOrderChanged() {
  if (!fLoaded) return;
  const std::vector<TWinControl*> order = TabOrderList();
  for (std::size_t i = 1; i < order.size(); ++i)
    QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
}

void TForm::Loaded() {
  fLoaded = true;
  TabOrderChanged();
  ApplyGeometry();
}
