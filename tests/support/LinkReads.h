// Reads and writes over the tool's Modbus link as its pollers and commands
// make them, for the tests against an emulated board: a read the controller
// leaves unanswered (its answer can come later than the link waits when the
// machine is busy) is asked again after a while, until the wait is over.
#pragma once

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "outside/ModbusLink.h"

namespace vx::test {

template <class T>
std::optional<std::vector<T>> Read(ModbusLink& link, int start, int count, int code,
                                   std::chrono::milliseconds wait) {
    std::vector<T> values(static_cast<std::size_t>(count));
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < deadline) {
        if constexpr (sizeof(T) == 1) {
            link.ReadBits(start, count, code);
        } else {
            link.ReadWords(start, count, code);
        }
        const auto askAgain =
            std::min(deadline, std::chrono::steady_clock::now() + std::chrono::seconds(1));
        while (std::chrono::steady_clock::now() < askAgain) {
            bool taken = false;
            if constexpr (sizeof(T) == 1) {
                taken = link.RetakeBits(values.data(), count);
            } else {
                taken = link.RetakeWords(values.data(), count);
            }
            if (taken) return values;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return std::nullopt;
}

inline std::optional<std::vector<std::uint8_t>> ReadBits(
    ModbusLink& link, int start, int count, int code,
    std::chrono::milliseconds wait = std::chrono::seconds(15)) {
    return Read<std::uint8_t>(link, start, count, code, wait);
}

inline std::optional<std::vector<std::uint16_t>> ReadWords(
    ModbusLink& link, int start, int count, int code,
    std::chrono::milliseconds wait = std::chrono::seconds(15)) {
    return Read<std::uint16_t>(link, start, count, code, wait);
}

// Writes as a user's command does, asked again while the board (late on a
// busy machine) leaves a write unanswered; a write that sets a value may go
// twice.
template <class Write>
bool Written(Write write, std::chrono::seconds wait = std::chrono::seconds(30)) {
    for (const auto deadline = std::chrono::steady_clock::now() + wait;
         std::chrono::steady_clock::now() < deadline;) {
        if (write()) return true;
    }
    return false;
}

}  // namespace vx::test
