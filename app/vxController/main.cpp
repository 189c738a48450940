// vxController, the virtual controller: a KZ6 controller on the desk for
// users without one. The compiled program runs on an emulated board behind
// a serial link that F6, F8 and the updater reach like a controller's COM1.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "controller/FlashStore.h"
#include "controller/HeadlessCommands.h"
#include "controller/VirtualController.h"

#ifndef VX_CONTROLLER_HEADLESS_ONLY
#include "controller/qt/ControllerWindowRun.h"
#endif

namespace {

using vx::controller::ControllerOptions;
using vx::controller::VirtualController;

const char* const kUsage =
    "usage: vxController [--link PATH] [--flash FILE] [--image FILE] [--tcp PORT] [--headless]\n"
    "\n"
    "A virtual KZ6 controller: the program compiled by vxTorvin runs on an emulated\n"
    "board (qemu-system-arm) behind a serial link. F6 downloads into it, F8 monitors\n"
    "it, and Update replaces its firmware, through its COM1, a pseudo-terminal.\n"
    "\n"
    "  --link PATH   make PATH a symbolic link to the controller's COM1 (removed at\n"
    "                the end); without it, the device is printed\n"
    "  --flash FILE  the controller's flash, kept in FILE between runs and written\n"
    "                whenever a download changes it (default: controller.flash in\n"
    "                the machine-wide folder, $VXTORVIN_WINDIR)\n"
    "  --image FILE  put an image (Torvin.pin) into the flash at start, as a\n"
    "                download would, and run it\n"
    "  --tcp PORT    also answer Modbus TCP on 127.0.0.1:PORT\n"
    "  --headless    no window: commands on standard input, one a line, each\n"
    "                answered with one line on standard output:\n"
    "                  X<n> 1 | X<n> 0   set an input (n octal)\n"
    "                  get <device>      X, Y, M, S, T, C (0 or 1) or D (a word)\n"
    "                  state             the state\n"
    "                  stop | run        move the RUN/STOP switch\n"
    "                  scan              one scan, in STOP\n"
    "                the controller also writes \"link PATH\" (or \"port DEVICE\") at\n"
    "                start and \"state ...\" (empty, boot loader, run, stop,\n"
    "                stopped: REASON) whenever its state changes, and\n"
    "                \"notice: TEXT\" for what else you should know (a download\n"
    "                that could not be saved to the flash file)\n"
    "  --help        this text\n"
    "\n"
    "SIGINT, SIGTERM and closing the window end it, its emulator with it, with the\n"
    "flash saved. Try it: vxController --link /tmp/ttyKZ6, then start vxTorvin with\n"
    "VXTORVIN_COM1=/tmp/ttyKZ6.\n";

struct Arguments {
    ControllerOptions options;
    bool headless = false;
};

// The arguments; false (having said why) for ones it cannot take.
bool Parse(int argc, char** argv, Arguments& a, bool& help) {
    // Arguments are taken in order. --help only sets the flag, so the arguments after it are still
    // parsed, and a bad one there makes Parse return false and main exit with 2 instead of
    // printing the usage.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // value takes the next argument as the option's value and moves i past it. A missing next
        // argument or an empty string is refused, so "--link ''" fails here instead of leaving
        // link empty, which would make Ready print the device instead of a link.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "vxController: %s needs a value\n", arg.c_str());
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--link") {
            if (!value(a.options.link)) return false;
        } else if (arg == "--flash") {
            if (!value(a.options.flash)) return false;
        } else if (arg == "--image") {
            if (!value(a.options.image)) return false;
        } else if (arg == "--tcp") {
            std::string port;
            if (!value(port)) return false;
            char* end = nullptr;
            // The whole text must be a number in 1-65535: "502" gives 502; "80x" stops at 'x', so
            // *end is not '\0' and it is refused; "0" and "70000" fall outside the range.
            const long n = std::strtol(port.c_str(), &end, 10);
            if (*end != '\0' || n < 1 || n > 65535) {
                std::fprintf(stderr, "vxController: --tcp takes a port, 1-65535: %s\n",
                             port.c_str());
                return false;
            }
            a.options.tcpPort = static_cast<int>(n);
        } else {
            std::fprintf(stderr, "vxController: unknown argument %s\n%s", arg.c_str(), kUsage);
            return false;
        }
    }
    // The default flash path is filled in after the loop, so only a run without any --flash gets
    // it, whatever the order of the arguments.
    if (a.options.flash.empty()) a.options.flash = vx::controller::DefaultFlashPath();
    return true;
}

// The headless controller's output: whole lines, one writer at a time.
class Printer : public vx::controller::ControllerListener {
  public:
    // The options are copied so that Ready can tell, after Start, whether a link was asked for.
    explicit Printer(const ControllerOptions& options) : options_(options) {}
    // It has to be called before Start, because Ready reads controller_ when no link was given.
    void SetController(VirtualController* c) { controller_ = c; }

    // The reader thread's answers and the controller's callbacks both come here; the mutex keeps
    // each line whole, and the flush after each line hands it at once to a program reading a pipe
    // instead of leaving it in the stdio buffer.
    void Line(const std::string& text) {
        std::lock_guard lock(mutex_);
        std::fputs((text + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
    void Ready() override {
        // With --link /tmp/ttyKZ6 this writes "link /tmp/ttyKZ6"; without it, "port " and the
        // controller's device.
        Line(options_.link.empty() ? "port " + controller_->Device() : "link " + options_.link);
    }
    void StatusChanged(const vx::controller::ControllerStatus& status) override {
        Line(vx::controller::StatusLine(status));
    }
    void Notice(const vx::controller::ControllerNotice& notice) override {
        Line("notice: " + vx::controller::NoticeText(notice, false));
    }

  private:
    ControllerOptions options_;
    VirtualController* controller_ = nullptr;
    std::mutex mutex_;
};

int RunHeadless(const Arguments& a, const sigset_t& endSignals) {
    Printer printer(a.options);
    VirtualController controller;
    printer.SetController(&controller);
    if (!controller.Start(a.options, &printer)) {
        std::fprintf(stderr, "vxController: %s\n", controller.Error().c_str());
        return 1;
    }
    // The end of standard input leaves the controller running.
    std::thread reader([&printer, &controller] {
        std::string line;
        // Each command line gets exactly one answer line through the same Printer. The loop ends
        // when ReadCommandLine returns false, and the controller keeps running.
        while (vx::controller::ReadCommandLine(std::cin, line))
            printer.Line(vx::controller::HeadlessAnswer(line, controller));
    });
    // Nothing joins the thread, since it may stay blocked reading std::cin until the process ends.
    reader.detach();
    int signal = 0;
    // Waits for SIGINT, SIGTERM or SIGHUP. main blocked these three in every thread, so they are
    // not delivered anywhere else and end up here. Which one came is not used.
    sigwait(&endSignals, &signal);
    // The controller is ended explicitly because std::_Exit runs no destructors, and stdout is
    // flushed because _Exit does not flush stdio buffers.
    controller.Shutdown();
    std::fflush(stdout);
    // The reader may be waiting on standard input: the process ends under it.
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments a;
    bool help = false;
    if (!Parse(argc, argv, a, help)) return 2;
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // The end signals are taken by the program itself, on no thread of its
    // controller: blocked before any thread starts.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    sigaddset(&endSignals, SIGHUP);
    // Threads inherit the mask of the thread that creates them, so blocking here, before the
    // controller starts any thread, keeps the three signals for sigwait alone.
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
    // Ignored so that a write to a closed pipe or terminal fails with EPIPE instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);
#ifndef VX_CONTROLLER_HEADLESS_ONLY
    // The window gets the same signal set, so that it too can end on those signals.
    if (!a.headless) return vx::controller::RunControllerWindow(argc, argv, a.options, endSignals);
#endif
    return RunHeadless(a, endSignals);
}
