// The real main window on an X server with a window manager, for
// WindowManager.sh. It prints, one line per change, each window of the tool
// that is shown or hidden with its X window ("window ForStart shown 4194320";
// the start page only once it has grown to its size), whether the menu
// "个性化" is open, the element tool button's middle, and the first ladder
// cell: its middle, its left edge and its element. Where the windows stand the script reads from
// the X server.
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <cstdio>
#include <map>

#include "DemoReport.h"
#include "editor/ProgramBlocks.h"
#include "editor/qt/LadderGrid.h"
#include "editor/qt/Main.h"
#include "editor/qt/Start.h"
#include "model/LadderProgram.h"
#include "platform/qt/QtMessagePresenter.h"
#include "plcsim/PlcSim.h"
#include "styling/gdiplus/FxGDIP.h"
#include "styling/toolbar/qt/FxToolBarButton.h"
#include "support/SimulatedController.h"

using namespace vx;
using demo::Point;
using demo::Print;

namespace {

// A window is shown once it stands at its size: the start page grows first.
bool Settled(QWidget* window) {
    auto* start = qobject_cast<TForStart*>(window);
    return start == nullptr || start->OpeningAnimation()->state() != QAbstractAnimation::Running;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetMessagePresenter(PresentWithQMessageBox);
    std::uintptr_t gdiplusToken = 0;
    GdiplusStartup(&gdiplusToken);
    // A simulated controller on the link (written to the program folder's
    // settings), so that the memory monitor opens without a box about its
    // port in front of it.
    if (qEnvironmentVariableIsEmpty("VXTORVIN_PROGDIR")) {
        Print("VXTORVIN_PROGDIR must name a folder of the run");
        return 1;
    }
    plcsim::PlcSim sim{plcsim::SimOptions{1, false, true, 0, {}}};
    if (!sim.Ok() || !test::UseSimulatorSettings(sim.TcpPort())) {
        Print("no simulated controller");
        return 1;
    }
    int result = 0;
    {
        TMainFrm frm;
        frm.show();

        std::map<QString, QString> last;
        auto report = [&last](const QString& key, const QString& line) {
            if (last[key] == line) return;
            last[key] = line;
            Print(line);
        };
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &frm, [&] {
            report("main", QString("main window %1").arg(frm.winId()));
            for (QWidget* window : QApplication::topLevelWidgets()) {
                const QString name = window->objectName();
                if (name.isEmpty() || window == &frm) continue;
                if (window->isVisible() && Settled(window)) {
                    report(name, QString("window %1 shown %2").arg(name).arg(window->winId()));
                } else if (last.count(name) != 0) {
                    report(name, QString("window %1 hidden").arg(name));
                }
            }
            if (TFxToolBarButton* button = frm.findChild<TFxToolBarButton*>("FxToolBarButton1")) {
                if (button->isVisible() && button->isEnabled())
                    report("tool", "tool FxToolBarButton1 " +
                                       Point(button->mapToGlobal(button->rect().center())));
            }
            auto* personal = frm.findChild<QMenu*>("N50");
            report("menu",
                   QString("menu N50 %1")
                       .arg(personal != nullptr && personal->isVisible() ? "open" : "closed"));
            TLadderGrid* grid = frm.LadderEdit();
            if (grid != nullptr && grid->isVisible()) {
                const QRect cell = grid->CellRect(1, grid->TopRow());
                const QPoint middle = grid->viewport()->mapToGlobal(cell.center());
                const QPoint left = grid->viewport()->mapToGlobal(cell.topLeft());
                report("cell", QString("cell %1 left %2 holds '%3'")
                                   .arg(Point(middle))
                                   .arg(left.x())
                                   .arg(QString::fromStdString(TheProgram().cells.First(
                                       1, TheProgramBlocks().rowBase + grid->TopRow()))));
            }
        });
        poll.start(50);
        result = app.exec();
    }
    GdiplusShutdown(gdiplusToken);
    return result;
}
