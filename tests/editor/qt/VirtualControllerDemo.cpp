// The tool's virtual controller alone, for the test of the tool's end by a
// signal: starts it, prints "controller PID" once its link is up, and runs
// until a signal ends it (the default action: no handler of its own).
#include <QApplication>
#include <cstdio>

#include "editor/qt/VirtualControllerRun.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vx::TVirtualControllerRun run;
    QObject::connect(&run, &vx::TVirtualControllerRun::LinkReady, [&run] {
        std::printf("controller %lld\n", static_cast<long long>(run.ProcessId()));
        std::fflush(stdout);
    });
    QObject::connect(&run, &vx::TVirtualControllerRun::Ended, &app, &QApplication::quit);
    if (!run.Start()) {
        std::fprintf(stderr, "%s\n", run.Problem().c_str());
        return 1;
    }
    return app.exec();
}
