/*
 * Runs a virtual controller on a thread of its own. A Worker owns the flash store, the emulated
 * boot-loader chip, the pseudo-terminal that hosts talk to, the emulated board that runs the
 * program, and a Modbus TCP listener. Calls from other threads are posted to the worker as tasks,
 * which an event descriptor wakes it for, and are answered through promises (Ask). Each turn of
 * the loop polls every descriptor and sends the host's bytes either to the boot-loader chip or to
 * the program. It passes Modbus TCP requests to the program one at a time, between serial
 * exchanges, and reads the board's panel to judge whether the program still runs. StartProgram
 * examines the flash after a start, a download or a restart, and either starts the board or sets a
 * Stopped status that names the cause.
 */
#include "controller/VirtualController.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <future>

#include "controller/BoardRun.h"
#include "controller/BootChip.h"
#include "controller/FdIo.h"
#include "controller/FlashStore.h"
#include "controller/InstanceLock.h"
#include "controller/LinkWatch.h"
#include "controller/ModbusBridge.h"
#include "controller/PtyPort.h"
#include "controller/QemuBoard.h"
#include "model/MyPublic.h"
#include "platform/FileIo.h"

#define RUNTIME_BOARD_HOST
extern "C" {
#include "board.h"
}

namespace vx::controller {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The flash's start address on the board (QemuBoard.h); FindBoardRecord and ImageSize are given it
// to turn board addresses into flash offsets.
constexpr std::uint32_t kFlashBase = 0x08000000;
// How long the program is given to answer a serial request before a Modbus
// TCP request may go; how long a TCP request may wait for its answer.
constexpr milliseconds kSerialExchange{200};
// The deadline PumpTcp gives an in-flight request; when it passes, Turn answers the TCP client
// with nothing.
constexpr milliseconds kTcpAnswer{500};
// The board's tick has not moved for this long: the processor stopped.
constexpr milliseconds kLockedUp{3000};
// Ticks taken without a scan ending: the program stopped scanning.
constexpr std::uint32_t kTicksWithoutScan = 1000;
// A program without a board record, broken off before this much was
// written, counts as a download broken off (the record lies in the first
// few hundred bytes).
constexpr std::size_t kRecordSpan = 1024;
// The write unit of a download.
constexpr std::size_t kBlock = 256;

// The X or Y index of an I/O point (its octal digits read as decimal: point
// 15 is X17).
int IndexOfPoint(int point) {
    // inputs_ and the board's output bytes are kept by this index, so it has gaps: points 0-7 map
    // to 0-7 and point 8 maps to 10.
    return static_cast<int>(IntToOctalDigits(point));
}

// Checks the bytes in [from, to) for 0xFF, the value of erased flash. An empty range (from == to)
// counts as erased, and to must not exceed bytes.size().
bool AllErased(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to) {
    return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                       bytes.begin() + static_cast<std::ptrdiff_t>(to),
                       [](std::uint8_t b) { return b == 0xFF; });
}

// Where the program's erased tail starts: the first whole write block from
// which everything up to its end is erased. A download broken off leaves
// the blocks it did not reach erased; a whole program never ends in a block
// of erased bytes. `size` where there is none.
std::size_t ErasedTail(const std::vector<std::uint8_t>& flash, std::size_t size) {
    // Example with kBlock 256 and size 1000: block starts at 768. If 768-999 are erased and so are
    // 512-767, but 256-511 are not, block becomes 512 and 512 is returned.
    std::size_t block = size / kBlock * kBlock;
    // A tail that still holds data means nothing was broken off.
    if (!AllErased(flash, block, size)) return size;
    while (block >= kBlock && AllErased(flash, block - kBlock, block))
        block -= kBlock;
    // If the walk never moved, only the partial last block is erased, and that alone does not
    // count as a tail. With size 1024, block starts at 1024 and the empty range passes, so the
    // walk checks 768-1023 first.
    return block == size / kBlock * kBlock ? size : block;
}

// Only the state is set; cause, first, second and detail keep their default values.
ControllerStatus StatusOf(ControllerState state) {
    ControllerStatus s;
    s.state = state;
    return s;
}

}  // namespace

// Everything below is used only on the worker's thread, except tasks_ (under mutex_) and quit_;
// other threads reach the rest only through Post.
class VirtualController::Worker {
  private:
    // One Modbus TCP connection; its inbox keeps received bytes that do not yet make a whole
    // request.
    struct Client {
        int fd = -1;
        std::vector<std::uint8_t> inbox;
    };
    // A TCP request waiting for its turn on the program's serial line.
    struct PendingTcp {
        int fd = -1;
        TcpRequest request;
    };
    // The one TCP request the program is now answering over RTU; answer gathers its reply until
    // RtuAnswerLength says it is whole, or until the deadline.
    struct InFlight {
        int fd = -1;
        TcpRequest request;
        std::vector<std::uint8_t> answer;
        Clock::time_point deadline;
    };

  public:
    // The chip's flash is the controller's flash: the boot loader writes into it, the store saves
    // it and StartProgram runs it.
    Worker() : chip_(ChipProfile::F10x()) {}

    ~Worker() { Close(); }

    // The store is opened first so that PutImage can save into it, and the port is opened before
    // MakeLink because the link points at the port's path. If a step fails, what was opened before
    // it is released by Close, which the destructor calls.
    bool Open(const ControllerOptions& options, ControllerListener* listener, std::string& error) {
        options_ = options;
        listener_ = listener;
        if (!store_.Open(options.flash, chip_.Flash())) {
            error = store_.Error();
            return false;
        }
        // A given image replaces the flash from offset 0 and is saved at once, so the store keeps
        // it over restarts.
        if (!options.image.empty() && !PutImage(options.image, error)) return false;
        if (!port_.Open()) {
            error = std::string("cannot make a pseudo-terminal: ") + std::strerror(errno);
            return false;
        }
        if (!options.link.empty() && !MakeLink(options.link, error)) return false;
        if (options.tcpPort != 0 && !Listen(options.tcpPort, error)) return false;
        // mkdtemp fills in the X's in place; the folder holds flash.bin, the image handed to qemu.
        char folder[] = "/tmp/vx-controller-XXXXXX";
        if (!mkdtemp(folder)) {
            error = "cannot make the controller's folder";
            return false;
        }
        folder_ = folder;
        // Post adds 1 to the event counter and RunTasks reads it back to zero, so one wake-up runs
        // every task queued so far.
        wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (wake_ < 0) {
            error = "cannot make an event descriptor";
            return false;
        }
        // Input states are kept while no board runs, so each new board begins with them.
        inputs_.assign(RUNTIME_PANEL_INPUTS, 0);
        // Found once, here: the environment is read by no other thread.
        emulator_ = QemuBoard::Program();
        return true;
    }

    const std::string& Device() const { return port_.Path(); }

    // The thread's loop, until Quit.
    void Run() {
        // Set first: from here on Post and Ask called on this thread run their task at once and do
        // not wait on the queue they would have to empty.
        thread_ = std::this_thread::get_id();
        if (listener_) listener_->Ready();
        // false: a flash without a board record then counts as NotThisRuntime, never as a download
        // broken off.
        StartProgram(false);
        while (!quit_)
            Turn();
        Close();
    }

    // Runs a task on the worker's thread (at once when called from it).
    void Post(std::function<void()> task) {
        // On the worker's thread the task runs inline; queuing it and waiting for it would wait on
        // this same loop.
        if (std::this_thread::get_id() == thread_) {
            task();
            return;
        }
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        // Wakes the poll in Turn (slot 0); a failed write is not acted on.
        const std::uint64_t one = 1;
        if (write(wake_, &one, sizeof one) < 0) {
        }
    }

    void Quit() { quit_ = true; }
    bool OnThread() const { return std::this_thread::get_id() == thread_; }

    // ---- the calls ----------------------------------------------------------

    ControllerStatus Status() const { return status_; }
    bool RunSwitch() const { return runSwitch_; }
    // The panel as it is now, read fresh from a running board.
    PanelSnapshot Panel() {
        // With the display too, so the snapshot shows every part of the panel as it is now.
        ReadBoardPanel(true);
        return Snapshot();
    }

    // index is written as octal digits (X17 is 17) and point is its number (15). Only indices that
    // survive the round trip, with point below 256 (X0-X377), are accepted, and with a record the
    // point must also be below its count of inputs.
    std::optional<std::string> SetInput(int index, bool on) {
        const int point = OctalDigitsToInt(index);
        if (index < 0 || IndexOfPoint(point) != index || point >= 256)
            return "X" + std::to_string(index) + " is no input (X0-X377, octal)";
        if (record_ && point >= record_->inputs)
            return "X" + std::to_string(index) + " is not an input of " +
                   ModelName(record_->series, record_->version) + " (" +
                   std::to_string(record_->inputs) + " inputs)";
        // The state is stored before it goes to the board, so a board started later still gets it.
        inputs_[static_cast<std::size_t>(index)] = on ? 1 : 0;
        if (board_.Active() && !board_.SetInput(index, on)) return "the board: " + board_.Error();
        EmitPanel();
        return std::nullopt;
    }

    // Reads one element. D comes back as two little-endian bytes, read as signed: 0x18, 0xFC gives
    // 0xFC18, which is -1000. Every other device gives 1 for any non-zero byte.
    std::optional<std::string> Read(BoardDevice device, int index, int& value) {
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

    // RUN from Stop or from a fault that can be restarted runs StartProgram, which starts from
    // reset and does not resume. STOP while nothing runs only records the switch; the next board
    // then starts stopped, through Begin's last argument.
    ControllerStatus SetRunSwitch(bool run) {
        // RUN again on a controller a fault stopped starts it from reset.
        const bool again = run && status_.state == ControllerState::Stopped && Restartable();
        // Without again, a RUN while already Stopped by a fault would be ignored, since the switch
        // already reads RUN.
        if (run == runSwitch_ && !again) return status_;
        runSwitch_ = run;
        // The board is told to stop scanning and is not ended; a failure to tell it ends the board
        // as failed.
        if (!run && status_.state == ControllerState::Run) {
            if (board_.SetStop(true))
                SetStatus(StatusOf(ControllerState::Stop));
            else
                BoardFailed();
        } else if (run && Restartable()) {
            StartProgram(false);
        }
        EmitPanel();
        return status_;
    }

    // Allowed only in Stop. board_.Step gives the steps-done count to wait for, and the panel is
    // polled every millisecond for up to 5 s until it reaches that count. A fault seen in the
    // meantime ends the board through Health.
    std::optional<std::string> Step() {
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
            if (panel->fault != 0) {
                Health(*panel);
                return std::string("the program faulted");
            }
            std::this_thread::sleep_for(milliseconds(1));
        }
        return std::string("the scan did not end");
    }

  private:
    // ---- start ----------------------------------------------------------------

    bool PutImage(const std::string& path, std::string& error) {
        // The image must hold between one byte and the flash's size; it is placed from offset 0
        // and saved at once.
        const auto bytes = ReadWholeFile(path);
        if (!bytes) {
            error = "cannot read the image " + path;
            return false;
        }
        if (bytes->empty() || bytes->size() > chip_.Flash().size()) {
            error = path + " is no controller image: it holds " + std::to_string(bytes->size()) +
                    " bytes, the flash " + std::to_string(chip_.Flash().size());
            return false;
        }
        chip_.Program(0, std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
        if (!store_.Save(chip_.Flash())) {
            error = store_.Error();
            return false;
        }
        return true;
    }

    // The lock is keyed on the link's path, so two controllers on this computer cannot serve one
    // link; a path that exists but is not a symbolic link is never removed.
    bool MakeLink(const std::string& path, std::string& error) {
        if (!linkLock_.Acquire("link", path)) {
            error = "another vxController serves the link " + path;
            return false;
        }
        struct stat st {};
        if (lstat(path.c_str(), &st) == 0) {
            if (!S_ISLNK(st.st_mode)) {
                error = path + " exists and is no link";
                return false;
            }
            // A leftover link from a controller that was killed is replaced.
            unlink(path.c_str());  // a link a controller that was killed left
        }
        if (symlink(port_.Path().c_str(), path.c_str()) != 0) {
            error = "cannot make the link " + path + ": " + std::strerror(errno);
            return false;
        }
        link_ = path;
        return true;
    }

    // Listens on loopback only. The socket is non-blocking so that Accept can take connections
    // until none are left, and the backlog is 8. errno in the message comes from whichever call
    // failed.
    bool Listen(int port, std::string& error) {
        const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        const int one = 1;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        if (s < 0 || setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 ||
            bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(s, 8) != 0) {
            error = "cannot take Modbus TCP on 127.0.0.1:" + std::to_string(port) + ": " +
                    std::strerror(errno);
            if (s >= 0) close(s);
            return false;
        }
        listen_ = s;
        return true;
    }

    // Runs at the end of Run and again from ~Worker. On the second pass the cleared link_ and
    // folder_ and the -1 descriptors skip those steps.
    void Close() {
        board_.End();
        // The flash is saved on the way out, so what a boot-loader session wrote survives a
        // restart.
        if (!store_.Path().empty() && !store_.Save(chip_.Flash()) && listener_)
            listener_->Notice(store_.Error());
        if (!link_.empty()) {
            // Only the link to our port: another may have been made since.
            char target[512] = {};
            // readlink does not end the text with a NUL, so only its n bytes are compared.
            const ssize_t n = readlink(link_.c_str(), target, sizeof target - 1);
            if (n > 0 && port_.Path() == std::string(target, static_cast<std::size_t>(n)))
                unlink(link_.c_str());
            link_.clear();
        }
        linkLock_.Release();
        for (Client& c : clients_)
            close(c.fd);
        clients_.clear();
        // Through pointers, so each descriptor is both closed and set to -1.
        for (int* fd : {&listen_, &wake_}) {
            if (*fd >= 0) close(*fd);
            *fd = -1;
        }
        port_.Close();
        if (!folder_.empty()) {
            // The image file goes first because rmdir removes only an empty folder.
            unlink(ImageFile().c_str());
            rmdir(folder_.c_str());
            folder_.clear();
        }
    }

    std::string ImageFile() const { return folder_ + "/flash.bin"; }

    // ---- the loop -------------------------------------------------------------

    void Turn() {
        // The poll waits at most 50 ms, or less when the link watch, a panel read, a quick look,
        // the end of a serial exchange or a TCP deadline comes sooner.
        auto now = Clock::now();
        auto until = now + milliseconds(50);  // the board's life is looked at this often
        auto sooner = [&until](std::optional<Clock::time_point> t) {
            if (t && *t < until) until = *t;
        };
        sooner(watch_.Due());
        if (board_.Active()) sooner(nextPanel_);
        if (board_.Active() && !quickLooks_.empty()) sooner(quickLooks_.front());
        sooner(serialBusyUntil_);
        if (inFlight_) sooner(inFlight_->deadline);
        // The master hangs up while no host has the port: it is watched
        // again once a host opens it.
        std::vector<pollfd> fds = {{wake_, POLLIN, 0},
                                   {watchMaster_ ? port_.Master() : -1, POLLIN, 0},
                                   {port_.Events(), POLLIN, 0},
                                   {board_.Serial(), POLLIN, 0},
                                   {listen_, POLLIN, 0}};
        // Slots 0-4 are fixed and clients follow from slot 5; poll ignores a slot whose fd is
        // negative.
        for (const Client& c : clients_)
            fds.push_back({c.fd, POLLIN, 0});
        // duration_cast rounds down, so +1 keeps the poll from waking just before its deadline:
        // 0.4 ms left gives 0 and then a 1 ms wait.
        const auto wait = std::chrono::duration_cast<milliseconds>(until - now).count();
        if (poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(wait, 0) + 1)) < 0 &&
            errno != EINTR)
            return;
        const std::vector<pollfd> ready = fds;
        // Tasks run first; a Quit among them ends the turn before any I/O.
        if (ready[0].revents & POLLIN) RunTasks();
        if (quit_) return;
        if (ready[2].revents & POLLIN) HostOpened();
        if (ready[1].revents & POLLIN) FromHost();
        // HostLeft runs only on a hang-up that comes without data, so the host's last bytes are
        // read first.
        if ((ready[1].revents & (POLLHUP | POLLERR)) && !(ready[1].revents & POLLIN)) HostLeft();
        now = Clock::now();
        // watch_.Tick tells when the link watch calls for the boot loader.
        if (watch_.Tick(now).bootLoader) EnterBootLoader();
        // A hang-up on the board's serial socket makes recv return 0, which FromProgram treats as
        // a failed board.
        if (board_.Active() && (ready[3].revents & (POLLIN | POLLHUP))) FromProgram();
        if (listen_ >= 0 && (ready[4].revents & POLLIN)) Accept();
        // Clients are looked up by fd, because Accept may already have added more before this
        // loop; dropped clients are set to -1 and removed just below.
        for (std::size_t i = 5; i < ready.size(); ++i) {
            if (ready[i].revents & (POLLIN | POLLHUP | POLLERR)) FromClient(ready[i].fd);
        }
        clients_.erase(std::remove_if(clients_.begin(), clients_.end(),
                                      [](const Client& c) { return c.fd < 0; }),
                       clients_.end());
        now = Clock::now();
        // Serial bytes go first; a TCP request that timed out is answered before the next one may
        // start.
        PumpToProgram(now);
        if (inFlight_ && now >= inFlight_->deadline) AnswerTcp(std::nullopt);
        PumpTcp(now);
        if (board_.Active()) {
            if (!board_.Alive()) {
                BoardFailed();
            } else if (now >= nextPanel_ || (!quickLooks_.empty() && now >= quickLooks_.front())) {
                while (!quickLooks_.empty() && now >= quickLooks_.front())
                    quickLooks_.pop_front();
                if (now >= nextPanel_) nextPanel_ = now + options_.panelPeriod;
                // The display changes seldom: read at every third look.
                const bool display = options_.watchOutputs && ++looks_ % 3 == 0;
                const auto panel = ReadBoardPanel(display);
                if (!panel)
                    BoardFailed();
                else if (Health(*panel) && options_.watchOutputs && listener_)
                    listener_->PanelRead(Snapshot());
            }
        }
    }

    // The counter is read back to zero. The queue is swapped out under the lock and run after it
    // is released, so the lock is held only briefly and other threads can keep posting while the
    // tasks run.
    void RunTasks() {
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

    // ---- the line -------------------------------------------------------------

    void HostOpened() {
        // TakeOpens reports whether the host has opened the port; only then is the link watch
        // started fresh and the master watched again.
        if (!port_.TakeOpens()) return;
        watch_.Reset();
        watchMaster_ = true;
    }

    // No host holds the port any more: a boot-loader session ends with it,
    // as a real board's reset lines let go.
    void HostLeft() {
        // While no host holds the port its master reports hang-ups, so it is left out of the poll
        // until HostOpened.
        watchMaster_ = false;
        if (status_.state == ControllerState::BootLoader) EndBootSession();
    }

    // During a boot-loader session every byte goes to the chip. Otherwise the link watch sees the
    // bytes and returns what is to be forwarded, which reaches the program only while a board runs
    // and is dropped otherwise.
    void FromHost() {
        std::uint8_t buffer[4096];
        const ssize_t n = read(port_.Master(), buffer, sizeof buffer);
        if (n <= 0) return;
        if (listener_) listener_->Traffic();
        if (status_.state == ControllerState::BootLoader) {
            FeedChip(buffer, static_cast<std::size_t>(n));
            return;
        }
        const LinkWatch::Step step =
            watch_.Bytes(buffer, static_cast<std::size_t>(n), Clock::now());
        if (board_.Active())
            toProgram_.insert(toProgram_.end(), step.forward.begin(), step.forward.end());
    }

    void ToHost(const std::vector<std::uint8_t>& bytes) {
        if (bytes.empty()) return;
        WriteAvailable(port_.Master(), bytes.data(), bytes.size());
        if (listener_) listener_->Traffic();
    }

    // The host's bytes go to the program unless a Modbus TCP request is
    // out; the program's answer then closes the exchange.
    void PumpToProgram(Clock::time_point now) {
        // Held while a TCP request is in flight. Once sent, fromProgram_ is cleared to gather the
        // new answer, and for kSerialExchange PumpTcp keeps TCP requests off the line, unless
        // FromProgram sees a whole answer first.
        if (serialBusyUntil_ && now >= *serialBusyUntil_) serialBusyUntil_.reset();
        if (toProgram_.empty() || inFlight_ || !board_.Active()) return;
        SendAll(board_.Serial(), toProgram_);
        toProgram_.clear();
        fromProgram_.clear();
        serialBusyUntil_ = now + kSerialExchange;
    }

    // recv of 0 means the board's end of the socket closed, so the board has failed.
    void FromProgram() {
        std::uint8_t buffer[4096];
        const ssize_t n = recv(board_.Serial(), buffer, sizeof buffer, 0);
        if (n <= 0) {
            if (n == 0) BoardFailed();
            return;
        }
        // While a TCP request is in flight the program's bytes are its answer and never reach the
        // host. A negative length means the answer cannot be one, and the client gets nothing.
        if (inFlight_) {
            inFlight_->answer.insert(inFlight_->answer.end(), buffer, buffer + n);
            const int length = RtuAnswerLength(inFlight_->answer);
            if (length < 0)
                AnswerTcp(std::nullopt);
            else if (length > 0 && inFlight_->answer.size() >= static_cast<std::size_t>(length))
                AnswerTcp(std::vector<std::uint8_t>(inFlight_->answer.begin(),
                                                    inFlight_->answer.begin() + length));
            return;
        }
        // Forwarded to the host at once, and also gathered so that a complete or invalid answer
        // ends the serial exchange before its 200 ms are up.
        ToHost(std::vector<std::uint8_t>(buffer, buffer + n));
        fromProgram_.insert(fromProgram_.end(), buffer, buffer + n);
        const int length = RtuAnswerLength(fromProgram_);
        if (length < 0 || (length > 0 && fromProgram_.size() >= static_cast<std::size_t>(length))) {
            fromProgram_.clear();
            serialBusyUntil_.reset();
        }
    }

    // ---- the boot loader ------------------------------------------------------

    void EnterBootLoader() {
        // The chip answers the call at once; the program's board is ended
        // after (the host waits for nothing of it).
        chip_.Boot();
        // The chip's counters now, so EndBootSession can tell whether the session erased or wrote
        // anything.
        bootErased_ = chip_.UnitsErased();
        bootWritten_ = chip_.BlocksWritten();
        SetStatus(StatusOf(ControllerState::BootLoader));
        // 0x7F, the sync byte of the STM32 serial boot-loader protocol, is fed as if the host had
        // sent it, so the chip answers at once.
        const std::uint8_t sync = 0x7F;
        FeedChip(&sync, 1);
        // Ended after the chip has answered, so the host waits for nothing of the board.
        EndBoard();
        EmitPanel();
    }

    // Byte by byte, so the chip's answer to each byte goes out before the next, and a Go ends the
    // session at once. Bytes after the Go are dropped.
    void FeedChip(const std::uint8_t* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            chip_.Receive(bytes[i]);
            ToHost(chip_.TakeOutput());
            if (chip_.Mode() == ChipMode::Running) {  // Go
                EndBootSession();
                return;
            }
        }
    }

    void EndBootSession() {
        // Judged by the counters and not by the flash's contents: a session that erased or wrote
        // is saved and counts as a download, even if the bytes came out the same.
        const bool changed =
            chip_.UnitsErased() != bootErased_ || chip_.BlocksWritten() != bootWritten_;
        if (changed && !store_.Save(chip_.Flash()) && listener_) listener_->Notice(store_.Error());
        StartProgram(changed);
    }

    // ---- the program ----------------------------------------------------------

    void EndBoard() {
        // Pending serial bytes and any half-gathered answer belong to the ended board. The
        // in-flight TCP request is answered with nothing, so its client is not left waiting.
        board_.End();
        toProgram_.clear();
        fromProgram_.clear();
        serialBusyUntil_.reset();
        if (inFlight_) AnswerTcp(std::nullopt);
    }

    // Stop counts as restartable because RUN from Stop starts from reset. The causes below are
    // runtime failures; the remaining causes, such as BrokenOff and NotThisRuntime, depend on the
    // flash, so a restart would reach them again.
    bool Restartable() const {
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

    ControllerStatus Stopped(StopCause cause, std::uint32_t first = 0, std::uint32_t second = 0,
                             std::string detail = {}) {
        ControllerStatus s = StatusOf(ControllerState::Stopped);
        s.cause = cause;
        s.first = first;
        s.second = second;
        s.detail = std::move(detail);
        return s;
    }

    // Judges the flash and runs what it holds, from reset.
    void StartProgram(bool afterDownload) {
        // Order of judgement: an erased flash is Empty; no board record gives BrokenOff or
        // NotThisRuntime; a record whose image is not fully written is BrokenOff; then a missing
        // qemu, a failed image file or a failed start. Only then does the board run.
        EndBoard();
        const std::vector<std::uint8_t>& flash = chip_.Flash();
        record_ = FindBoardRecord(flash, kFlashBase);
        samples_.clear();
        lastPanel_.reset();
        if (AllErased(flash, 0, flash.size())) {
            SetStatus(StatusOf(ControllerState::Empty));
        } else if (!record_) {
            // After a download, a flash left unwritten within the record's span is taken as a
            // download broken off at that offset.
            const std::size_t unwritten = chip_.FirstUnwritten(0, kRecordSpan);
            if (afterDownload && unwritten < kRecordSpan)
                SetStatus(Stopped(StopCause::BrokenOff, static_cast<std::uint32_t>(unwritten)));
            else
                SetStatus(Stopped(StopCause::NotThisRuntime));
        } else {
            const std::size_t size = record_->ImageSize(kFlashBase);
            // Example: an image of 4096 bytes erased from 3072 on gives ErasedTail 3072, so the
            // result is Stopped(BrokenOff, 3072, 4096), unless FirstUnwritten reports an offset
            // lower still.
            const std::size_t written =
                std::min(chip_.FirstUnwritten(0, size), ErasedTail(flash, size));
            if (written < size) {
                SetStatus(Stopped(StopCause::BrokenOff, static_cast<std::uint32_t>(written),
                                  static_cast<std::uint32_t>(size)));
            } else if (emulator_.empty()) {
                SetStatus(Stopped(StopCause::NoEmulator));
            } else {
                // The whole flash goes to flash.bin in the controller's folder for qemu to load.
                // It is written atomically, so a board is never started on a half-written file.
                const IoResult image = WriteFileAtomically(
                    ImageFile(),
                    std::string_view(reinterpret_cast<const char*>(flash.data()), flash.size()));
                if (!image) {
                    SetStatus(Stopped(StopCause::EmulatorFailed, 0, 0, image.error));
                } else if (!board_.Begin(emulator_, ImageFile(), *record_, inputs_, !runSwitch_)) {
                    SetStatus(Stopped(StopCause::EmulatorFailed, 0, 0, board_.Error()));
                } else {
                    const auto now = Clock::now();
                    // The first panel read falls due at once, and the health trackers start fresh,
                    // so the previous board's counts are not compared with the new one's.
                    nextPanel_ = now;
                    lastTicks_.reset();
                    lastTicksAt_ = now;
                    lastScans_.reset();
                    ticksAtScans_ = 0;
                    SetStatus(StatusOf(runSwitch_ ? ControllerState::Run : ControllerState::Stop));
                }
            }
        }
        EmitPanel();
    }

    void BoardFailed() {
        // The log is taken before EndBoard; the board's error stands in only when qemu printed
        // nothing.
        std::string log = board_.Log();
        if (log.empty()) log = board_.Error();
        EndBoard();
        SetStatus(Stopped(StopCause::EmulatorEnded, 0, 0, log));
        EmitPanel();
    }

    // Looks at the panel: false when the program has stopped.
    bool Health(const PanelState& p) {
        // Stops the program in three cases: the board reports a fault or a host request; its tick
        // has stayed the same for kLockedUp of wall time; or, in Run, kTicksWithoutScan board
        // ticks have passed without a new scan. In Stop no scans run, so that last test is
        // skipped.
        const auto now = Clock::now();
        if (p.fault != 0 || p.hostRequest) {
            EndBoard();
            SetStatus(p.hostRequest ? Stopped(StopCause::HostRequest, 0, 0, *p.hostRequest)
                                    : Stopped(StopCause::Fault, p.fault, p.faultPc));
            EmitPanel();
            return false;
        }
        if (!lastTicks_ || p.ticks != *lastTicks_) {
            lastTicks_ = p.ticks;
            lastTicksAt_ = now;
        } else if (now - lastTicksAt_ >= kLockedUp) {
            EndBoard();
            SetStatus(Stopped(StopCause::LockedUp));
            EmitPanel();
            return false;
        }
        if (!lastScans_ || p.scans != *lastScans_) {
            lastScans_ = p.scans;
            ticksAtScans_ = p.ticks;
        } else if (status_.state == ControllerState::Run &&
                   p.ticks - ticksAtScans_ >= kTicksWithoutScan) {
            EndBoard();
            SetStatus(Stopped(StopCause::NoScans));
            EmitPanel();
            return false;
        }
        // Keeps about one second of samples, and always at least two, for Snapshot's scans per
        // second.
        samples_.push_back({now, p.scans});
        while (samples_.size() > 2 && now - samples_[1].first >= milliseconds(1000))
            samples_.pop_front();
        return true;
    }

    // ---- Modbus TCP -----------------------------------------------------------

    void Accept() {
        // Takes connections until accept4 fails, which on the non-blocking socket means none are
        // left.
        for (;;) {
            const int fd = accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            clients_.push_back({fd, {}});
        }
    }

    // EAGAIN is only a spurious wake-up; end of stream or any other error drops the client.
    // Several requests in one read are queued in order, and a malformed one (negative) drops the
    // client.
    void FromClient(int fd) {
        auto c = std::find_if(clients_.begin(), clients_.end(),
                              [fd](const Client& x) { return x.fd == fd; });
        if (c == clients_.end()) return;
        std::uint8_t buffer[1024];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            if (n < 0 && errno == EAGAIN) return;
            DropClient(*c);
            return;
        }
        c->inbox.insert(c->inbox.end(), buffer, buffer + n);
        TcpRequest request;
        int taken = 0;
        while ((taken = TakeTcpRequest(c->inbox, request)) > 0)
            pendingTcp_.push_back({fd, request});
        if (taken < 0) DropClient(*c);
    }

    // Its waiting requests are thrown away. An in-flight request is kept with fd -1, so the
    // program's answer still closes the exchange and is never forwarded to the serial host as if
    // it were its own; only the reply to the client is skipped.
    void DropClient(Client& c) {
        const int fd = c.fd;
        pendingTcp_.erase(std::remove_if(pendingTcp_.begin(), pendingTcp_.end(),
                                         [fd](const PendingTcp& p) { return p.fd == fd; }),
                          pendingTcp_.end());
        if (inFlight_ && inFlight_->fd == fd) inFlight_->fd = -1;
        close(fd);
        c.fd = -1;
    }

    void PumpTcp(Clock::time_point now) {
        // One request at a time, and only while the serial line is idle: no serial exchange under
        // way and no host bytes waiting.
        if (inFlight_ || pendingTcp_.empty() || serialBusyUntil_ || !toProgram_.empty()) return;
        PendingTcp next = pendingTcp_.front();
        pendingTcp_.pop_front();
        if (!board_.Active()) {
            SendAll(next.fd, TcpAnswer(next.request, std::nullopt));
            return;
        }
        // Without a station number from the board there is no RTU address, and the client is
        // answered with nothing.
        const auto station = board_.Station();
        if (!station) {
            SendAll(next.fd, TcpAnswer(next.request, std::nullopt));
            return;
        }
        inFlight_ = InFlight{next.fd, next.request, {}, now + kTcpAnswer};
        SendAll(board_.Serial(), RtuRequest(*station, next.request));
        if (listener_) listener_->Traffic();
    }

    // nullopt means no answer (a time-out, an invalid answer or an ended board); TcpAnswer builds
    // the client's reply either way.
    void AnswerTcp(const std::optional<std::vector<std::uint8_t>>& answer) {
        if (!inFlight_) return;
        if (inFlight_->fd >= 0) SendAll(inFlight_->fd, TcpAnswer(inFlight_->request, answer));
        inFlight_.reset();
    }

    // ---- what the listener hears ----------------------------------------------

    void SetStatus(const ControllerStatus& status) {
        // An unchanged status is not announced again, but the very first one is announced whatever
        // it is.
        if (announced_ && status == status_) return;
        announced_ = true;
        status_ = status;
        if (listener_) listener_->StatusChanged(status_);
    }

    // Reads the panel's counters, the outputs (when shown) and, when asked,
    // the display, in as few reads as the layout allows.
    std::optional<PanelState> ReadBoardPanel(bool display) {
        // outputs counts in index space: 16 outputs end at point 15, which is index 17, so 18
        // bytes are read, from Y0 to Y17.
        if (!board_.Active() || !record_) return std::nullopt;
        const int outputs = options_.watchOutputs && record_->outputs > 0
                                ? IndexOfPoint(record_->outputs - 1) + 1
                                : 0;
        auto panel = board_.ReadPanel(outputs);
        if (!panel) return panel;
        lastPanel_ = panel;
        const int lines = record_->displayLines, columns = record_->displayColumns;
        if (display && lines > 0 && columns > 0) {
            // lines * columns bytes, split into rows; if the read fails the previous text is kept.
            if (const auto text = board_.ReadDevice(BoardDevice::Display, 0, lines * columns)) {
                display_.clear();
                for (int l = 0; l < lines; ++l)
                    display_.emplace_back(text->begin() + l * columns,
                                          text->begin() + (l + 1) * columns);
            }
        }
        return panel;
    }

    // Input states come from inputs_, so they show even when no board runs. Outputs, time, scans
    // and display are filled only from a panel read of a running board.
    PanelSnapshot Snapshot() {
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
        if (samples_.size() >= 2) {
            const auto& [t0, n0] = samples_.front();
            const auto& [t1, n1] = samples_.back();
            const double seconds = std::chrono::duration<double>(t1 - t0).count();
            // Example: 50 scans between samples 0.5 s apart gives 100 scans per second. The count
            // difference is unsigned, so a wrap still gives the right value.
            if (seconds > 0) s.scansPerSecond = (n1 - n0) / seconds;
        }
        if (!board_.Active() || !lastPanel_) return s;
        s.boardMilliseconds = lastPanel_->milliseconds;
        s.scans = lastPanel_->scans;
        for (int point = 0; point < outputs; ++point) {
            // Output point 8 reads index 10 (Y10); an index beyond the bytes read shows off.
            const auto index = static_cast<std::size_t>(IndexOfPoint(point));
            s.y[static_cast<std::size_t>(point)] =
                index < lastPanel_->outputs.size() && lastPanel_->outputs[index] != 0;
        }
        s.display = display_;
        s.boardRead = true;
        return s;
    }

    // The panel for the listener once something changed (the program, a
    // switch, a step); read fresh, and looked at again soon, as the scans
    // follow the change.
    void EmitPanel() {
        // Looks again at 3 ms and 30 ms, as the scans following the change take effect; with no
        // board, stale outputs and display are cleared.
        if (!listener_) return;
        if (board_.Active()) {
            ReadBoardPanel(true);
            const auto now = Clock::now();
            quickLooks_ = {now + milliseconds(3), now + milliseconds(30)};
        } else {
            lastPanel_.reset();
            display_.clear();
        }
        listener_->PanelRead(Snapshot());
    }

    ControllerOptions options_;
    ControllerListener* listener_ = nullptr;
    std::thread::id thread_;
    // Set by the posted Quit task and checked by Run's loop and by Turn after the tasks run.
    std::atomic<bool> quit_{false};
    // Guards tasks_ alone; no other field is shared between threads.
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
    int wake_ = -1;

    FlashStore store_;
    InstanceLock linkLock_;
    std::string link_;
    std::string folder_;
    PtyPort port_;
    // Starts true so the master is watched before any host has opened the port.
    bool watchMaster_ = true;
    BootChip chip_;
    LinkWatch watch_;
    BoardRun board_;
    std::string emulator_;  // qemu-system-arm; empty: not installed
    std::optional<BoardRecord> record_;
    ControllerStatus status_;
    bool announced_ = false;  // the first state is told whatever it is
    bool runSwitch_ = true;
    std::vector<std::uint8_t> inputs_;
    // The chip's counters when the boot-loader session began.
    int bootErased_ = 0;
    int bootWritten_ = 0;

    std::vector<std::uint8_t> toProgram_;
    std::vector<std::uint8_t> fromProgram_;
    // Set while the program answers a serial request; no TCP request goes out until it is reached
    // or cleared.
    std::optional<Clock::time_point> serialBusyUntil_;

    int listen_ = -1;
    std::vector<Client> clients_;
    std::deque<PendingTcp> pendingTcp_;
    std::optional<InFlight> inFlight_;

    Clock::time_point nextPanel_;
    std::optional<std::uint32_t> lastTicks_;
    // Wall time of the last tick change, for kLockedUp.
    Clock::time_point lastTicksAt_;
    std::optional<std::uint32_t> lastScans_;
    // The board's tick at the last scan change, for kTicksWithoutScan.
    std::uint32_t ticksAtScans_ = 0;
    // Pairs of wall time and scan count over about the last second.
    std::deque<std::pair<Clock::time_point, std::uint32_t>> samples_;
    std::optional<PanelState> lastPanel_;
    std::vector<std::string> display_;
    // Counts panel looks that read outputs; every third one reads the display too.
    unsigned looks_ = 0;
    std::deque<Clock::time_point> quickLooks_;  // soon after a change
};

namespace {
// What calls that report an error return once no worker runs.
const std::optional<std::string> kEnded = std::string("the controller has ended");
}

VirtualController::VirtualController() = default;

VirtualController::~VirtualController() {
    Shutdown();
}

// A running controller is shut down first, so there is only ever one worker. It is opened on the
// caller's thread, and a failed one is destroyed before any thread starts.
bool VirtualController::Start(const ControllerOptions& options, ControllerListener* listener) {
    Shutdown();
    std::unique_lock lock(calls_);
    error_.clear();
    auto worker = std::make_unique<Worker>();
    if (!worker->Open(options, listener, error_)) return false;
    // Copied here so callers can have the device without asking the worker's thread.
    device_ = worker->Device();
    link_ = options.link;
    worker_ = std::move(worker);
    // A raw pointer is enough: Shutdown joins the thread before it resets worker_.
    thread_ = std::thread([w = worker_.get()] { w->Run(); });
    return true;
}

// Quit is posted behind the tasks of the calls still under way, so those are answered before the
// loop ends; the exclusive lock keeps new calls out until the worker is gone.
void VirtualController::Shutdown() {
    // Waits for the calls under way (their tasks come before the end).
    std::unique_lock lock(calls_);
    if (!worker_) return;
    worker_->Post([w = worker_.get()] { w->Quit(); });
    if (thread_.joinable()) thread_.join();
    worker_.reset();
}

// The caller waits for the worker's answer. Holding the shared lock for the whole wait makes
// Shutdown wait for every call already under way; once no worker exists, ended is returned without
// waiting.
template <class Result>
Result VirtualController::Ask(std::function<Result(Worker&)> task, Result ended) {
    // From the listener, on the controller's own thread: at once (the
    // thread outlives its listener's calls).
    if (worker_ && worker_->OnThread()) return task(*worker_);
    std::shared_lock lock(calls_);
    if (!worker_) return ended;
    auto promise = std::make_shared<std::promise<Result>>();
    auto answer = promise->get_future();
    // The promise is shared, so the task keeps it alive until set_value however long it waits in
    // the queue.
    worker_->Post([promise, task, w = worker_.get()] { promise->set_value(task(*w)); });
    return answer.get();
}

ControllerStatus VirtualController::Status() {
    return Ask<ControllerStatus>([](Worker& w) { return w.Status(); }, {});
}

PanelSnapshot VirtualController::Panel() {
    return Ask<PanelSnapshot>([](Worker& w) { return w.Panel(); }, {});
}

std::optional<std::string> VirtualController::SetInput(int index, bool on) {
    return Ask<std::optional<std::string>>([index, on](Worker& w) { return w.SetInput(index, on); },
                                           kEnded);
}

// Ask carries one result, so the error and the value travel together in one struct.
std::optional<std::string> VirtualController::Read(BoardDevice device, int index, int& value) {
    struct Answer {
        std::optional<std::string> error;
        int value = 0;
    };
    const Answer a = Ask<Answer>(
        [device, index](Worker& w) {
            Answer r;
            r.error = w.Read(device, index, r.value);
            return r;
        },
        Answer{kEnded, 0});
    value = a.value;
    return a.error;
}

ControllerStatus VirtualController::SetRunSwitch(bool run) {
    return Ask<ControllerStatus>([run](Worker& w) { return w.SetRunSwitch(run); }, {});
}

bool VirtualController::RunSwitch() {
    // With no worker RUN is reported, the switch position a new worker begins with.
    return Ask<bool>([](Worker& w) { return w.RunSwitch(); }, true);
}

std::optional<std::string> VirtualController::Step() {
    return Ask<std::optional<std::string>>([](Worker& w) { return w.Step(); }, kEnded);
}

}  // namespace vx::controller
