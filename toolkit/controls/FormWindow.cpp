#include "FormWindow.h"

#include "EventGuard.h"

#include <QFocusEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QWheelEvent>

FormWindow::FormWindow() {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setBackgroundRole(QPalette::Window);
  viewport()->setAutoFillBackground(true);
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
