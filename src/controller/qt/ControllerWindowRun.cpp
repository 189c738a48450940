/*
 * Runs vxController with its window. It builds the Qt application, reads the interface language
 * from the tool's settings and starts the controller under the window; if that fails, it reports
 * the error on stderr and in a message box and gives exit code 1. Otherwise it prints where the
 * tool can reach the controller and turns the end signals into a close of the window, through a
 * signalfd the event loop watches. It then runs the loop and stops the controller once the loop
 * returns.
 */
#include "controller/qt/ControllerWindowRun.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <cstdio>

#include "controller/qt/ControllerFrm.h"
#include "editor/Settings.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtMessagePresenter.h"
#include "platform/qt/QtTranslations.h"

namespace vx::controller {

int RunControllerWindow(int argc, char** argv, const ControllerOptions& options,
                        const sigset_t& endSignals,
                        const std::function<void(TControllerFrm&)>& shown) {
    QApplication app(argc, argv);
    SetMessagePresenter(PresentWithQMessageBox);
    const bool chinese = LoadSettings(SettingsFilePath()).chinese;
    UseQtTranslations(chinese);
    TControllerFrm window(chinese);
    if (!window.StartController(options)) {
        // Told where it was started and to the user who clicked it.
        std::fprintf(stderr, "vxController: %s\n", window.Error().c_str());
        ShowMessage({"vxController",
                     (chinese ? "虚拟控制器无法启动：" : "The virtual controller cannot start: ") +
                         window.Error(),
                     MsgIcon::Error, MsgButtons::Ok});
        return 1;
    }
    // Where the tool finds it, as the headless controller says it.
    std::printf("%s\n", options.link.empty() ? ("port " + window.Controller().Device()).c_str()
                                             : ("link " + options.link).c_str());
    // Flushed at once: with stdout piped, the line would otherwise wait in the buffer while the
    // event loop runs.
    std::fflush(stdout);
    // SIGINT, SIGTERM and SIGHUP close the window, as the user would.
    const int signalFd = signalfd(-1, &endSignals, SFD_CLOEXEC | SFD_NONBLOCK);
    QSocketNotifier notifier(signalFd, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &window, [&window, signalFd] {
        signalfd_siginfo info{};
        // The descriptor is non-blocking, so the loop ends when no signal is left pending;
        // draining them stops the notifier from firing again for the same signals.
        while (read(signalFd, &info, sizeof info) > 0) {
        }
        window.close();
    });
    window.show();
    if (shown) shown(window);
    const int result = app.exec();
    window.StopController();
    close(signalFd);
    return result;
}

}  // namespace vx::controller
