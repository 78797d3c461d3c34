#include "GridView.h"

#include "EventGuard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

// Every call into the client is guarded: nothing the grid throws unwinds through Qt.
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
  Guarded([&] { fClient->Paint(painter, event->rect()); });
}

void GridView::keyPressEvent(QKeyEvent* event) {
  // A key whose work failed counts as taken: it goes no further.
  bool taken = true;
  Guarded([&] { taken = fClient->KeyPress(*event); });
  if (!taken) QWidget::keyPressEvent(event);
}

bool GridView::focusNextPrevChild(bool next) {
  bool stays = true;
  Guarded([&] { stays = fClient->TabStep(next); });
  return stays || QWidget::focusNextPrevChild(next);
}

void GridView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  fDragging = true;
  Guarded([&] { fClient->MousePress(event->position().toPoint(), event->modifiers()); });
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  if (fDragging && (event->buttons() & Qt::LeftButton))
    Guarded([&] { fClient->MouseDrag(event->position().toPoint()); });
}

void GridView::mouseReleaseEvent(QMouseEvent*) { fDragging = false; }

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    Guarded([&] { fClient->MouseDoubleClick(event->position().toPoint()); });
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
  case QEvent::KeyPress: {
    bool taken = true;
    Guarded([&] { taken = fClient->EditorKeyPress(*static_cast<QKeyEvent*>(event)); });
    return taken;
  }
  case QEvent::FocusIn:
  case QEvent::FocusOut:
    update();
    if (event->type() == QEvent::FocusOut)
      Guarded([&] { fClient->EditorFocusOut(static_cast<QFocusEvent*>(event)->reason()); });
    return false;
  default: return false;
  }
}
