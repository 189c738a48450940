// The board record of a controller image: what an image built with this
// tool's run-time tells about itself (runtime/board.h), found by its mark in
// the flash: where the image ends, the model it was linked for, the
// controller's station, and where the panel and the devices lie in RAM.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vx::controller {

// The devices the record names, in its order.
enum class BoardDevice { X, Y, M, S, T, C, D, Display };
inline constexpr int kBoardDevices = 8;

struct BoardRecord {
    std::uint32_t address = 0;   // of the record, in flash
    std::uint32_t imageEnd = 0;  // the flash address after the image's last byte
    std::uint32_t panel = 0;
    std::uint32_t sysIni = 0;  // the parameter table, in flash or RAM
    std::array<std::uint32_t, kBoardDevices> devices{};
    std::array<std::uint16_t, kBoardDevices> sizes{};  // elements
    int displayLines = 0;
    int displayColumns = 0;
    // The model object linked in, and its I/O points.
    int series = 0;
    int version = 0;
    int inputs = 0;
    int outputs = 0;
    // The Modbus station of COM1 (the parameter table's third number), where
    // the table lies in flash; else it is read from the running board.
    std::optional<int> station;

    std::uint32_t ImageSize(std::uint32_t flashBase) const { return imageEnd - flashBase; }
    // The address of a device's element, nothing outside it (D is 16-bit).
    std::optional<std::uint32_t> Address(BoardDevice device, int index) const;
};

// The record in the flash (which starts at flashBase), checked: its layout,
// an image end inside the flash, the model and the table inside the image, the
// panel and devices inside the RAM. Nothing where none is found.
std::optional<BoardRecord> FindBoardRecord(const std::vector<std::uint8_t>& flash,
                                           std::uint32_t flashBase);

// The model's name as the tool writes it ("KZ6-48MR V3.0"); the series and
// version numbers where they name none.
std::string ModelName(int series, int version);

}  // namespace vx::controller
