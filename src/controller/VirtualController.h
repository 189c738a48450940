// The virtual controller: a KZ6 on the desk for users without one. Its COM1
// is a pseudo-terminal (and, on request, a symbolic link to it) on which
//
// - the chip's ROM boot loader (BootChip, a high-density F10x with 2 KB
//   pages) takes the tool's download (F6), the updater and stm32flash, with
//   nobody's hand on the controller: a lone 0x7F on a quiet line calls it
//   (LinkWatch);
// - the program in the flash runs on the emulated board (BoardRun) after a
//   Go, after the host lets go of the port, or at start, and answers Modbus
//   RTU on the same line; on request Modbus TCP too, one request at a time
//   beside the serial line (ModbusBridge).
//
// The flash lives in a file (FlashStore), saved whenever a download changed
// it; nothing is written by a start that is refused or fails. A program
// this tool's run-time did not build, a download broken off half-way, a
// program that faults, asks for the computer (semihosting) or stops
// scanning, and an emulator that is missing or ends each leave the
// controller stopped with the reason; the boot loader still takes the next
// download.
//
// Everything runs on one thread of the controller's own (ControllerWorker):
// the line, the chip, the board and its panel. The calls below are made from any thread
// and wait for that thread's answer; what happens on its own (a new state,
// the panel read, traffic on the line) reaches the listener on that thread.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "controller/BoardRecord.h"
#include "controller/ControllerStatus.h"
#include "controller/HeadlessCommands.h"

namespace vx::controller {

// What the window shows of the controller.
struct PanelSnapshot {
    bool program = false;  // a program of this run-time is in the flash
    std::string model;     // the model it was built for
    int inputs = 0;
    int outputs = 0;
    std::vector<bool> x;               // the input switches, by point
    std::vector<bool> y;               // the outputs, by point (read from the board)
    std::vector<std::string> display;  // the text display's lines, as the program wrote them
    double scansPerSecond = 0;
    // The board's own count of its milliseconds and scans, as last read.
    std::uint32_t boardMilliseconds = 0;
    std::uint32_t scans = 0;
    bool boardRead = false;  // x/y/display/scans come from a running board
};

class ControllerListener {
  public:
    virtual ~ControllerListener() = default;
    // The controller's thread has begun; nothing comes before this.
    virtual void Ready() {}
    virtual void StatusChanged(const ControllerStatus& status) = 0;
    // The panel, read every panel period while the board runs, and once
    // whenever the program or a switch changes.
    virtual void PanelRead(const PanelSnapshot&) {}
    // Bytes went over the link, either way.
    virtual void Traffic() {}
    // Something the user should know that is no state (a download that
    // could not be saved, an emulator that was held).
    virtual void Notice(const ControllerNotice&) {}
};

class ControllerWorker;

struct ControllerOptions {
    std::string link;   // a symbolic link to the port; empty: none
    std::string flash;  // the flash file
    std::string image;  // an image put into the flash at start
    int tcpPort = 0;    // Modbus TCP on 127.0.0.1; 0: none
    // How often the running board's panel is read (for the window, and to
    // see a program that faulted or stopped scanning).
    std::chrono::milliseconds panelPeriod{100};
    // Whether the outputs and the display are read with it (a window shows
    // them; the headless controller reads a device when asked).
    bool watchOutputs = false;
};

class VirtualController : public ControllerCommands {
  public:
    VirtualController();
    ~VirtualController() override;
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    // Takes the flash file and the link, makes the port, puts the image in,
    // starts the thread and the program. False with Error() when any of it
    // fails; nothing is left behind then.
    bool Start(const ControllerOptions& options, ControllerListener* listener);
    // Ends the board, saves the flash, removes the link; also done by the
    // destructor.
    void Shutdown();
    const std::string& Error() const { return error_; }

    const std::string& Device() const { return device_; }
    const std::string& Link() const { return link_; }
    ControllerStatus Status() override;
    PanelSnapshot Panel();

    // The input switch of X index `index` (octal digits read as decimal: X17
    // is 17); an error text, nothing when done.
    std::optional<std::string> SetInput(int index, bool on) override;
    // The same without waiting for the board (a window's switch moves at
    // once): the answer goes to `done` on the controller's thread, or at
    // once when the controller has ended. Moves are made in the order asked.
    using InputDone = std::function<void(const std::optional<std::string>& error)>;
    void PostInput(int index, bool on, InputDone done);
    // A device's value (X, Y, M, S, T and C 0 or 1, D a signed word).
    std::optional<std::string> Read(BoardDevice device, int index, int& value) override;
    // The RUN/STOP switch; the state after the move.
    ControllerStatus SetRunSwitch(bool run) override;
    bool RunSwitch();
    // One scan in STOP, waited for; an error text, nothing when done.
    std::optional<std::string> Step() override;

  private:
    template <class Result>
    Result Ask(std::function<Result(ControllerWorker&)> task, Result ended);

    std::shared_mutex calls_;  // shared by the calls, taken whole by Start and Shutdown
    std::unique_ptr<ControllerWorker> worker_;
    std::thread thread_;
    std::string error_;
    std::string device_;
    std::string link_;
};

}  // namespace vx::controller
