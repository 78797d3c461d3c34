#pragma once

#include "ScrollModel.h"

#include <QAbstractScrollArea>

// The window of a form: a scroll area whose viewport is the client area, scrolled by one
// position that the wheel, the scroll bars and the keyboard all move. It only hands Qt's events
// to its client, in the form's terms.
class FormWindow : public QAbstractScrollArea {
public:
  class Client {
  public:
    virtual void ScrollBarMoved(Qt::Orientation Bar, int Value) = 0;
    virtual void Wheel(QPoint Delta) = 0;
    virtual void ClientResized() = 0;
    virtual void Moved() = 0;
    virtual void Shown() = 0;
    virtual void FocusArrived(QObject* Widget, Qt::FocusReason Reason) = 0;

  protected:
    ~Client() = default;
  };

  FormWindow();
  // The client; set once, before the window shows.
  void Attach(Client& Handler) { fClient = &Handler; }

  // Shows each scroll bar whose range reaches past its page and hides the others, which resizes
  // the viewport; for the bars' ranges as they are set.
  void ShowBarsAsNeeded();

  ScrollModel& Scroll() { return fScroll; }
  const ScrollModel& Scroll() const { return fScroll; }

protected:
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  Client* fClient = nullptr;
  ScrollModel fScroll;
};
