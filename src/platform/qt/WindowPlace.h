// A top-level window placed by its outer edge: the frame a window manager
// draws around it, or the window itself where there is none.
#pragma once

#include <QPoint>

class QWidget;

namespace vx {

// Puts the outer edge's top-left corner of `window` at `topLeft`. A window
// that places itself when it shows calls it before it is shown: the window
// manager then frames it there from the first picture.
void PlaceOuterEdge(QWidget& window, QPoint topLeft);

}  // namespace vx
