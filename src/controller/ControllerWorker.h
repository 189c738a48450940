// The virtual controller's thread: one loop that serves the host's line
// (HostLine), the chip's boot-loader session (BootSession), the program on
// the emulated board (BoardRun, judged by ProgramHealth), its panel, Modbus
// TCP (ModbusTcpServer) and the flash file (FlashStore). VirtualController
// starts it and hands it the calls of other threads as tasks.
#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "controller/BoardRun.h"
#include "controller/BootSession.h"
#include "controller/ControllerStatus.h"
#include "controller/FlashStore.h"
#include "controller/FlashVerdict.h"
#include "controller/HostLine.h"
#include "controller/ModbusTcpServer.h"
#include "controller/ProgramHealth.h"
#include "controller/VirtualController.h"

namespace vx::controller {

class ControllerWorker {
  public:
    using Clock = std::chrono::steady_clock;

    ControllerWorker() = default;
    ~ControllerWorker() { Close(); }
    ControllerWorker(const ControllerWorker&) = delete;
    ControllerWorker& operator=(const ControllerWorker&) = delete;

    // Every check first (the flash file and its lock, the image, Modbus TCP,
    // the link), then the port and the link; nothing of the user's is
    // written here. False with `error`; nothing is left then.
    bool Open(const ControllerOptions& options, ControllerListener* listener, std::string& error);
    const std::string& Device() const { return line_.Device(); }

    // The thread's loop, until Quit: the image asked for goes into the flash
    // first, then the program starts.
    void Run();
    // Runs a task on the worker's thread (at once when called from it).
    void Post(std::function<void()> task);
    void Quit() { quit_ = true; }
    bool OnThread() const { return std::this_thread::get_id() == thread_; }

    // The calls (on the worker's thread).
    ControllerStatus Status() const { return status_; }
    bool RunSwitch() const { return runSwitch_; }
    PanelSnapshot Panel();
    std::optional<std::string> SetInput(int index, bool on);
    std::optional<std::string> Read(BoardDevice device, int index, int& value);
    ControllerStatus SetRunSwitch(bool run);
    std::optional<std::string> Step();

  private:
    void Close();
    std::string ImageFile() const { return folder_ + "/flash.bin"; }
    void PutImage();
    void Save();

    // The loop.
    void Turn();
    void RunTasks();
    void LookAtBoard(Clock::time_point now);

    // The line.
    void FromHost();
    void ToHost(const std::vector<std::uint8_t>& bytes);
    void PumpToProgram(Clock::time_point now);
    void FromProgram();
    void PumpTcp(Clock::time_point now);

    // The boot loader.
    void EnterBootLoader();
    void FeedChip(const std::uint8_t* bytes, std::size_t count);
    void EndBootSession(bool went);

    // The program.
    void EndBoard();
    bool Restartable() const;
    void StartProgram(FlashSource source);
    void BoardFailed();
    void Judge(ProgramHealth::Verdict verdict, const PanelState& panel);
    void Stop(const ControllerStatus& status);

    // What the listener hears.
    void SetStatus(const ControllerStatus& status);
    void Tell(const ControllerNotice& notice);
    std::optional<PanelState> ReadBoardPanel(bool display);
    PanelSnapshot Snapshot();
    void EmitPanel();

    ControllerOptions options_;
    ControllerListener* listener_ = nullptr;
    std::thread::id thread_;
    std::atomic<bool> quit_{false};
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
    int wake_ = -1;
    std::string folder_;
    std::optional<std::vector<std::uint8_t>> image_;  // to put in at start

    FlashStore store_;
    HostLine line_;
    BootSession boot_;
    BoardRun board_;
    ProgramHealth health_;
    ModbusTcpServer tcp_;
    std::string emulator_;  // qemu-system-arm; empty: not installed
    std::optional<BoardRecord> record_;
    ControllerStatus status_;
    bool announced_ = false;  // the first state is told whatever it is
    bool runSwitch_ = true;
    std::vector<std::uint8_t> inputs_;

    // The host's bytes for the program, and the program's answer under way.
    std::vector<std::uint8_t> toProgram_;
    std::vector<std::uint8_t> fromProgram_;
    std::optional<Clock::time_point> serialBusyUntil_;

    Clock::time_point nextPanel_;
    std::optional<PanelState> lastPanel_;
    std::vector<std::string> display_;
    unsigned looks_ = 0;
    // After a change in RUN the board is looked at every few milliseconds
    // until it has scanned past the change (qemu, idle in the program's
    // wait for its tick after the switch's write, runs on late unless
    // asked), then every panel period again.
    struct Follow {
        std::uint32_t scans = 0;  // the scan count the change's effect shows at
        Clock::time_point next;
        Clock::time_point until;
    };
    std::optional<Follow> follow_;
};

}  // namespace vx::controller
