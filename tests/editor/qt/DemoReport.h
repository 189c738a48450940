// The report lines of the demo programs that hold the real main window on a
// virtual display: a script driving them with xdotool waits for these lines.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdio>

namespace vx::demo {

// One line on standard output, at once.
inline void Print(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

inline QString Point(const QPoint& p) {
    return QString("%1 %2").arg(p.x()).arg(p.y());
}

// The window's outer edge: x y width height.
inline QString Box(const QWidget* w) {
    const QRect r = w->frameGeometry();
    return QString("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace vx::demo
