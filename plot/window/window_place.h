// Where a small window of the plot window opens: at its remembered top left when that lies
// on a screen, else where the layer puts it.
#pragma once

#include <QPoint>

namespace castflow::plot {

// True when (x, y) lies on some screen; (-1, -1) stands for "not remembered".
bool IsOnAScreen(QPoint topLeft);

}  // namespace castflow::plot
