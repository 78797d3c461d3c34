#include "GridView.h"

#include "EventGuard.h"
#include "GridAccessible.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

// Every call into the client is guarded: nothing the grid throws unwinds through Qt.
GridView::GridView() {
  InstallGridAccessibility();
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

QWidget* GridView::Editor() const { return fEditor; }

void GridView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  Guarded([&] { fClient->Paint(painter, event->rect()); });
}

void GridView::keyPressEvent(QKeyEvent* event) {
  // Tab stays in the grid; Ctrl+Tab and Ctrl+Shift+Tab leave it for the window's next or
  // previous control, as in text editors that take Tab.
  if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
      (event->modifiers() & Qt::ControlModifier)) {
    // From the editor, the grid takes the focus first, which ends the edit with the text kept.
    if (fEditor && fEditor->hasFocus()) setFocus(Qt::TabFocusReason);
    QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    return;
  }
  // The menu key and Shift+F10 open the context menu at the focused cell.
  if (event->key() == Qt::Key_Menu ||
      (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
    Guarded([&] { fClient->ContextMenu(std::nullopt); });
    return;
  }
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

void GridView::contextMenuEvent(QContextMenuEvent* event) {
  const bool keyboard = event->reason() == QContextMenuEvent::Keyboard;
  Guarded([&] { fClient->ContextMenu(keyboard ? std::nullopt : std::optional<QPoint>(event->pos())); });
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    Guarded([&] { fClient->MouseDoubleClick(event->position().toPoint()); });
}

// The focused cell is drawn differently with and without the keyboard. Assistive technology
// hears of the cell once Qt has told it of the grid itself, which it does after this event.
void GridView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  QTimer::singleShot(0, this, [this] { Guarded([this] { AnnounceGridFocus(*this); }); });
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
