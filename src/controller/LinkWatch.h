// The watch on COM1 of a controller whose program answers Modbus on the same
// line as the chip's boot loader: which bytes the host sends go to the
// program, and when it calls the boot loader.
//
// A real KZ6 enters its boot loader when the host's adapter pulls the reset
// with BOOT0 high; a pseudo-terminal has no such lines. The boot loader's
// host sends one 0x7F and waits for the answer; a Modbus master sends whole
// frames, of which no one is a single byte. So a 0x7F that comes alone, on a
// line that has been quiet, and is followed by nothing for a while, is the
// call; a 0x7F that more bytes follow (a frame to station 127) goes to the
// program with them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vx::controller {

class LinkWatch {
  public:
    using Clock = std::chrono::steady_clock;

    // The quiet before and after a lone 0x7F. A Modbus master writes a
    // frame at once (on a real line its bytes come at most 1.5 characters
    // apart); the boot loader's host waits far longer for its answer.
    static constexpr std::chrono::milliseconds kQuiet{5};

    struct Step {
        std::vector<std::uint8_t> forward;  // for the program, in order
        bool bootLoader = false;            // the host called the boot loader
    };

    // Bytes from the host, as one read brought them.
    Step Bytes(const std::uint8_t* bytes, std::size_t count, Clock::time_point now);
    // Time passing: the call is known once the quiet after the 0x7F is over.
    Step Tick(Clock::time_point now);
    // When Tick has something to decide; nothing while no 0x7F is held.
    std::optional<Clock::time_point> Due() const;
    // A host opened the port anew: the line counts as quiet.
    void Reset();

  private:
    std::optional<Clock::time_point> last_;  // the last byte from the host
    std::optional<Clock::time_point> held_;  // a lone 0x7F held since
};

}  // namespace vx::controller
