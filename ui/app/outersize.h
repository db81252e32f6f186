#pragma once

#include <QSize>

class QWidget;

// Gives a shown top-level window an outer size, frame and title bar included.
//
// Where the desktop draws the frame, as X11 window managers do, the frame may be known
// when the window shows. Where the program draws it itself, as Qt does on a Wayland
// desktop without server-side decorations, it exists only once the window is first
// exposed; the client area is fitted again then, so the outer size is the same on both.
void fitOuterSize(QWidget* window, QSize outer);
