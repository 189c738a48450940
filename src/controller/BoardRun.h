// A program running on the emulated board under the virtual controller's
// panel (runtime/board.h): qemu started frozen on the flash, the panel's
// mark, the RUN/STOP switch and the input switches written before the first
// instruction, then the board let go. The panel and the devices are read
// while the board runs (through qemu's monitor, which does not hold up the
// board's clock); the switches are written through the GDB stub, which
// halts the board for the moment of the write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controller/BoardRecord.h"
#include "controller/QemuBoard.h"

namespace vx::controller {

// What the run-time keeps in the panel.
struct PanelState {
    std::uint32_t stepsDone = 0;
    std::uint32_t scans = 0;
    std::uint32_t ticks = 0;
    std::uint32_t milliseconds = 0;
    std::uint32_t fault = 0;  // the exception number, 0 while none
    std::uint32_t faultPc = 0;
    bool started = false;               // the program has set its COM1 up
    std::vector<std::uint8_t> outputs;  // the outputs after the last scan, by Y index
    // What the program asked the computer for ("system", "open" ...),
    // refused: the board stopped there.
    std::optional<std::string> hostRequest;
};

class BoardRun {
  public:
    // Starts the image (the whole flash) with the switches and waits until
    // the program has set its COM1 up (the emulated USART drops what comes
    // before); false with Error().
    bool Begin(const std::string& emulator, const std::string& imagePath, const BoardRecord& record,
               const std::vector<std::uint8_t>& inputs, bool stopped);
    void End();
    bool Active() const { return active_; }
    // Whether qemu still runs.
    bool Alive() { return active_ && board_.Alive(); }
    std::string Log() const { return board_.Log(); }
    // qemu's process, -1 without a board.
    int Pid() const { return active_ ? board_.Pid() : -1; }
    const std::string& Error() const { return error_; }
    // The program's COM1 (non-blocking), -1 without a board.
    int Serial() const { return active_ ? board_.SerialSocket() : -1; }
    const BoardRecord& Record() const { return record_; }

    // The panel's counters, with the outputs of the first `outputs` Y
    // indices, in one read, and whether the program asked for the computer.
    std::optional<PanelState> ReadPanel(int outputs = 0);
    // Elements of a device from `first` on, as bytes (two per D, low first).
    std::optional<std::vector<std::uint8_t>> ReadDevice(BoardDevice device, int first, int count);
    // The Modbus station of the program's COM1.
    std::optional<int> Station();
    bool SetInput(int index, bool on);
    bool SetStop(bool stopped);
    // Asks for one scan in STOP; the panel's stepsDone reaches the number
    // returned once it has run.
    std::optional<std::uint32_t> Step();

  private:
    bool Fail(const std::string& text);
    bool WriteSwitch(std::uint32_t address, const std::vector<std::uint8_t>& bytes);
    bool WritePanelWord(int offset, std::uint32_t value);

    QemuBoard board_;
    BoardRecord record_;
    std::uint32_t steps_ = 0;
    std::optional<int> station_;
    bool active_ = false;
    std::string error_;
};

}  // namespace vx::controller
