#pragma once

#include "GridPainter.h"

#include <QWidget>

#include <optional>

class QLineEdit;

// The widget of a grid. It only hands Qt's events to its client, in the grid's terms, and says
// whether the keyboard is in the grid or its editor.
class GridView : public QWidget, public GridSource {
public:
  class Client {
  public:
    // What the grid shows, for painting and for assistive technology.
    virtual GridScene Scene() const = 0;
    virtual const GridGeometry& Geometry() const = 0;
    virtual void Paint(QPainter& Painter, const QRect& Area) = 0;
    // Returns false for a key the grid does not take, which then goes on to the window.
    virtual bool KeyPress(const QKeyEvent& Event) = 0;
    // A key in the open editor: true when the grid took it from the editor.
    virtual bool EditorKeyPress(const QKeyEvent& Event) = 0;
    virtual void EditorFocusOut(Qt::FocusReason Reason) = 0;
    // Tab or Shift+Tab: true when it stays in the grid.
    virtual bool TabStep(bool Forward) = 0;
    virtual void MousePress(QPoint At, Qt::KeyboardModifiers Modifiers) = 0;
    virtual void MouseDrag(QPoint At) = 0;
    virtual void MouseDoubleClick(QPoint At) = 0;
    // The context menu: at a point the mouse gave, or, from the keyboard, none.
    virtual void ContextMenu(std::optional<QPoint> At) = 0;

  protected:
    ~Client() = default;
  };

  GridView();
  // The client and its editor, whose keys and focus it watches; set once, before any event.
  void Attach(Client& Handler, QLineEdit* Editor);
  bool HasKeyboard() const override;
  QWidget* Editor() const override;
  GridScene Scene() const override { return fClient->Scene(); }
  const GridGeometry& Geometry() const override { return fClient->Geometry(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  Client* fClient = nullptr;
  QLineEdit* fEditor = nullptr;
  bool fDragging = false;
};
