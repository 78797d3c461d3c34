#include "TForm.h"

#include "BusyCursor.h"
#include "ClassRegistry.h"
#include "FormWindow.h"
#include "QtBridge.h"
#include "WindowFrame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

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

// Families tried after the one the layout names: narrow sans-serif faces with Cyrillic.
const QStringList FallbackFamilies{"DejaVu Sans Condensed", "DejaVu Sans", "Liberation Sans", "Noto Sans"};

ScrollModel::FocusCause CauseOf(Qt::FocusReason Reason) {
  switch (Reason) {
  case Qt::MouseFocusReason: return ScrollModel::FocusCause::Mouse;
  case Qt::ActiveWindowFocusReason: return ScrollModel::FocusCause::Window;
  case Qt::PopupFocusReason: return ScrollModel::FocusCause::Popup;
  default: return ScrollModel::FocusCause::Keyboard;
  }
}

// The frame assumed until the window system shows the real one, or where it draws none.
const QMargins NominalFrame(4, 23, 4, 4);

} // namespace

// Asked of the window system yet, and whether Margins are the ones it draws.
struct TForm::FrameState {
  QMargins Margins = NominalFrame;
  bool Asked = false;
  bool Known = false;
};

// The window's events in the form's terms.
class TForm::Events final : public FormWindow::Client {
public:
  explicit Events(TForm& Form) : fForm(Form) {}

  void ScrollBarMoved(Qt::Orientation Bar, int Value) override {
    // Only the bar that moved speaks: the other's scaled value may be coarser than the position.
    if (fForm.fSyncingBars) return;
    if (Bar == Qt::Horizontal ? fForm.fWindow->Scroll().HorizontalBarMoved(Value)
                              : fForm.fWindow->Scroll().VerticalBarMoved(Value))
      fForm.Scrolled();
  }
  void Wheel(QPoint Delta) override {
    if (fForm.fWindow->Scroll().Wheel(Delta.x(), Delta.y())) fForm.Scrolled();
  }
  void ClientResized() override {
    fForm.UpdateScrollRange();
    fForm.PlaceControls();
  }
  void Moved() override { fForm.WindowMoved(); }
  void Shown() override { fForm.WindowShown(); }
  void FocusArrived(QObject* Widget, Qt::FocusReason Reason) override {
    for (TControl* control : fForm.Controls())
      if (control->Widget() == Widget) {
        fForm.UpdateScrollRange();
        if (fForm.fWindow->Scroll().FocusArrived(control->FocusBounds(), CauseOf(Reason))) fForm.Scrolled();
      }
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

TForm::TForm(TComponent* Owner)
    : TWinControl(Owner, new FormWindow), fEvents(std::make_unique<Events>(*this)),
      fFrame(std::make_unique<FrameState>()) {
  InstallAccessibleFactory(FormWindowAccessible);
  fWindow = static_cast<FormWindow*>(Widget());
  fWindow->Attach(*fEvents);
  fWindow->setAttribute(Qt::WA_DeleteOnClose, false);
  SetColor(clBtnFace);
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
  FontChanged();
}

void TForm::SetFontHeight(std::int32_t Value) {
  fFontHeight = Value;
  FontChanged();
}

void TForm::SetFontColor(TColor Value) {
  fFontColor = Value;
  FontChanged();
}

// Texts are Unicode whatever the charset; a layout may still name one.
void TForm::SetFontCharset(TFontCharset) {}

void TForm::SetFontStyle(TFontStyles Value) {
  fFontStyle = Value;
  FontChanged();
}

// A layout names the font one part at a time, before any control is placed: the window takes it
// once, when the first control comes or the window is loaded or shown.
void TForm::FontChanged() {
  fFontPending = true;
  if (fLoaded || !fControls.empty()) ApplyPendingFont();
}

void TForm::ApplyPendingFont() {
  if (!fFontPending) return;
  fFontPending = false;
  ApplyFont();
}

void TForm::ApplyFont() {
  QFont font;
  QStringList families = FallbackFamilies;
  // Asking for a family that is not installed would make Qt warn at start-up. It is looked up
  // among the families installed: asking Qt whether it has the family would first resolve every
  // alias the font configuration knows, which costs more than the rest of the window's start.
  const QString name = ToQString(fFontName);
  const bool designed = !name.isEmpty() && QFontDatabase::families().contains(name, Qt::CaseInsensitive);
  if (designed) families.prepend(name);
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
  const QMargins& frame = fFrame->Margins;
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
  fApplying = true;
  fWindow->setGeometry(place(std::int64_t{Left()} + frame.left()), place(std::int64_t{Top()} + frame.top()),
                       width, height);
  fApplying = false;
}

// Whatever moved or resized the window, the user or the window manager, is taken as it comes.
void TForm::WindowMoved() {
  if (fApplying || !fWindow->isVisible()) return;
  const QRect outer = fWindow->frameGeometry();
  const QRect inner = fWindow->geometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                       outer.bottom() - inner.bottom());
  // A window system that could not tell its frame before showing the window shows it now: the
  // window goes to its outer bounds once. After that, the frame drawn is only noted (a maximised
  // window may have a narrower one), and the window is never moved back.
  if (!frame.isNull() && !fFrame->Known) {
    fFrame->Known = true;
    fFrame->Margins = frame;
    ApplyGeometry();
    return;
  }
  if (!frame.isNull()) fFrame->Margins = frame;
  const QMargins& f = fFrame->Margins;
  StoreBounds(inner.left() - f.left(), inner.top() - f.top(), inner.width() + f.left() + f.right(),
              inner.height() + f.top() + f.bottom());
}

int TForm::ClientWidth() const { return fWindow->viewport()->width(); }
int TForm::ClientHeight() const { return fWindow->viewport()->height(); }

void TForm::Show() {
  ApplyPendingFont();
  // The first time, the window opens at its outer bounds in the frame the window manager draws.
  if (!fFrame->Asked) {
    fFrame->Asked = true;
    if (const auto frame = FrameBeforeShow(fWindow)) {
      fFrame->Margins = *frame;
      fFrame->Known = true;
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
  ApplyPendingFont();
  fControls.push_back(Control);
  Control->Widget()->setParent(fWindow->viewport());
  Control->Widget()->installEventFilter(fWindow);
  Control->Widget()->show();
  ControlBoundsChanged(Control);
  TabOrderChanged();
}

void TForm::RemoveControl(TControl* Control) {
  std::erase(fControls, Control);
  std::erase(fMoved, Control);
  Control->Widget()->removeEventFilter(fWindow);
  UpdateScrollRange();
}

void TForm::ControlBoundsChanged(TControl* Control) {
  if (std::find(fMoved.begin(), fMoved.end(), Control) == fMoved.end()) fMoved.push_back(Control);
  fLayout.Ask();
}

void TForm::LayOut() {
  UpdateScrollRange();
  // Each is taken off the list before it is placed, which may move another or take one away.
  while (!fMoved.empty()) {
    TControl* control = fMoved.back();
    fMoved.pop_back();
    control->FollowScroll(fWindow->Scroll().X(), fWindow->Scroll().Y(), ClientWidth(), ClientHeight());
  }
}

void TForm::PlaceControls() {
  for (TControl* control : fControls)
    control->FollowScroll(fWindow->Scroll().X(), fWindow->Scroll().Y(), ClientWidth(), ClientHeight());
}

void TForm::UpdateScrollRange() {
  std::int64_t right = 0, bottom = 0;
  for (const TControl* c : fControls) {
    const TRect64 r = c->ScrollBounds();
    right = std::max(right, r.Right());
    bottom = std::max(bottom, r.Bottom());
  }
  const std::int64_t x = fWindow->Scroll().X(), y = fWindow->Scroll().Y();
  fWindow->Scroll().SetExtent(right, bottom, ClientWidth(), ClientHeight());
  if (fWindow->Scroll().X() != x || fWindow->Scroll().Y() != y) PlaceControls();
  SyncScrollBars();
}

void TForm::Scrolled() {
  SyncScrollBars();
  PlaceControls();
}

void TForm::SyncScrollBars() {
  // Showing or hiding a bar resizes the client area, which comes back here with a new range.
  if (fSyncingBars) {
    fResyncBars = true;
    return;
  }
  fSyncingBars = true;
  do {
    fResyncBars = false;
    // Only what differs is set: Qt takes a step set again for a change and repaints the bar.
    const auto sync = [](QScrollBar* bar, const ScrollModel::Bar& state) {
      if (bar->minimum() != 0 || bar->maximum() != state.Max) bar->setRange(0, state.Max);
      if (bar->pageStep() != state.Page) bar->setPageStep(state.Page);
      if (bar->singleStep() != state.Step) bar->setSingleStep(state.Step);
      if (bar->value() != state.Value) bar->setValue(state.Value);
    };
    sync(fWindow->horizontalScrollBar(), fWindow->Scroll().HorizontalBar());
    sync(fWindow->verticalScrollBar(), fWindow->Scroll().VerticalBar());
    fWindow->ShowBarsAsNeeded();
  } while (fResyncBars);
  fSyncingBars = false;
}

void TForm::ScrollInView(const TRect64& Rect) {
  UpdateScrollRange();
  if (fWindow->Scroll().ScrollInView(Rect)) Scrolled();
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
  ApplyPendingFont();
  TabOrderChanged();
  ApplyGeometry();
}
