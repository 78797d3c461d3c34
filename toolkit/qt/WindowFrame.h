#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// The frame that the desktop's window manager will draw around Window, asked for before the
// window is shown so that it can open at its outer bounds without a visible jump. Nothing where
// no window manager answers: on another platform, or on an X server without one.
std::optional<QMargins> FrameBeforeShow(QWidget* Window);
