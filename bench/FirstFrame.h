#pragma once

// Tells the start-up benchmark when a window has painted its first frame: one byte on the file
// descriptor named by EXTREMES_FRAME_FD, then the program quits.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

class FirstFrameProbe : public QObject {
public:
  explicit FirstFrameProbe(QWidget* Window) : fWindow(Window) { qApp->installEventFilter(this); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget && widget->window() == fWindow && !fSeen) {
      fSeen = true;
      // Queued, so that the frame that this paint belongs to is finished first.
      QTimer::singleShot(0, [] {
        if (const char* fd = std::getenv("EXTREMES_FRAME_FD")) {
          const char byte = 1;
          [[maybe_unused]] const auto written = ::write(std::atoi(fd), &byte, 1);
        }
        QApplication::quit();
      });
    }
    return false;
  }

private:
  QWidget* fWindow;
  bool fSeen = false;
};
