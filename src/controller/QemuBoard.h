// A controller image running on an emulated Cortex-M3 board.
//
// QemuBoard starts qemu-system-arm on a raw image (the objcopy'd "plc.elf" of
// the compile stage), on the board "netduino2" (an STM32F205: 1 MB of flash at
// 0x08000000, 128 KB of RAM, USART1 as the first serial port), frozen at
// reset, with qemu's GDB stub on a Unix socket in a folder of the board's
// own. It speaks the GDB remote protocol itself: halt, continue, memory reads
// and writes, breakpoints. Symbols come from the ELF file beside the image,
// so a test can name devices: SetByte("X", 0, 1), Byte("Y", 0),
// Word("D", 10).
//
// The GDB stub reaches memory only with the board halted, and the board's
// clock stands still meanwhile. The monitor (qemu's QMP, on request) reads
// memory while the board runs (ReadLive), which the virtual controller's
// panel uses so as not to hold up the clock it shows.
//
// The program on the board gets nothing of the computer but the time (see
// BoardSandbox.h): a semihosting call for a file, the console or a command
// comes to the board as a GDB File-I/O request, which is noted
// (HostRequest), never performed, and leaves the board stopped for good.
//
// Every wait has a time-out, and the destructor always kills qemu. qemu is
// also told to die with the thread that started it, so a crashed program
// leaves no board behind.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "controller/ElfSymbols.h"

namespace vx::controller {

class QemuBoard {
  public:
    struct Options {
        // The first serial port (USART1) on a pseudo-terminal, else none.
        bool serialPty = false;
        // Or on a socket the board holds (SerialSocket()).
        bool serialSocket = false;
        // qemu's monitor, for ReadLive and MonitorCommand.
        bool monitor = false;
        // Symbols from the ELF file; without, only addresses are reached.
        bool symbols = true;
        // The board's time counted by the instructions it runs (qemu's
        // icount at a fixed rate, sleeping while the board idles: far fewer
        // switches between qemu's threads), with the wall clock given to
        // the program by semihosting (its clock calls only).
        bool hostClock = false;
        // The ELF file for symbols; empty: "plc.elf" beside the image.
        std::string elfPath;
        std::string machine = "netduino2";
        // qemu-system-arm itself; empty: found on PATH.
        std::string program;
        // The longest wait of any one step (start, halt, a stop, a reply).
        std::chrono::milliseconds timeout{5000};
    };

    // Whether qemu-system-arm is on PATH; where it is (empty: nowhere).
    static bool Available();
    static std::string Program();

    QemuBoard() = default;
    ~QemuBoard();
    QemuBoard(const QemuBoard&) = delete;
    QemuBoard& operator=(const QemuBoard&) = delete;

    // Starts qemu on the image, frozen before its first instruction, and
    // connects to its GDB stub. False (see Error()) when qemu cannot start,
    // the pseudo-terminal or the stub does not appear in time, or the ELF
    // file has no symbols.
    bool Start(const std::string& imagePath, const Options& options);
    bool Start(const std::string& imagePath) { return Start(imagePath, Options{}); }
    // Kills qemu (also done by the destructor).
    void Stop();

    const std::string& Error() const { return error_; }
    // The pseudo-terminal of the first serial port ("/dev/pts/7"); empty without.
    // The board keeps it open itself, so qemu counts it as connected however
    // often a test opens and closes it; qemu looks for that once a second, so
    // the first bytes may take up to a second to go through.
    const std::string& SerialDevice() const { return serialDevice_; }
    // The serial port's socket (non-blocking; the board owns it), -1 without.
    int SerialSocket() const { return serial_; }
    // qemu's process, -1 once it has ended and been waited for.
    int Pid() const { return pid_; }
    bool Running() const { return running_; }
    // Whether qemu still runs (an ended qemu is waited for here).
    bool Alive();
    // What qemu printed.
    std::string Log() const;

    // A command of qemu's human monitor through QMP ("xp /4xb 0x20000000"),
    // with the board running or not: its text.
    std::optional<std::string> MonitorCommand(const std::string& command);
    // Memory read through the monitor, without halting the board.
    std::optional<std::vector<std::uint8_t>> ReadLive(std::uint32_t address, std::size_t size);

    // Execution. Halt and Continue are no-ops in the state asked for.
    // Continue is refused once the program has asked for the computer.
    bool Halt();
    bool Continue();
    // After Continue: waits until the board stops (a breakpoint); false on
    // the time-out (the board is then halted) and when the program asked
    // for the computer instead.
    bool WaitForStop();
    // The call the program asked the computer for ("system", "open",
    // "write", "unlink" ...), refused: the board stopped there and stays so.
    // Nothing while it has not; a running board is looked at without
    // waiting.
    std::optional<std::string> HostRequest();
    // Runs until the function has been entered count times (a breakpoint on
    // its first instruction) and leaves the board halted there. The
    // breakpoint is hardware (Z1) or software (Z0).
    bool RunUntil(const std::string& function, int count = 1, bool hardware = true);
    // Scans of the ladder program: RunUntil("PLCact", count + 1) counts the
    // entry of the scan after the last one, so count whole scans have run.
    bool RunScans(int count) { return RunUntil("PLCact", count + 1); }

    bool InsertBreakpoint(std::uint32_t address, bool hardware);
    bool RemoveBreakpoint(std::uint32_t address, bool hardware);

    // Memory (the board is halted for the access and resumed if it ran).
    std::optional<std::vector<std::uint8_t>> ReadMemory(std::uint32_t address, std::size_t size);
    bool WriteMemory(std::uint32_t address, const std::vector<std::uint8_t>& bytes);
    // Several blocks, all in one halt.
    using MemoryBlock = std::pair<std::uint32_t, std::vector<std::uint8_t>>;
    bool WriteMemory(const std::vector<MemoryBlock>& blocks);
    std::optional<std::uint32_t> ReadWord32(std::uint32_t address);

    // Symbols of the ELF file.
    std::optional<ElfSymbol> Symbol(const std::string& name) const;

    // Elements of a device array by name and index, checked against the
    // symbol's size: 8-bit (X, Y, M, S, T_out ...) and 16-bit (D, SD, T_Nonce ...).
    std::optional<std::uint8_t> Byte(const std::string& name, std::uint32_t index = 0);
    bool SetByte(const std::string& name, std::uint32_t index, std::uint8_t value);
    std::optional<std::uint16_t> Word(const std::string& name, std::uint32_t index = 0);
    bool SetWord(const std::string& name, std::uint32_t index, std::uint16_t value);
    std::optional<std::uint32_t> Word32(const std::string& name, std::uint32_t index = 0);

    // One GDB remote packet exchange (for what the helpers above don't cover):
    // sends the packet and returns the reply; nothing on a time-out.
    std::optional<std::string> Request(const std::string& packet);

  private:
    bool Fail(const std::string& text);
    // A reply the stub sent on its own (a stop, a File-I/O request): false
    // for anything else.
    bool TakeStop(const std::string& reply);
    std::string Refused() const;
    std::optional<std::string> MonitorReply();
    bool SendRaw(const std::string& bytes);
    bool SendPacket(const std::string& data);
    std::optional<std::string> ReceivePacket(std::chrono::milliseconds timeout);
    std::optional<std::uint32_t> ElementAddress(const std::string& name, std::uint32_t index,
                                                std::uint32_t width);
    // Halts for a memory access; the bool says whether to resume afterwards.
    std::optional<bool> Pause();
    bool Resume(bool wasRunning);

    Options options_;
    std::string error_;
    std::string serialDevice_;
    std::string logPath_;
    std::string folder_;  // the sockets and the log
    std::map<std::string, ElfSymbol> symbols_;
    int pid_ = -1;
    int socket_ = -1;  // the GDB stub
    int monitor_ = -1;
    int serial_ = -1;
    int serialHolder_ = -1;
    bool running_ = false;
    std::optional<std::string> hostRequest_;
    std::string inbox_;  // bytes received but not yet taken
    std::string monitorInbox_;
};

}  // namespace vx::controller
