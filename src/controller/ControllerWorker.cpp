#include "controller/ControllerWorker.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "controller/FdIo.h"
#include "controller/FlashVerdict.h"
#include "controller/QemuBoard.h"
#include "model/MyPublic.h"
#include "platform/FileIo.h"

#define RUNTIME_BOARD_HOST
extern "C" {
#include "board.h"
}

namespace vx::controller {
namespace {

using std::chrono::milliseconds;

// How long the program is given to answer a serial request before a Modbus
// TCP request may go.
constexpr milliseconds kSerialExchange{200};
// How often the board is looked at after a change, and for how long at most
// (a program that scans slowly is followed by the panel period after it).
constexpr milliseconds kFollowEvery{2};
constexpr milliseconds kFollowAtMost{250};

// The X or Y index of an I/O point (its octal digits read as decimal: point
// 15 is X17).
int IndexOfPoint(int point) {
    return static_cast<int>(IntToOctalDigits(point));
}

ControllerStatus StatusOf(ControllerState state, StopCause cause = StopCause::None,
                          std::string detail = {}) {
    ControllerStatus s;
    s.state = state;
    s.cause = cause;
    s.detail = std::move(detail);
    return s;
}

// Whether qemu's process is stopped (by a signal or a debugger): it then
// answers nothing, and its time stands still.
bool ProcessStopped(int pid) {
    if (pid <= 0) return false;
    const auto stat = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) return false;
    // "pid (name) S ...": the state follows the name's closing parenthesis.
    const std::size_t close = stat->rfind(')');
    if (close == std::string::npos || close + 2 >= stat->size()) return false;
    const char state = (*stat)[close + 2];
    return state == 'T' || state == 't';
}

}  // namespace

// ---- start and end ------------------------------------------------------------

bool ControllerWorker::Open(const ControllerOptions& options, ControllerListener* listener,
                            std::string& error) {
    options_ = options;
    listener_ = listener;
    BootChip& chip = boot_.Chip();
    if (!store_.Open(options.flash, chip.Flash())) {
        error = store_.Error();
        return false;
    }
    if (!options.image.empty()) {
        const auto bytes = ReadWholeFile(options.image);
        if (!bytes) {
            error = "cannot read the image " + options.image;
            return false;
        }
        if (bytes->empty() || bytes->size() > chip.Flash().size()) {
            error = options.image + " is no controller image: it holds " +
                    std::to_string(bytes->size()) + " bytes, the flash " +
                    std::to_string(chip.Flash().size());
            return false;
        }
        image_.emplace(bytes->begin(), bytes->end());
    }
    if (options.tcpPort != 0 && !tcp_.Listen(options.tcpPort, error)) return false;
    if (!line_.Open(options.link, error)) return false;
    char folder[] = "/tmp/vx-controller-XXXXXX";
    if (!mkdtemp(folder)) {
        error = "cannot make the controller's folder";
        return false;
    }
    folder_ = folder;
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake_ < 0) {
        error = "cannot make an event descriptor";
        return false;
    }
    inputs_.assign(RUNTIME_PANEL_INPUTS, 0);
    // Found once, here: the environment is read by no other thread.
    emulator_ = QemuBoard::Program();
    return true;
}

void ControllerWorker::Close() {
    board_.End();
    Save();
    store_.Close();
    line_.Close();
    tcp_.Close();
    if (wake_ >= 0) close(wake_);
    wake_ = -1;
    if (!folder_.empty()) {
        unlink(ImageFile().c_str());
        rmdir(folder_.c_str());
        folder_.clear();
    }
}

// The image asked for at start, put in as a download would, once the
// controller runs.
void ControllerWorker::PutImage() {
    if (!image_) return;
    boot_.Chip().Program(0, *image_);
    image_.reset();
    Save();
}

void ControllerWorker::Save() {
    if (store_.Path().empty() || store_.Save(boot_.Chip().Flash())) return;
    ControllerNotice n;
    n.kind = NoticeKind::FlashNotSaved;
    n.detail = store_.Error();
    Tell(n);
}

void ControllerWorker::Run() {
    thread_ = std::this_thread::get_id();
    if (listener_) listener_->Ready();
    PutImage();
    StartProgram(FlashSource::Kept);
    while (!quit_)
        Turn();
    Close();
}

void ControllerWorker::Post(std::function<void()> task) {
    if (OnThread()) {
        task();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    const std::uint64_t one = 1;
    if (write(wake_, &one, sizeof one) < 0) {
    }
}

void ControllerWorker::RunTasks() {
    std::uint64_t count = 0;
    if (read(wake_, &count, sizeof count) < 0) {
    }
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex_);
        tasks.swap(tasks_);
    }
    for (auto& task : tasks)
        task();
}

// ---- the calls ----------------------------------------------------------------

PanelSnapshot ControllerWorker::Panel() {
    ReadBoardPanel(true);
    return Snapshot();
}

std::optional<std::string> ControllerWorker::SetInput(int index, bool on) {
    const int point = OctalDigitsToInt(index);
    if (index < 0 || IndexOfPoint(point) != index || point >= 256)
        return "X" + std::to_string(index) + " is no input (X0-X377, octal)";
    if (record_ && point >= record_->inputs)
        return "X" + std::to_string(index) + " is not an input of " +
               ModelName(record_->series, record_->version) + " (" +
               std::to_string(record_->inputs) + " inputs)";
    inputs_[static_cast<std::size_t>(index)] = on ? 1 : 0;
    if (board_.Active() && !board_.SetInput(index, on)) return "the board: " + board_.Error();
    EmitPanel();
    return std::nullopt;
}

std::optional<std::string> ControllerWorker::Read(BoardDevice device, int index, int& value) {
    if (!board_.Active()) return std::string("no program runs");
    if (!board_.Record().Address(device, index)) return std::string("no such device");
    const auto bytes = board_.ReadDevice(device, index, 1);
    if (!bytes) return "the board: " + board_.Error();
    if (device == BoardDevice::D)
        value = static_cast<std::int16_t>((*bytes)[0] | (*bytes)[1] << 8);
    else
        value = (*bytes)[0] != 0 ? 1 : 0;
    return std::nullopt;
}

ControllerStatus ControllerWorker::SetRunSwitch(bool run) {
    // RUN again on a controller a fault stopped starts it from reset.
    const bool again = run && status_.state == ControllerState::Stopped && Restartable();
    if (run == runSwitch_ && !again) return status_;
    runSwitch_ = run;
    if (!run && status_.state == ControllerState::Run) {
        if (board_.SetStop(true))
            SetStatus(StatusOf(ControllerState::Stop));
        else
            BoardFailed();
    } else if (run && Restartable()) {
        StartProgram(FlashSource::Kept);
    }
    EmitPanel();
    return status_;
}

std::optional<std::string> ControllerWorker::Step() {
    if (status_.state != ControllerState::Stop)
        return std::string(status_.state == ControllerState::Run ? "the controller is in RUN"
                                                                 : "no program runs");
    const auto target = board_.Step();
    if (!target) return "the board: " + board_.Error();
    const auto deadline = Clock::now() + milliseconds(5000);
    while (Clock::now() < deadline) {
        const auto panel = board_.ReadPanel();
        if (!panel) return "the board: " + board_.Error();
        if (panel->stepsDone == *target) {
            EmitPanel();
            return std::nullopt;
        }
        if (panel->fault != 0 || panel->hostRequest) {
            Judge(ProgramHealth::Verdict::Fault, *panel);
            return std::string(panel->hostRequest ? "the program asked for the computer"
                                                  : "the program faulted");
        }
        std::this_thread::sleep_for(milliseconds(1));
    }
    return std::string("the scan did not end");
}

// ---- the loop -------------------------------------------------------------------

void ControllerWorker::Turn() {
    auto now = Clock::now();
    auto until = now + milliseconds(50);  // the board's life is looked at this often
    auto sooner = [&until](std::optional<Clock::time_point> t) {
        if (t && *t < until) until = *t;
    };
    sooner(line_.Watch().Due());
    if (board_.Active()) sooner(nextPanel_);
    if (board_.Active() && follow_) sooner(follow_->next);
    sooner(serialBusyUntil_);
    sooner(tcp_.Deadline());
    std::vector<pollfd> fds = {{wake_, POLLIN, 0},
                               {line_.WatchedMaster(), POLLIN, 0},
                               {line_.Opens(), POLLIN, 0},
                               {board_.Serial(), POLLIN, 0}};
    constexpr std::size_t kTcpPolls = 4;
    tcp_.AddPolls(fds);
    const auto wait = std::chrono::duration_cast<milliseconds>(until - now).count();
    if (poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(wait, 0) + 1)) < 0 &&
        errno != EINTR)
        return;
    if (fds[0].revents & POLLIN) RunTasks();
    if (quit_) return;
    // A host that left ends a boot-loader session, as a real board's reset
    // lines let go (told here when it came back at once, else by the hang-up).
    bool opened = false;
    if (fds[2].revents & POLLIN) {
        const PtyPort::HostEvents events = line_.TakeHostEvents();
        opened = events.opened;
        if (events.left && boot_.Active()) EndBootSession(false);
    }
    if (fds[1].revents & POLLIN) FromHost();
    // A hang-up polled before a host opened the port again is the old one's.
    if (!opened && (fds[1].revents & (POLLHUP | POLLERR)) && !(fds[1].revents & POLLIN)) {
        // No host holds the port any more: a boot-loader session ends with
        // it, as a real board's reset lines let go.
        line_.HostLeft();
        if (boot_.Active()) EndBootSession(false);
    }
    now = Clock::now();
    if (line_.Watch().Tick(now).bootLoader) EnterBootLoader();
    if (board_.Active() && (fds[3].revents & (POLLIN | POLLHUP))) FromProgram();
    tcp_.Serve(fds.data() + kTcpPolls, fds.size() - kTcpPolls);
    now = Clock::now();
    PumpToProgram(now);
    if (const auto deadline = tcp_.Deadline(); deadline && now >= *deadline) tcp_.Abandon();
    PumpTcp(now);
    if (board_.Active()) LookAtBoard(now);
}

void ControllerWorker::LookAtBoard(Clock::time_point now) {
    if (!board_.Alive()) {
        BoardFailed();
        return;
    }
    const bool following = follow_ && now >= follow_->next;
    if (now < nextPanel_ && !following) return;
    if (now >= nextPanel_) nextPanel_ = now + options_.panelPeriod;
    // A held emulator answers nothing: not looked at until it runs again.
    if (ProcessStopped(board_.Pid())) {
        health_.Held(now);
        return;
    }
    // The display changes seldom: read at every third look.
    const bool display = options_.watchOutputs && ++looks_ % 3 == 0;
    const auto panel = ReadBoardPanel(display);
    if (!panel) {
        if (ProcessStopped(board_.Pid()))
            health_.Held(now);
        else
            BoardFailed();
        return;
    }
    const auto verdict = health_.Look(*panel, Clock::now(), status_.state == ControllerState::Run);
    if (const auto held = health_.TakeHold()) {
        ControllerNotice n;
        n.kind = NoticeKind::EmulatorHeld;
        n.seconds = *held;
        Tell(n);
    }
    if (verdict != ProgramHealth::Verdict::Running) {
        Judge(verdict, *panel);
        return;
    }
    if (follow_) {
        // The window hears of the panel once the scans have passed the change.
        const bool passed = static_cast<std::int32_t>(panel->scans - follow_->scans) >= 0;
        if (!passed && now < follow_->until) {
            follow_->next = now + kFollowEvery;
            return;
        }
        follow_.reset();
    }
    if (options_.watchOutputs && listener_) listener_->PanelRead(Snapshot());
}

// ---- the line -------------------------------------------------------------------

void ControllerWorker::FromHost() {
    const std::vector<std::uint8_t> bytes = line_.Read();
    if (bytes.empty()) return;
    if (listener_) listener_->Traffic();
    if (boot_.Active()) {
        FeedChip(bytes.data(), bytes.size());
        return;
    }
    const LinkWatch::Step step = line_.Watch().Bytes(bytes.data(), bytes.size(), Clock::now());
    if (board_.Active())
        toProgram_.insert(toProgram_.end(), step.forward.begin(), step.forward.end());
}

void ControllerWorker::ToHost(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return;
    line_.Write(bytes);
    if (listener_) listener_->Traffic();
}

// The host's bytes go to the program unless a Modbus TCP request is out;
// the program's answer then closes the exchange.
void ControllerWorker::PumpToProgram(Clock::time_point now) {
    if (serialBusyUntil_ && now >= *serialBusyUntil_) serialBusyUntil_.reset();
    if (toProgram_.empty() || tcp_.Out() || !board_.Active()) return;
    SendAll(board_.Serial(), toProgram_);
    toProgram_.clear();
    fromProgram_.clear();
    serialBusyUntil_ = now + kSerialExchange;
}

void ControllerWorker::FromProgram() {
    std::uint8_t buffer[4096];
    const ssize_t n = recv(board_.Serial(), buffer, sizeof buffer, 0);
    if (n <= 0) {
        if (n == 0) BoardFailed();
        return;
    }
    if (tcp_.Out()) {
        tcp_.Answer(buffer, static_cast<std::size_t>(n));
        return;
    }
    ToHost(std::vector<std::uint8_t>(buffer, buffer + n));
    fromProgram_.insert(fromProgram_.end(), buffer, buffer + n);
    const int length = RtuAnswerLength(fromProgram_);
    if (length < 0 || (length > 0 && fromProgram_.size() >= static_cast<std::size_t>(length))) {
        fromProgram_.clear();
        serialBusyUntil_.reset();
    }
}

void ControllerWorker::PumpTcp(Clock::time_point now) {
    if (tcp_.Out() || !tcp_.Waiting() || serialBusyUntil_ || !toProgram_.empty()) return;
    const auto request = tcp_.SendNext(board_.Active() ? board_.Station() : std::nullopt, now);
    if (!request) return;
    SendAll(board_.Serial(), *request);
    if (listener_) listener_->Traffic();
}

// ---- the boot loader ------------------------------------------------------------

void ControllerWorker::EnterBootLoader() {
    // The chip answers the call at once; the program's board is ended after
    // (the host waits for nothing of it).
    const std::vector<std::uint8_t> answer = boot_.Begin();
    SetStatus(StatusOf(ControllerState::BootLoader));
    ToHost(answer);
    EndBoard();
    EmitPanel();
}

void ControllerWorker::FeedChip(const std::uint8_t* bytes, std::size_t count) {
    bool went = false;
    ToHost(boot_.Feed(bytes, count, went));
    if (went) EndBootSession(true);
}

void ControllerWorker::EndBootSession(bool went) {
    const bool changed = boot_.End();
    if (changed) Save();
    StartProgram(!changed ? FlashSource::Kept : went ? FlashSource::Went : FlashSource::Downloaded);
}

// ---- the program ----------------------------------------------------------------

void ControllerWorker::EndBoard() {
    board_.End();
    toProgram_.clear();
    fromProgram_.clear();
    serialBusyUntil_.reset();
    follow_.reset();
    if (tcp_.Out()) tcp_.Abandon();
}

bool ControllerWorker::Restartable() const {
    if (status_.state == ControllerState::Stop) return true;
    if (status_.state != ControllerState::Stopped) return false;
    switch (status_.cause) {
        case StopCause::Fault:
        case StopCause::HostRequest:
        case StopCause::NoScans:
        case StopCause::LockedUp:
        case StopCause::EmulatorFailed:
        case StopCause::EmulatorEnded:
        case StopCause::NoEmulator:
            return true;
        default:
            return false;
    }
}

// Judges the flash and runs what it holds, from reset.
void ControllerWorker::StartProgram(FlashSource source) {
    EndBoard();
    const BootChip& chip = boot_.Chip();
    FlashVerdict verdict = JudgeFlash(chip, source);
    record_ = verdict.record;
    lastPanel_.reset();
    display_.clear();  // the last program's text goes with it
    health_.Reset(Clock::now());
    if (!verdict.Runnable()) {
        SetStatus(verdict.status);
    } else if (emulator_.empty()) {
        SetStatus(StatusOf(ControllerState::Stopped, StopCause::NoEmulator));
    } else {
        const std::vector<std::uint8_t>& flash = chip.Flash();
        const IoResult image = WriteFileAtomically(
            ImageFile(),
            std::string_view(reinterpret_cast<const char*>(flash.data()), flash.size()));
        if (!image) {
            SetStatus(StatusOf(ControllerState::Stopped, StopCause::EmulatorFailed, image.error));
        } else if (!board_.Begin(emulator_, ImageFile(), *record_, inputs_, !runSwitch_)) {
            SetStatus(
                StatusOf(ControllerState::Stopped, StopCause::EmulatorFailed, board_.Error()));
        } else {
            const auto now = Clock::now();
            nextPanel_ = now;
            health_.Reset(now);
            SetStatus(StatusOf(runSwitch_ ? ControllerState::Run : ControllerState::Stop));
        }
    }
    EmitPanel();
}

void ControllerWorker::BoardFailed() {
    std::string log = board_.Log();
    if (log.empty()) log = board_.Error();
    Stop(StatusOf(ControllerState::Stopped, StopCause::EmulatorEnded, log));
}

void ControllerWorker::Judge(ProgramHealth::Verdict verdict, const PanelState& panel) {
    switch (verdict) {
        case ProgramHealth::Verdict::Running:
            return;
        case ProgramHealth::Verdict::Fault: {
            if (panel.hostRequest) {
                Stop(
                    StatusOf(ControllerState::Stopped, StopCause::HostRequest, *panel.hostRequest));
                return;
            }
            ControllerStatus s = StatusOf(ControllerState::Stopped, StopCause::Fault);
            s.first = panel.fault;
            s.second = panel.faultPc;
            Stop(s);
            return;
        }
        case ProgramHealth::Verdict::LockedUp:
            Stop(StatusOf(ControllerState::Stopped, StopCause::LockedUp));
            return;
        case ProgramHealth::Verdict::NoScans:
            Stop(StatusOf(ControllerState::Stopped, StopCause::NoScans));
            return;
    }
}

// The program has stopped: the board ends, the window's panel with it.
void ControllerWorker::Stop(const ControllerStatus& status) {
    EndBoard();
    SetStatus(status);
    EmitPanel();
}

// ---- what the listener hears ----------------------------------------------------

void ControllerWorker::SetStatus(const ControllerStatus& status) {
    if (announced_ && status == status_) return;
    announced_ = true;
    status_ = status;
    if (listener_) listener_->StatusChanged(status_);
}

void ControllerWorker::Tell(const ControllerNotice& notice) {
    if (listener_) listener_->Notice(notice);
}

// Reads the panel's counters, the outputs (when shown) and, when asked, the
// display, in as few reads as the layout allows.
std::optional<PanelState> ControllerWorker::ReadBoardPanel(bool display) {
    if (!board_.Active() || !record_) return std::nullopt;
    const int outputs =
        options_.watchOutputs && record_->outputs > 0 ? IndexOfPoint(record_->outputs - 1) + 1 : 0;
    const auto start = Clock::now();
    auto panel = board_.ReadPanel(outputs);
    // A read that took seconds found the emulator held (stopped meanwhile).
    if (Clock::now() - start >= ProgramHealth::kHoldTold) health_.Held(start);
    if (!panel) return panel;
    lastPanel_ = panel;
    const int lines = record_->displayLines, columns = record_->displayColumns;
    if (display && lines > 0 && columns > 0) {
        if (const auto text = board_.ReadDevice(BoardDevice::Display, 0, lines * columns)) {
            display_.clear();
            for (int l = 0; l < lines; ++l)
                display_.emplace_back(text->begin() + l * columns,
                                      text->begin() + (l + 1) * columns);
        }
    }
    return panel;
}

PanelSnapshot ControllerWorker::Snapshot() {
    PanelSnapshot s;
    s.program = record_.has_value();
    const int inputs = record_ ? record_->inputs : 0;
    const int outputs = record_ ? record_->outputs : 0;
    if (record_) s.model = ModelName(record_->series, record_->version);
    s.inputs = inputs;
    s.outputs = outputs;
    for (int point = 0; point < inputs; ++point)
        s.x.push_back(inputs_[static_cast<std::size_t>(IndexOfPoint(point))] != 0);
    s.y.assign(static_cast<std::size_t>(outputs), false);
    s.scansPerSecond = health_.ScansPerSecond();
    if (!board_.Active() || !lastPanel_) return s;
    s.boardMilliseconds = lastPanel_->milliseconds;
    s.scans = lastPanel_->scans;
    for (int point = 0; point < outputs; ++point) {
        const auto index = static_cast<std::size_t>(IndexOfPoint(point));
        s.y[static_cast<std::size_t>(point)] =
            index < lastPanel_->outputs.size() && lastPanel_->outputs[index] != 0;
    }
    s.display = display_;
    s.boardRead = true;
    return s;
}

// The panel for the listener once something changed (the program, a switch,
// a step); read fresh, and looked at again soon, as the scans follow the
// change.
void ControllerWorker::EmitPanel() {
    if (!listener_) return;
    if (board_.Active()) {
        const auto panel = ReadBoardPanel(true);
        const auto now = Clock::now();
        // The scan under way may have read the inputs before the change;
        // the one after it shows the change in the outputs the window shows.
        if (panel && options_.watchOutputs && status_.state == ControllerState::Run)
            follow_ = Follow{panel->scans + 2, now + kFollowEvery, now + kFollowAtMost};
        else
            follow_.reset();
    } else {
        lastPanel_.reset();
        display_.clear();
    }
    listener_->PanelRead(Snapshot());
}

}  // namespace vx::controller
