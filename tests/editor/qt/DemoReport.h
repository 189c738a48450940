// The report lines of the demo programs that hold the real main window on a
// virtual display: a script driving them with xdotool waits for these lines.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <vector>

namespace vx::demo {

// One line on standard output, at once.
inline void Print(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The lines of `now` that differ from the same lines of `last`, which takes
// them: a report line is printed once for each change.
inline void PrintChanged(std::vector<QString>& last, const std::vector<QString>& now) {
    last.resize(now.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i] == last[i]) continue;
        last[i] = now[i];
        Print(now[i]);
    }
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
