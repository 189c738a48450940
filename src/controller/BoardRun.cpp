#include "controller/BoardRun.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "controller/FdIo.h"

#define RUNTIME_BOARD_HOST
extern "C" {
#include "board.h"
}

namespace vx::controller {

bool BoardRun::Fail(const std::string& text) {
    error_ = text;
    return false;
}

bool BoardRun::Begin(const std::string& emulator, const std::string& imagePath,
                     const BoardRecord& record, const std::vector<std::uint8_t>& inputs,
                     bool stopped) {
    End();
    error_.clear();
    record_ = record;
    steps_ = 0;
    station_ = record.station;
    QemuBoard::Options options;
    options.serialSocket = true;
    options.monitor = true;
    options.symbols = false;
    options.hostClock = true;
    options.program = emulator;
    if (!board_.Start(imagePath, options)) return Fail(board_.Error());
    // The whole panel, before the program's first instruction.
    std::vector<std::uint8_t> panel(RUNTIME_PANEL_INPUTS_AT + RUNTIME_PANEL_INPUTS, 0);
    auto put = [&panel](int at, std::uint32_t value) {
        const auto bytes = Le32Bytes(value);
        std::copy(bytes.begin(), bytes.end(), panel.begin() + at);
    };
    put(RUNTIME_PANEL_MARK_AT, RUNTIME_PANEL_MARK);
    put(RUNTIME_PANEL_CHECK_AT, ~RUNTIME_PANEL_MARK);
    put(RUNTIME_PANEL_STOP_AT, stopped ? 1 : 0);
    put(RUNTIME_PANEL_HOST_CLOCK_AT, 1);
    for (std::size_t i = 0; i < inputs.size() && i < RUNTIME_PANEL_INPUTS; ++i)
        panel[RUNTIME_PANEL_INPUTS_AT + i] = inputs[i] ? 1 : 0;
    if (!board_.WriteMemory(record.panel, panel) || !board_.Continue()) {
        const std::string why = board_.Error();
        board_.Stop();
        return Fail(why);
    }
    active_ = true;
    // A program that faults or asks for the computer at once, or never gets
    // that far, is the controller's to tell: it is running, and its panel
    // says the rest.
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
         std::chrono::steady_clock::now() < deadline;) {
        const auto panel = ReadPanel();
        if (!panel || panel->started || panel->fault != 0 || panel->hostRequest) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void BoardRun::End() {
    board_.Stop();
    active_ = false;
}

std::optional<PanelState> BoardRun::ReadPanel(int outputs) {
    if (!active_) return std::nullopt;
    outputs = std::clamp(outputs, 0, RUNTIME_PANEL_INPUTS);
    const auto bytes = board_.ReadLive(
        record_.panel + RUNTIME_PANEL_STEPS_DONE_AT,
        static_cast<std::size_t>(RUNTIME_PANEL_OUTPUTS_AT - RUNTIME_PANEL_STEPS_DONE_AT + outputs));
    if (!bytes) {
        Fail(board_.Error());
        return std::nullopt;
    }
    auto at = [&](int offset) {
        return Le32(bytes->data() + (offset - RUNTIME_PANEL_STEPS_DONE_AT));
    };
    PanelState s;
    s.stepsDone = at(RUNTIME_PANEL_STEPS_DONE_AT);
    s.scans = at(RUNTIME_PANEL_SCANS_AT);
    s.ticks = at(RUNTIME_PANEL_TICKS_AT);
    s.milliseconds = at(RUNTIME_PANEL_CLOCK_AT);
    s.fault = at(RUNTIME_PANEL_FAULT_AT);
    s.faultPc = at(RUNTIME_PANEL_FAULT_PC_AT);
    s.started = at(RUNTIME_PANEL_STARTED_AT) != 0;
    s.hostRequest = board_.HostRequest();
    s.outputs.assign(bytes->begin() + (RUNTIME_PANEL_OUTPUTS_AT - RUNTIME_PANEL_STEPS_DONE_AT),
                     bytes->end());
    return s;
}

std::optional<std::vector<std::uint8_t>> BoardRun::ReadDevice(BoardDevice device, int first,
                                                              int count) {
    if (!active_ || count <= 0) return std::nullopt;
    const auto from = record_.Address(device, first);
    const auto last = record_.Address(device, first + count - 1);
    if (!from || !last) return std::nullopt;
    const std::size_t width = device == BoardDevice::D ? 2 : 1;
    auto bytes = board_.ReadLive(*from, static_cast<std::size_t>(count) * width);
    if (!bytes) Fail(board_.Error());
    return bytes;
}

bool BoardRun::WriteSwitch(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
    if (!active_) return Fail("no program runs");
    // The board is held for the write; the panel says so, so that the
    // program takes the wall clock again before its next scan.
    if (!board_.WriteMemory(
            {{address, bytes}, {record_.panel + RUNTIME_PANEL_HELD_AT, Le32Bytes(1)}}))
        return Fail(board_.Error());
    return true;
}

bool BoardRun::WritePanelWord(int offset, std::uint32_t value) {
    return WriteSwitch(record_.panel + static_cast<std::uint32_t>(offset), Le32Bytes(value));
}

std::optional<int> BoardRun::Station() {
    if (!station_ && active_) {
        // The table in RAM holds its values once the start-up has copied
        // them; the program is running by the time a request comes.
        const auto bytes = board_.ReadLive(record_.sysIni + 4, 2);
        if (bytes) station_ = (*bytes)[0] | (*bytes)[1] << 8;
    }
    return station_;
}

bool BoardRun::SetInput(int index, bool on) {
    if (!active_) return Fail("no program runs");
    if (index < 0 || index >= RUNTIME_PANEL_INPUTS) return Fail("no such input");
    const std::uint32_t at =
        record_.panel + RUNTIME_PANEL_INPUTS_AT + static_cast<std::uint32_t>(index);
    if (!board_.WriteMemory(at, {static_cast<std::uint8_t>(on ? 1 : 0)}))
        return Fail(board_.Error());
    return true;
}

bool BoardRun::SetStop(bool stopped) {
    return WritePanelWord(RUNTIME_PANEL_STOP_AT, stopped ? 1 : 0);
}

std::optional<std::uint32_t> BoardRun::Step() {
    const auto panel = ReadPanel();
    if (!panel) return std::nullopt;
    // Asked for on top of what has run: a step the program had not yet taken
    // is not asked for twice.
    steps_ = panel->stepsDone + 1;
    if (!WritePanelWord(RUNTIME_PANEL_STEPS_AT, steps_)) return std::nullopt;
    return steps_;
}

}  // namespace vx::controller
