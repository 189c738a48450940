// The real main window on an X server, for typing keys on the X keyboard
// (MainKeys.sh), with a simulated controller on the loopback for the device
// memory monitor. It prints, one line per change: the usage window and the
// memory monitor (shown or hidden, their window, the page shown, whether the
// focus lies inside the page control, the row and column of the monitor's
// current X and Y cells), the grid's cursor and selection, where the grid's
// cell 1,0 and the mnemonic pane are on the screen, the cells of the first
// rows by their devices, the mnemonic pane (shown from the start: its focus
// and selection), and the other windows shown. Its new project holds X0 and
// X1 in row 0.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "DemoReport.h"
#include "editor/qt/LadderGrid.h"
#include "editor/qt/Main.h"
#include "editor/qt/OrganUse.h"
#include "model/CellKind.h"
#include "model/LadderProgram.h"
#include "online/qt/MonitorFrm.h"
#include "online/qt/MonitorGrid.h"
#include "platform/qt/QtMessagePresenter.h"
#include "plcsim/PlcSim.h"
#include "styling/gdiplus/FxGDIP.h"
#include "support/SimulatedController.h"
#include "widgets/qt/WgPageControl.h"

using namespace vx;
using demo::Box;
using demo::Point;
using demo::Print;

namespace {

// Whether the focus lies inside the page control.
QString FocusIn(const TWgPageControl* pages) {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && pages->isAncestorOf(focus) ? "inside" : "outside";
}

QString PagesState(const char* name, const QWidget* window, const TWgPageControl* pages) {
    if (!window->isVisible()) return QString("%1 hidden").arg(name);
    return QString("%1 shown window %2 page %3 focus %4")
        .arg(name)
        .arg(window->winId())
        .arg(pages->ActivePageIndex())
        .arg(FocusIn(pages));
}

// The current cell of the monitor's grid of a tab: its row and column.
QString CurrentCell(const TMonitorFrm* monitor, MonitorTab tab) {
    const QModelIndex at = monitor->Grid(tab)->currentIndex();
    if (!at.isValid()) return QStringLiteral("none");
    return QString("%1,%2").arg(at.row()).arg(at.column());
}

QString CellsState() {
    QString line = QStringLiteral("cells");
    const LadderCells& cells = TheProgram().cells;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (cells.First(column, row).empty()) continue;
            line += QString(" %1,%2=%3")
                        .arg(column)
                        .arg(row)
                        .arg(QString::fromStdString(cells.First(column, row)));
        }
    }
    return line == QStringLiteral("cells") ? line + " none" : line;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetMessagePresenter(PresentWithQMessageBox);
    std::uintptr_t gdiplusToken = 0;
    GdiplusStartup(&gdiplusToken);
    // The settings file it writes (the simulator's address) is the program
    // folder's: never the real one.
    if (qEnvironmentVariableIsEmpty("VXTORVIN_PROGDIR") ||
        qEnvironmentVariableIsEmpty("VXTORVIN_WINDIR")) {
        Print("VXTORVIN_PROGDIR and VXTORVIN_WINDIR must name folders of the run");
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
        frm.Dialogs().startPage = [] {};
        frm.Dialogs().systemParameters = [](LadderProgram&) { return true; };
        frm.show();
        TLadderGrid* grid = frm.LadderEdit();
        auto* usage = frm.findChild<TOrganUseFrm*>();
        TMonitorFrm* monitor = frm.MonitorFrm();
        auto* memo = frm.findChild<QPlainTextEdit*>("Memo1");

        std::vector<QString> last;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &frm, [&] {
            if (!frm.isEnabled()) return;
            if (last.empty()) {
                frm.FileNewItemClick();
                for (const auto& [column, name] : {std::pair{1, "X0"}, std::pair{2, "X1"}}) {
                    TheProgram().cells.Kind(column, 0) = CellKind::kOpenContact;
                    TheProgram().cells.First(column, 0) = name;
                }
                grid->SetCursor(1, 0);
                grid->setFocus();
                frm.Item("N18")->trigger();  // the mnemonic pane shown
                memo->setPlainText(QStringLiteral("LD X0\nEND"));
                Print(QString("main window %1 at %2").arg(frm.winId()).arg(Box(&frm)));
            }
            std::vector<QString> now;
            now.push_back(PagesState("usage", usage, usage->PageControl()));
            QString memory = PagesState("monitor", monitor, monitor->PageControl1());
            if (monitor->isVisible()) {
                memory += " X " + CurrentCell(monitor, MonitorTab::X) + " Y " +
                          CurrentCell(monitor, MonitorTab::Y);
            }
            now.push_back(memory);
            const GridSelection s = grid->Selection();
            now.push_back(QString("grid cursor %1 %2 selection %3 %4 %5 %6 focus %7")
                              .arg(grid->Col())
                              .arg(grid->Row())
                              .arg(s.left)
                              .arg(s.top)
                              .arg(s.right)
                              .arg(s.bottom)
                              .arg(grid->hasFocus() ? "yes" : "no"));
            now.push_back("places grid cell 1 0 " +
                          Point(grid->viewport()->mapToGlobal(grid->CellRect(1, 0).center())) +
                          " memo1 " + Point(memo->viewport()->mapToGlobal(QPoint(20, 8))));
            now.push_back(CellsState());
            now.push_back(QString("memo1 focus %1 selected %2")
                              .arg(memo->hasFocus() ? "yes" : "no")
                              .arg(memo->textCursor().selectedText().size()));
            QString windows = QStringLiteral("windows");
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w != &frm && w->isVisible() && !w->objectName().isEmpty())
                    windows += " " + w->objectName() + " " + QString::number(w->winId());
            }
            now.push_back(windows == QStringLiteral("windows") ? windows + " none" : windows);
            demo::PrintChanged(last, now);
        });
        poll.start(50);
        result = app.exec();
    }
    GdiplusShutdown(gdiplusToken);
    return result;
}
