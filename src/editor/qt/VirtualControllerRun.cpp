/*
 * Runs the controller as a child QProcess and follows it from start to end. Start takes the first
 * candidate command whose program is found, makes a new private folder and starts the process with
 * a --link path inside it. ReadOutput splits the output into lines, and once the line naming that
 * link arrives it points the ports there and emits LinkReady. Stop clears the ports, asks the
 * process to end and arms endWait_ to kill it if it does not. Finished runs on every end,
 * including a failed start; it clears the link, removes the folder and emits Ended.
 */
#include "editor/qt/VirtualControllerRun.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Language.h"
#include "platform/Launcher.h"
#include "platform/SerialPortNames.h"
#include "platform/SystemFolders.h"

namespace vx {
namespace {

constexpr int kEndWaitMs = 15000;  // for the flash to be saved and the emulator ended

// The scratch folder's private folder of a new link (mode 0700); empty when
// none could be made.
std::string MakePrivateFolder() {
    const std::string scratch = JoinPath(WindowsDirectory(), "\\system32\\systemtemp");
    if (!MakeFolders(scratch)) return {};
    std::string pattern = JoinPath(scratch, "vxController-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

}  // namespace

TVirtualControllerRun::TVirtualControllerRun(QObject* parent) : QObject(parent) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&process_, &QProcess::readyReadStandardOutput, this,
            &TVirtualControllerRun::ReadOutput);
    connect(&process_, &QProcess::finished, this, &TVirtualControllerRun::Finished);
    endWait_.setSingleShot(true);
    endWait_.setInterval(kEndWaitMs);
    connect(&endWait_, &QTimer::timeout, this, [this] {
        // Stop's wait ran out: a process still running is killed, and its finish then reaches
        // Finished as usual.
        if (Running()) process_.kill();
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A program that never started still goes through Finished, so its folder is removed and
        // Ended is emitted.
        if (error == QProcess::FailedToStart) Finished();
    });
}

TVirtualControllerRun::~TVirtualControllerRun() {
    // Blocks only this object's signals. Finished still cleans up during StopAndWait, but Ended
    // reaches no receiver of an object being destroyed.
    blockSignals(true);
    StopAndWait();
}

bool TVirtualControllerRun::Running() const {
    return process_.state() != QProcess::NotRunning;
}

bool TVirtualControllerRun::Start() {
    // A controller already running counts as started; problem_ and the flags are left as they are.
    if (Running()) return true;
    problem_.clear();
    stopping_ = false;
    startWhenEnded_ = false;
    std::vector<std::string> command;
    // The order of the candidates decides; the first whose program is found wins, and the rest are
    // ignored.
    for (std::vector<std::string>& candidate : CandidateCommands("vxController")) {
        if (!FindExecutable(candidate[0]).empty()) {
            command = std::move(candidate);
            break;
        }
    }
    if (command.empty()) {
        problem_ = InterfaceText("找不到虚拟控制器 vxController：它应在工具所在的程序文件夹 ",
                                 "The virtual controller vxController was not found: it belongs "
                                 "beside the tool, in the program folder ") +
                   ProgramFolder();
        return false;
    }
    // Each start gets a new folder; Finished removes it.
    folder_ = MakePrivateFolder();
    if (folder_.empty()) {
        problem_ = InterfaceText("无法建立虚拟控制器的连接文件夹：",
                                 "cannot make the folder of "
                                 "the virtual controller's "
                                 "link: ") +
                   JoinPath(WindowsDirectory(), "\\system32\\systemtemp");
        return false;
    }
    // The same path goes to the controller by --link, and ReadOutput waits for the controller to
    // print it back.
    link_ = JoinPath(folder_, "ttyVirtual");
    QStringList arguments;
    for (std::size_t i = 1; i < command.size(); ++i)
        arguments << QString::fromStdString(command[i]);
    arguments << QStringLiteral("--link") << QString::fromStdString(link_);
    // It ends with the tool, also when the tool is killed; a tool gone before
    // the child took the signal leaves no controller either.
    const pid_t tool = getpid();
    process_.setChildProcessModifier([tool] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != tool) _exit(1);
    });
    process_.setProgram(QString::fromStdString(FindExecutable(command[0])));
    process_.setArguments(arguments);
    pending_.clear();
    linkUp_ = false;
    // ReadOnly: nothing is ever written to the controller's input.
    process_.start(QIODevice::ReadOnly);
    if (!process_.waitForStarted()) {
        problem_ = InterfaceText("无法启动虚拟控制器：", "cannot start the virtual controller: ") +
                   process_.errorString().toStdString();
        return false;
    }
    return true;
}

void TVirtualControllerRun::Stop() {
    // A second Stop while ending is ignored, so endWait_ is not restarted and the kill keeps its
    // first deadline.
    if (!Running() || stopping_) return;
    stopping_ = true;
    SetVirtualControllerLink("");
    linkUp_ = false;
    process_.terminate();  // as its window's close: the flash saved, the emulator ended
    endWait_.start();
}

void TVirtualControllerRun::StopAndWait() {
    Stop();
    if (!Running()) return;
    // What is left of Stop's wait. For example, Stop 10000 ms ago with 15000 ms gives 5000 ms
    // more; with no wait armed, 0 means an immediate kill. The killed process is then waited for
    // again.
    const int left = endWait_.isActive() ? endWait_.remainingTime() : 0;
    if (!process_.waitForFinished(left)) {
        process_.kill();
        process_.waitForFinished();
    }
}

void TVirtualControllerRun::ReadOutput() {
    // Output can arrive in pieces; a line without its newline yet stays in pending_ for the next
    // read.
    pending_ += process_.readAllStandardOutput().toStdString();
    std::size_t end;
    while ((end = pending_.find('\n')) != std::string::npos) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        // Only the first exact match counts. None counts after Stop, so a late print cannot point
        // the ports at the link again once Stop has cleared them.
        if (!linkUp_ && !stopping_ && line == "link " + link_) {
            linkUp_ = true;
            SetVirtualControllerLink(link_);
            emit LinkReady();
        }
    }
}

void TVirtualControllerRun::Finished() {
    endWait_.stop();
    // Lets a later Stop act again.
    stopping_ = false;
    // Returns early when no folder is held, because none was made or an earlier call already
    // removed it. Ended is therefore emitted once per folder.
    if (folder_.empty()) return;  // told already
    SetVirtualControllerLink("");
    linkUp_ = false;
    // The controller removes its link; the folder goes with whatever is left.
    std::error_code ec;
    // The error_code form does not throw; the folder is forgotten even if removing it failed.
    std::filesystem::remove_all(folder_, ec);
    folder_.clear();
    emit Ended();
}

}  // namespace vx
