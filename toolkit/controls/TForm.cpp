#include "TForm.h"

#include "BusyCursor.h"
#include "ClassRegistry.h"
#include "EventGuard.h"
#include "QtBridge.h"
#include "WindowFrame.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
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

// Qt keeps coordinates well inside 24 bits; a window further out is out of reach anyway.
constexpr std::int64_t FarAway = 1 << 23;

// A notch of the wheel: three lines of a scroll bar's step.
constexpr int ScrollStep = 16;
constexpr int WheelStep = 3 * ScrollStep;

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
  // The frame has been asked of the window manager; and whether Frame is the one it draws.
  bool FrameAsked = false;
  bool FrameKnown = false;
  // Set while the toolkit itself moves or resizes the window, so that the events it causes are
  // not taken for the user's.
  bool Applying = false;

protected:
  // The user moved a scroll bar.
  void scrollContentsBy(int dx, int dy) override {
    Guarded([&] { fForm.ScrollBarsMoved(dx != 0, dy != 0); });
  }
  bool viewportEvent(QEvent* event) override {
    if (event->type() == QEvent::Resize)
      Guarded([&] {
        fForm.UpdateScrollRange();
        fForm.PlaceControls();
      });
    return QAbstractScrollArea::viewportEvent(event);
  }
  void resizeEvent(QResizeEvent* event) override {
    QAbstractScrollArea::resizeEvent(event);
    Guarded([&] { fForm.WindowMoved(); });
  }
  void moveEvent(QMoveEvent* event) override {
    QAbstractScrollArea::moveEvent(event);
    Guarded([&] { fForm.WindowMoved(); });
  }
  void showEvent(QShowEvent* event) override {
    QAbstractScrollArea::showEvent(event);
    if (!event->spontaneous()) Guarded([&] { fForm.WindowShown(); });
  }
  // The client area is the viewport; the scroll area must not claim it as its own focus.
  bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
  // The wheel moves the one scroll position by pixels, whatever the bars' scale; with nothing
  // to scroll up and down, it scrolls a wide row sideways.
  void wheelEvent(QWheelEvent* event) override {
    QPoint delta = event->pixelDelta();
    if (delta.isNull()) delta = event->angleDelta() * WheelStep / QWheelEvent::DefaultDeltasPerStep;
    if (fForm.fScrollMaxY == 0 && delta.x() == 0) delta = delta.transposed();
    Guarded([&] { fForm.SetScroll(fForm.fScrollX - delta.x(), fForm.fScrollY - delta.y()); });
    event->accept();
  }
  // A control that takes the focus from the keyboard is scrolled into view, so that the user
  // sees where it went; one clicked is already in view, and scrolling would move it from under
  // the pointer.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
          reason != Qt::MouseFocusReason)
        Guarded([&] {
          for (TControl* control : fForm.Controls())
            if (control->Widget() == watched) fForm.ScrollInView(control->FocusBounds());
        });
    }
    return false;
  }

private:
  TForm& fForm;
};

namespace {
// Assistive technology sees a form's window as a frame named by its caption.
QAccessibleInterface* FormWindowAccessible(const QString&, QObject* object) {
  if (auto* window = dynamic_cast<FormWindow*>(object))
    return new QAccessibleWidget(window, QAccessible::Window);
  return nullptr;
}
} // namespace

TForm::TForm(TComponent* Owner) : TWinControl(Owner, new FormWindow(*this)) {
  static const bool accessible = (QAccessible::installFactory(FormWindowAccessible), true);
  (void)accessible;
  fWindow = static_cast<FormWindow*>(Widget());
  fWindow->setAttribute(Qt::WA_DeleteOnClose, false);
  SetColor(clBtnFace);
  ApplyFont();
}

TForm::~TForm() {
  // The controls' widgets live inside the window: they go first, and a control that something
  // else owns is taken off, so that the window does not take its widget along.
  DestroyComponents();
  while (!fControls.empty())
    fControls.back()->SetParent(nullptr);
  BusyCursor::Unwatch(fWindow->internalWinId());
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
  // Never larger than the screen can show, whatever the bounds say; the bounds keep their values.
  const QScreen* screen = fWindow->screen() ? fWindow->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const auto clientSize = [](std::int64_t outer, int frameSize, int room) {
    return static_cast<int>(std::clamp<std::int64_t>(outer - frameSize, 1, std::max(room - frameSize, 1)));
  };
  const int width = clientSize(Width(), frame.left() + frame.right(), available.width());
  const int height = clientSize(Height(), frame.top() + frame.bottom(), available.height());
  const auto place = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -FarAway, FarAway));
  };
  // The client area goes inside the frame; the window manager draws the frame around it.
  fWindow->Applying = true;
  fWindow->setGeometry(place(std::int64_t{Left()} + frame.left()), place(std::int64_t{Top()} + frame.top()),
                       width, height);
  fWindow->Applying = false;
}

// Whatever moved or resized the window, the user or the window manager, is taken as it comes.
void TForm::WindowMoved() {
  if (fWindow->Applying || !fWindow->isVisible()) return;
  const QRect outer = fWindow->frameGeometry();
  const QRect inner = fWindow->geometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                       outer.bottom() - inner.bottom());
  // A window system that could not tell its frame before showing the window shows it now: the
  // window goes to its outer bounds once. After that, the frame drawn is only noted (a maximised
  // window may have a narrower one), and the window is never moved back.
  if (!frame.isNull() && !fWindow->FrameKnown) {
    fWindow->FrameKnown = true;
    fWindow->Frame = frame;
    ApplyGeometry();
    return;
  }
  if (!frame.isNull()) fWindow->Frame = frame;
  const QMargins& f = fWindow->Frame;
  StoreBounds(inner.left() - f.left(), inner.top() - f.top(), inner.width() + f.left() + f.right(),
              inner.height() + f.top() + f.bottom());
}

int TForm::ClientWidth() const { return fWindow->viewport()->width(); }
int TForm::ClientHeight() const { return fWindow->viewport()->height(); }

void TForm::Show() {
  // The first time, the window opens at its outer bounds in the frame the window manager draws.
  if (!fWindow->FrameAsked) {
    fWindow->FrameAsked = true;
    if (const auto frame = FrameBeforeShow(fWindow)) {
      fWindow->Frame = *frame;
      fWindow->FrameKnown = true;
      ApplyGeometry();
    }
  }
  fWindow->show();
  BusyCursor::Watch(fWindow->winId());
}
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

void TForm::RemoveControl(TControl* Control) {
  std::erase(fControls, Control);
  Control->Widget()->removeEventFilter(fWindow);
  UpdateScrollRange();
}

void TForm::ControlBoundsChanged(TControl* Control) {
  UpdateScrollRange();
  Control->Place(fScrollX, fScrollY, ClientWidth(), ClientHeight());
}

void TForm::PlaceControls() {
  for (TControl* control : fControls)
    control->Place(fScrollX, fScrollY, ClientWidth(), ClientHeight());
}

void TForm::UpdateScrollRange() {
  std::int64_t right = 0, bottom = 0;
  for (const TControl* c : fControls) {
    const TRect64 r = c->ScrollBounds();
    right = std::max(right, r.Right());
    bottom = std::max(bottom, r.Bottom());
  }
  fScrollMaxX = std::max<std::int64_t>(right - ClientWidth(), 0);
  fScrollMaxY = std::max<std::int64_t>(bottom - ClientHeight(), 0);
  const std::int64_t x = std::min(fScrollX, fScrollMaxX), y = std::min(fScrollY, fScrollMaxY);
  if (x != fScrollX || y != fScrollY) {
    fScrollX = x;
    fScrollY = y;
    PlaceControls();
  }
  SyncScrollBars();
}

void TForm::SetScroll(std::int64_t X, std::int64_t Y) {
  X = std::clamp<std::int64_t>(X, 0, fScrollMaxX);
  Y = std::clamp<std::int64_t>(Y, 0, fScrollMaxY);
  if (X == fScrollX && Y == fScrollY) return;
  fScrollX = X;
  fScrollY = Y;
  SyncScrollBars();
  PlaceControls();
}

namespace {
// A scroll bar counts in ints: a longer range is shown in steps of Scale pixels.
struct BarScale {
  std::int64_t Max;
  std::int64_t Scale = Max / INT_MAX + 1;
  int BarMax() const { return static_cast<int>((Max + Scale - 1) / Scale); }
  int ToBar(std::int64_t Value) const { return Value == Max ? BarMax() : static_cast<int>(Value / Scale); }
  std::int64_t FromBar(int Value) const { return Value == BarMax() ? Max : Value * Scale; }
};
} // namespace

void TForm::SyncScrollBars() {
  // Showing or hiding a bar resizes the client area, which comes back here with a new range.
  if (fSyncingBars) {
    fResyncBars = true;
    return;
  }
  fSyncingBars = true;
  do {
    fResyncBars = false;
    const auto sync = [](QScrollBar* bar, std::int64_t max, std::int64_t value, int page) {
      const BarScale scale{max};
      bar->setRange(0, scale.BarMax());
      bar->setPageStep(static_cast<int>(std::max<std::int64_t>(page / scale.Scale, 1)));
      bar->setSingleStep(static_cast<int>(std::max<std::int64_t>(ScrollStep / scale.Scale, 1)));
      bar->setValue(scale.ToBar(value));
    };
    sync(fWindow->horizontalScrollBar(), fScrollMaxX, fScrollX, ClientWidth());
    sync(fWindow->verticalScrollBar(), fScrollMaxY, fScrollY, ClientHeight());
  } while (fResyncBars);
  fSyncingBars = false;
}

void TForm::ScrollBarsMoved(bool Horizontal, bool Vertical) {
  if (fSyncingBars) return;
  // Only the bar that moved speaks: the other's scaled value may be coarser than the position.
  SetScroll(Horizontal ? BarScale{fScrollMaxX}.FromBar(fWindow->horizontalScrollBar()->value()) : fScrollX,
            Vertical ? BarScale{fScrollMaxY}.FromBar(fWindow->verticalScrollBar()->value()) : fScrollY);
}

void TForm::ScrollInView(const TRect64& Rect) {
  const auto scroll = [](std::int64_t value, std::int64_t start, std::int64_t size, int page) {
    if (start + size > value + page) value = start + size - page;
    return std::min(value, start);
  };
  UpdateScrollRange();
  SetScroll(scroll(fScrollX, Rect.Left, Rect.Width, ClientWidth()),
            scroll(fScrollY, Rect.Top, Rect.Height, ClientHeight()));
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
