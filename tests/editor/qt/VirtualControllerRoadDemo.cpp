// The real main window on a virtual display for the new user's walk
// (VirtualControllerRoad.sh): the start page, an example opened from it,
// the virtual controller (Ctrl+F6), F6 and F8. Where the copy of the example
// is kept is the one answer it gives itself (in the folder VX_ROAD_FOLDER);
// the message boxes are printed and answered as nobody's hand would. It
// prints one line per change: its window, the start page's examples button
// on the screen, the project, the virtual controller's run and link, ladder
// monitoring and what it shows of the coil Y0.
#include <QApplication>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <vector>

#include "DemoReport.h"
#include "editor/qt/Main.h"
#include "editor/qt/Start.h"
#include "editor/qt/VirtualControllerRun.h"
#include "model/CellKind.h"
#include "model/LadderProgram.h"
#include "online/DeviceImage.h"
#include "online/EvaluateCell.h"
#include "platform/MessageBox.h"
#include "styling/gdiplus/FxGDIP.h"

using namespace vx;
using demo::Print;

namespace {

// What monitoring shows of the first coil Y0: lit or dark.
QString CoilY0() {
    const LadderCells& cells = TheProgram().cells;
    for (int row = 0; row < 20; ++row) {  // the example's rungs are at the top
        for (int column = 0; column < kColumns; ++column) {
            if (cells.Kind(column, row) != CellKind::kCoil || cells.First(column, row) != "Y0")
                continue;
            const bool lit =
                EvaluateCell(cells, column, row, TheDeviceImage(), WordDisplay::kSigned).state != 0;
            return QString("coil Y0 %1").arg(lit ? "lit" : "dark");
        }
    }
    return QStringLiteral("coil Y0 none");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("VX_ROAD_FOLDER") ||
        qEnvironmentVariableIsEmpty("VXTORVIN_PROGDIR") ||
        qEnvironmentVariableIsEmpty("VXTORVIN_WINDIR")) {
        Print("VX_ROAD_FOLDER, VXTORVIN_PROGDIR and VXTORVIN_WINDIR must name folders of the run");
        return 1;
    }
    const std::string folder = qEnvironmentVariable("VX_ROAD_FOLDER").toStdString();
    SetMessagePresenter([](const Message& message) {
        Print(QString("message %1").arg(QString::fromStdString(message.text)));
        return CautiousAnswer(message.buttons);
    });
    std::uintptr_t gdiplusToken = 0;
    GdiplusStartup(&gdiplusToken);
    int result = 0;
    {
        TMainFrm frm;
        frm.Dialogs().saveFile = [folder](const std::string& suggested) {
            const std::string path = folder + "/motor";
            Print(QString("save %1 as %2")
                      .arg(QString::fromStdString(suggested), QString::fromStdString(path)));
            return std::optional<std::string>(path);
        };
        frm.show();
        std::vector<QString> last;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &frm, [&] {
            std::vector<QString> now;
            now.push_back(QString("main window %1").arg(frm.winId()));
            const auto* start = frm.findChild<TForStart*>();
            // Its place once it has grown to its size.
            const bool opened = start != nullptr && start->isVisible() &&
                                start->OpeningAnimation()->state() == QAbstractAnimation::Stopped;
            now.push_back(opened ? "start page examples at " +
                                       demo::Point(start->SpeedButton3()->mapToGlobal(
                                           start->SpeedButton3()->rect().center()))
                                 : QStringLiteral("start page hidden"));
            now.push_back("project " + QString::fromStdString(frm.ProjectFile()));
            const auto* run = frm.findChild<TVirtualControllerRun*>();
            now.push_back(QString("virtual controller %1 link %2")
                              .arg(run->Running() ? "running" : "ended")
                              .arg(run->LinkUp() ? "up" : "down"));
            now.push_back(QString("monitoring %1").arg(frm.Monitoring() ? "on" : "off"));
            now.push_back(CoilY0());
            QString windows = QStringLiteral("windows");
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w != &frm && w->isVisible() && w->isWindow())
                    windows += QString(" %1=%2").arg(w->metaObject()->className()).arg(w->winId());
            }
            now.push_back(windows);
            demo::PrintChanged(last, now);
        });
        poll.start(50);
        result = app.exec();
    }
    GdiplusShutdown(gdiplusToken);
    return result;
}
