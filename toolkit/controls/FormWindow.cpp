#include "FormWindow.h"

#include "EventGuard.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <optional>

namespace {

// A form's scroll bar, painted again only when what it shows changes. A row a column longer than
// a row far wider than the window gives the bar a new range and leaves its slider where it was,
// at its least length: painting it again would show the same pixels.
class FormScrollBar final : public QScrollBar {
public:
  explicit FormScrollBar(Qt::Orientation Orientation) : QScrollBar(Orientation) {}

protected:
  void sliderChange(SliderChange Change) override {
    if ((Change == SliderRangeChange || Change == SliderStepsChange) && fPainted && *fPainted == LookNow())
      return;
    QScrollBar::sliderChange(Change);
  }

  void paintEvent(QPaintEvent* Event) override {
    // A paint of part of the bar leaves the rest as it was, which may be an older look; a style
    // whose bars fade in and out starts its fade again at a new range.
    if (Event->rect().contains(rect()) && !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this))
      fPainted = LookNow();
    else
      fPainted.reset();
    QScrollBar::paintEvent(Event);
  }

private:
  // What a style draws of a bar that a new range or page can change: where the slider lies, and
  // whether there is any range, or the value stands at either end of it, which some styles show
  // in the bar or its arrows.
  struct Look {
    QRect Slider;
    bool Empty = false, AtMinimum = false, AtMaximum = false;
    bool operator==(const Look&) const = default;
  };
  Look LookNow() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            minimum() == maximum(), value() == minimum(), value() == maximum()};
  }

  std::optional<Look> fPainted;
};

} // namespace

FormWindow::FormWindow() {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setBackgroundRole(QPalette::Window);
  viewport()->setAutoFillBackground(true);
  setHorizontalScrollBar(new FormScrollBar(Qt::Horizontal));
  setVerticalScrollBar(new FormScrollBar(Qt::Vertical));
  // The form shows or hides a bar itself when its range calls for it, at once: Qt would post a
  // call through the event queue at every change of a bar's range to ask.
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
    QObject::disconnect(bar, &QAbstractSlider::rangeChanged, this, nullptr);
}

void FormWindow::ShowBarsAsNeeded() {
  const auto shownWrong = [this](const QScrollBar* bar) {
    return (bar->maximum() > bar->minimum()) != bar->isVisibleTo(this);
  };
  if (!shownWrong(horizontalScrollBar()) && !shownWrong(verticalScrollBar())) return;
  // The scroll area lays out its bars and viewport again on a layout request.
  QEvent request(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(this, &request);
}

// The user moved a scroll bar.
void FormWindow::scrollContentsBy(int dx, int dy) {
  if (!fClient) return;
  Guarded([&] {
    if (dx != 0) fClient->ScrollBarMoved(Qt::Horizontal, horizontalScrollBar()->value());
    if (dy != 0) fClient->ScrollBarMoved(Qt::Vertical, verticalScrollBar()->value());
  });
}

bool FormWindow::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Resize && fClient) Guarded([&] { fClient->ClientResized(); });
  return QAbstractScrollArea::viewportEvent(event);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (fClient) Guarded([&] { fClient->Moved(); });
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QAbstractScrollArea::moveEvent(event);
  if (fClient) Guarded([&] { fClient->Moved(); });
}

void FormWindow::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  if (!event->spontaneous() && fClient) Guarded([&] { fClient->Shown(); });
}

// The client area is the viewport; the scroll area must not claim it as its own focus.
bool FormWindow::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void FormWindow::wheelEvent(QWheelEvent* event) {
  QPoint delta = event->pixelDelta();
  if (delta.isNull())
    delta = event->angleDelta() * ScrollModel::WheelStep / QWheelEvent::DefaultDeltasPerStep;
  if (fClient) Guarded([&] { fClient->Wheel(delta); });
  event->accept();
}

// The controls' focus, which the form may bring into view.
bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && fClient)
    Guarded([&] { fClient->FocusArrived(watched, static_cast<QFocusEvent*>(event)->reason()); });
  return false;
}
