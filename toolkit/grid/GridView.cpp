#include "GridView.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

GridView::GridView() {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_InputMethodEnabled);
}

void GridView::Attach(Client& Handler, QLineEdit* Editor) {
  fClient = &Handler;
  fEditor = Editor;
  Editor->installEventFilter(this);
}

bool GridView::HasKeyboard() const { return hasFocus() || (fEditor && fEditor->hasFocus()); }

void GridView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  fClient->Paint(painter, event->rect());
}

void GridView::keyPressEvent(QKeyEvent* event) {
  if (!fClient->KeyPress(*event)) QWidget::keyPressEvent(event);
}

bool GridView::focusNextPrevChild(bool next) {
  return fClient->TabStep(next) || QWidget::focusNextPrevChild(next);
}

void GridView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  fDragging = true;
  fClient->MousePress(event->position().toPoint(), event->modifiers());
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  if (fDragging && (event->buttons() & Qt::LeftButton)) fClient->MouseDrag(event->position().toPoint());
}

void GridView::mouseReleaseEvent(QMouseEvent*) { fDragging = false; }

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) fClient->MouseDoubleClick(event->position().toPoint());
}

// The focused cell is drawn differently with and without the keyboard.
void GridView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void GridView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != fEditor) return false;
  switch (event->type()) {
  case QEvent::KeyPress: return fClient->EditorKeyPress(*static_cast<QKeyEvent*>(event));
  case QEvent::FocusIn:
  case QEvent::FocusOut:
    update();
    if (event->type() == QEvent::FocusOut)
      fClient->EditorFocusOut(static_cast<QFocusEvent*>(event)->reason());
    return false;
  default: return false;
  }
}
