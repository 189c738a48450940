/*
 * Finds and checks the run-time's board record in a controller's flash and turns model numbers
 * into names. FindBoardRecord walks the flash a word at a time and takes the first spot whose
 * mark, layout and every address pass its range checks. It reads the model bytes from the image,
 * and reads the station only where the parameter table lies in the flash. BoardRecord::Address
 * then maps a device element to its RAM address from the devices and sizes read there.
 */
#include "controller/BoardRecord.h"

#include <algorithm>
#include <cstring>

#include "build/SysParams.h"
#include "controller/FdIo.h"

#define RUNTIME_BOARD_HOST
extern "C" {
#include "board.h"
}

namespace vx::controller {
namespace {

constexpr std::uint32_t kRamBase = 0x20000000;
constexpr std::uint32_t kRamSize = 128 * 1024;  // the emulated board's, the larger of the two

// True only when all `bytes` from `address` lie in the emulated RAM; the sum is taken in 64 bits,
// so 0x2001FFFF with 2 bytes gives 0x20020001, past the end, instead of wrapping.
bool InRam(std::uint32_t address, std::uint64_t bytes) {
    return address >= kRamBase && address + bytes <= std::uint64_t{kRamBase} + kRamSize;
}

}  // namespace

std::optional<std::uint32_t> BoardRecord::Address(BoardDevice device, int index) const {
    const auto d = static_cast<std::size_t>(device);
    // Indices run from 0 to that device's size less one; D elements are two bytes apart, so index
    // 3 of a D block at 0x20001000 is 0x20001006.
    if (index < 0 || index >= sizes[d]) return std::nullopt;
    const std::uint32_t width = device == BoardDevice::D ? 2 : 1;
    return devices[d] + static_cast<std::uint32_t>(index) * width;
}

std::optional<BoardRecord> FindBoardRecord(const std::vector<std::uint8_t>& flash,
                                           std::uint32_t flashBase) {
    const char* mark = RUNTIME_BOARD_MARK;
    // Candidates are tried every four bytes, only while a whole record still fits; any failed
    // check moves on to the next offset.
    for (std::size_t at = 0; at + RUNTIME_BOARD_SIZE <= flash.size(); at += 4) {
        if (std::memcmp(flash.data() + at, mark, RUNTIME_BOARD_MARK_SIZE) != 0) continue;
        if (Le32(flash.data() + at + RUNTIME_BOARD_LAYOUT_AT) != RUNTIME_BOARD_LAYOUT) continue;
        BoardRecord r;
        r.address = flashBase + static_cast<std::uint32_t>(at);
        r.imageEnd = Le32(flash.data() + at + RUNTIME_BOARD_IMAGE_END_AT);
        const std::uint64_t flashEnd = std::uint64_t{flashBase} + flash.size();
        if (r.imageEnd <= r.address || r.imageEnd > flashEnd) continue;
        // The model object lies in the image; the parameter table there or,
        // copied at start, in RAM (a table of volatile words).
        const std::uint32_t model = Le32(flash.data() + at + RUNTIME_BOARD_MODEL_AT);
        r.sysIni = Le32(flash.data() + at + RUNTIME_BOARD_SYSINI_AT);
        // The table counts as in the image when its six bytes fall between flashBase and the image
        // end; otherwise it must lie in RAM, and the station is then left unset here.
        const bool tableInImage = r.sysIni >= flashBase && r.sysIni + 6u <= r.imageEnd;
        if (model < flashBase || model + 6u > r.imageEnd || (!tableInImage && !InRam(r.sysIni, 6)))
            continue;
        r.panel = Le32(flash.data() + at + RUNTIME_BOARD_PANEL_AT);
        if (!InRam(r.panel, RUNTIME_PANEL_INPUTS_AT + RUNTIME_PANEL_INPUTS)) continue;
        bool inside = true;
        for (int d = 0; d < kBoardDevices; ++d) {
            const auto i = static_cast<std::size_t>(d);
            r.devices[i] = Le32(flash.data() + at + RUNTIME_BOARD_X_AT + 4 * i);
            r.sizes[i] = Le16(flash.data() + at + RUNTIME_BOARD_SIZES_AT + 2 * i);
            const std::uint32_t width = d == static_cast<int>(BoardDevice::D) ? 2 : 1;
            inside = inside && InRam(r.devices[i], std::uint64_t{r.sizes[i]} * width);
        }
        r.displayLines = Le16(flash.data() + at + RUNTIME_BOARD_SIZES_AT + 2 * kBoardDevices);
        r.displayColumns = Le16(flash.data() + at + RUNTIME_BOARD_SIZES_AT + 2 * kBoardDevices + 2);
        // The display block must hold exactly lines times columns elements, e.g. 4 lines of 20
        // columns for a Display size of 80.
        if (!inside || r.displayLines * r.displayColumns !=
                           r.sizes[static_cast<std::size_t>(BoardDevice::Display)])
            continue;
        // The model object gives the series and version bytes, then the input and output counts as
        // little-endian words at offsets 2 and 4, each cut to 256.
        const std::size_t m = model - flashBase;
        r.series = flash[m];
        r.version = flash[m + 1];
        r.inputs = std::min<int>(Le16(flash.data() + m + 2), 256);
        r.outputs = std::min<int>(Le16(flash.data() + m + 4), 256);
        if (tableInImage) r.station = Le16(flash.data() + r.sysIni - flashBase + 4);
        return r;
    }
    return std::nullopt;
}

std::string ModelName(int series, int version) {
    const auto& names = PlcSeriesNames();
    const std::vector<std::string> versions = PlcVersionNames(series);
    // Numbers outside either list give a fallback such as "series 7 version 2" instead of indexing
    // the names.
    if (series < 0 || series >= static_cast<int>(names.size()) || version < 0 ||
        version >= static_cast<int>(versions.size()))
        return "series " + std::to_string(series) + " version " + std::to_string(version);
    return names[static_cast<std::size_t>(series)] + " " +
           versions[static_cast<std::size_t>(version)];
}

}  // namespace vx::controller
