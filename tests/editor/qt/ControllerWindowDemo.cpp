// vxController's window for the walk on a virtual display
// (VirtualControllerRoad.sh), started by the tool in vxController's place:
// the real window and controller, run as vxController runs them, which also
// appends to the file named in VX_CONTROLLER_REPORT one line per change:
// where its inputs X0 and X1 are on the screen, whether the program runs
// (its RUN lamp) and its output Y0's lamp.
#include <signal.h>

#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DemoReport.h"
#include "controller/FlashStore.h"
#include "controller/qt/ControllerFrm.h"
#include "controller/qt/ControllerWindowRun.h"

using namespace vx;
using namespace vx::controller;

namespace {

QString InputPlace(const TControllerFrm& window, int point) {
    const TInputSwitch* input = window.InputSwitch(point);
    if (input == nullptr || !input->isVisible())
        return QString("controller input %1 none").arg(point);
    return QString("controller input %1 at %2")
        .arg(point)
        .arg(demo::Point(input->mapToGlobal(input->rect().center())));
}

}  // namespace

int main(int argc, char** argv) {
    ControllerOptions options;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--link") options.link = argv[i + 1];
    }
    options.flash = DefaultFlashPath();
    const char* report = std::getenv("VX_CONTROLLER_REPORT");
    if (report == nullptr) {
        std::fprintf(stderr, "VX_CONTROLLER_REPORT must name the report file\n");
        return 2;
    }
    sigset_t endSignals;
    sigemptyset(&endSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&endSignals, signal);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
    std::vector<QString> last;
    return RunControllerWindow(argc, argv, options, endSignals, [&](TControllerFrm& window) {
        auto* poll = new QTimer(&window);
        QObject::connect(poll, &QTimer::timeout, &window, [&window, &last, report] {
            std::vector<QString> now;
            now.push_back(QString("controller window %1").arg(window.winId()));
            now.push_back(InputPlace(window, 0));
            now.push_back(InputPlace(window, 1));
            now.push_back(QString("controller run %1").arg(window.RunLamp()->Lit() ? "on" : "off"));
            const TLamp* y0 = window.OutputLamp(0);
            now.push_back(
                QString("controller Y0 %1").arg(y0 != nullptr && y0->Lit() ? "lit" : "dark"));
            last.resize(now.size());
            for (std::size_t i = 0; i < now.size(); ++i) {
                if (now[i] == last[i]) continue;
                last[i] = now[i];
                if (FILE* file = std::fopen(report, "a")) {
                    std::fprintf(file, "%s\n", qPrintable(now[i]));
                    std::fclose(file);
                }
            }
        });
        poll->start(50);
    });
}
