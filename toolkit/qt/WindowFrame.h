#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// The frame that the desktop's window manager will draw around Window, asked for before the
// window is shown so that it can open at its outer bounds without a visible jump. Nothing where
// no window manager answers: on another platform, or on an X server without one.
std::optional<QMargins> FrameBeforeShow(QWidget* Window);

// Window, a window of another's that is not yet shown, gets no task-bar button of its own: a task
// bar shows its owner's. Some task bars (icewm's) give a window that is transient for another a
// button all the same unless it asks for none. Nothing where the window system is not X.
void KeepOffTaskBar(QWidget* Window);
