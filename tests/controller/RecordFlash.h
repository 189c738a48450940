// A flash of 8 KB holding a board record of the run-time, for the tests of
// what the controller makes of a flash.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace vx::controller {

inline void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The record at 0x130, the image 4 KB long; the case may then spoil it.
inline std::vector<std::uint8_t> RecordFlash(
    const std::function<void(std::vector<std::uint8_t>&)>& spoil = {}) {
    std::vector<std::uint8_t> flash(8192, 0xFF);
    const std::size_t r = 0x130;
    std::memcpy(flash.data() + r, "vxTorvin board 1", 16);
    Put32(flash, r + 16, 1);           // layout
    Put32(flash, r + 20, 0x08001000);  // image end
    Put32(flash, r + 24, 0x08000800);  // model
    Put32(flash, r + 28, 0x08000900);  // parameter table
    Put32(flash, r + 32, 0x20008000);  // panel
    const std::uint32_t devices[8] = {0x20000000, 0x20000200, 0x20000400, 0x20002B10,
                                      0x20002C00, 0x20002E00, 0x20003000, 0x20007F00};
    const std::uint16_t sizes[10] = {378, 378, 10000, 200, 400, 200, 10000, 80, 4, 20};
    for (int i = 0; i < 8; ++i)
        Put32(flash, r + 36 + 4 * static_cast<std::size_t>(i), devices[i]);
    for (int i = 0; i < 10; ++i)
        Put16(flash, r + 68 + 2 * static_cast<std::size_t>(i), sizes[i]);
    flash[0x800] = 7;  // KZ6-48MR
    flash[0x801] = 2;  // V3.0
    Put16(flash, 0x802, 48);
    Put16(flash, 0x804, 40);
    Put16(flash, 0x904, 127);  // station
    if (spoil) spoil(flash);
    return flash;
}

}  // namespace vx::controller
