// Whole writes on the controller's descriptors: a socket (qemu's monitor,
// stub and serial port, a Modbus TCP client) and the port's pseudo-terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vx::controller {

// Sends every byte on a socket, blocking or not (a full non-blocking one is
// waited for up to a second); false when the peer is gone or does not read.
bool SendAll(int fd, const void* bytes, std::size_t count);
inline bool SendAll(int fd, const std::vector<std::uint8_t>& bytes) {
    return SendAll(fd, bytes.data(), bytes.size());
}

// Writes what the descriptor takes of the bytes; what it does not take (no
// host reads the port) is lost, as on a line nobody listens to.
void WriteAvailable(int fd, const std::uint8_t* bytes, std::size_t count);

// Little-endian words in bytes.
inline std::uint16_t Le16(const std::uint8_t* b) {
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}
inline std::uint32_t Le32(const std::uint8_t* b) {
    return static_cast<std::uint32_t>(Le16(b)) | static_cast<std::uint32_t>(Le16(b + 2)) << 16;
}
inline std::vector<std::uint8_t> Le32Bytes(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

}  // namespace vx::controller
