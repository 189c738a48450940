// A top-level window placed by its outer edge: the frame a window manager
// draws around it, or the window itself where there is none.
#pragma once

#include <QMargins>
#include <QPoint>

class QWidget;

namespace vx {

// Puts the outer edge's top-left corner of `window` at `topLeft`. A window
// that places itself when it shows calls it before it is shown: the window
// manager then frames it there from the first picture.
void PlaceOuterEdge(QWidget& window, QPoint topLeft);

// The frame the desktop draws around `window` as a normal window (neither
// maximised nor full screen), known before it ever shows: its own frame once
// it has one, else the frame the desktop gives a window of its kind (its
// flags and sizes; on X11 the window manager is asked), else none (null
// margins).
QMargins NormalFrame(const QWidget& window);

}  // namespace vx
