// The virtual controller's logic without a board: the watch on the link for
// the boot loader's call, Modbus TCP in front of the serial program, the
// headless commands, the state lines, the board record of an image, the
// flash file and its lock.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "controller/BoardRecord.h"
#include "controller/BootChip.h"
#include "controller/ControllerStatus.h"
#include "controller/FlashStore.h"
#include "controller/HeadlessCommands.h"
#include "controller/InstanceLock.h"
#include "controller/LinkWatch.h"
#include "controller/ModbusBridge.h"
#include "controller/RecordFlash.h"
#include "outside/ModbusFrame.h"
#include "platform/FileIo.h"
#include "support/TempFolder.h"

namespace vx::controller {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = LinkWatch::Clock;
using std::chrono::milliseconds;

// ---- the link's watch ------------------------------------------------------------

struct Arrival {
    // Milliseconds after the case's start at which this arrival happens.
    int atMs;
    Bytes bytes;  // empty: time passes only
};

// `forwarded` is what every step passed on, joined together. `bootLoader` is true if any step
// called the boot loader.
struct WatchCase {
    const char* name;
    std::vector<Arrival> arrivals;
    Bytes forwarded;
    bool bootLoader;
};

TEST(LinkWatch, ALone0x7FOnAQuietLineCallsTheBootLoaderAndFramesGoToTheProgram) {
    const Bytes frame127 = {0x7F, 0x03, 0x00, 0x00, 0x00, 0x01};
    // Every case is built from multiples of q, so the table holds whatever length the quiet has.
    const int q = static_cast<int>(LinkWatch::kQuiet.count());  // the quiet, in ms
    // A gap of exactly q counts as quiet and q - 1 does not. For example, with 0x01 at 0 and 0x7F
    // at q, the 0x7F is held. At 2q nothing more has come, so it is a call, and only 0x01 is
    // forwarded.
    const WatchCase cases[] = {
        {"a lone 0x7F, then quiet", {{0, {0x7F}}, {q, {}}}, {}, true},
        {"not yet quiet long enough", {{0, {0x7F}}, {q - 1, {}}}, {}, false},
        {"a frame to station 127 in one read", {{0, frame127}, {2 * q, {}}}, frame127, false},
        {"station 127's frame in two reads",
         {{0, {0x7F}}, {q - 1, {0x03, 0x00}}, {2 * q, {}}},
         {0x7F, 0x03, 0x00},
         false},
        {"a 0x7F right after other bytes is theirs",
         {{0, {0x01, 0x03}}, {q - 1, {0x7F}}, {3 * q, {}}},
         {0x01, 0x03, 0x7F},
         false},
        {"after a quiet gap it is a call", {{0, {0x01}}, {q, {0x7F}}, {2 * q, {}}}, {0x01}, true},
        {"two bytes are no call", {{0, {0x7F, 0x7F}}, {2 * q, {}}}, {0x7F, 0x7F}, false},
    };
    for (const WatchCase& c : cases) {
        // A fresh watch for each case, so no held byte or timing carries over.
        LinkWatch watch;
        const auto start = Clock::now();
        Bytes forwarded;
        bool bootLoader = false;
        for (const Arrival& a : c.arrivals) {
            const auto at = start + milliseconds(a.atMs);
            // An empty arrival is a Tick: only time moves on, which lets a held byte come due.
            const LinkWatch::Step step =
                a.bytes.empty() ? watch.Tick(at) : watch.Bytes(a.bytes.data(), a.bytes.size(), at);
            forwarded.insert(forwarded.end(), step.forward.begin(), step.forward.end());
            // Once any step has called the boot loader, the case counts as a call.
            bootLoader = bootLoader || step.bootLoader;
        }
        EXPECT_EQ(forwarded, c.forwarded) << c.name;
        EXPECT_EQ(bootLoader, c.bootLoader) << c.name;
    }
}

TEST(LinkWatch, TheHeldByteIsDueAfterTheQuietAndANewHostStartsQuiet) {
    LinkWatch watch;
    const auto start = Clock::now();
    const std::uint8_t sync = 0x7F, one = 0x01;
    EXPECT_FALSE(watch.Due());
    watch.Bytes(&one, 1, start);
    // This 0x7F comes 1 ms after another byte, so it belongs to that byte's frame and nothing is
    // held.
    watch.Bytes(&sync, 1, start + milliseconds(1));
    EXPECT_FALSE(watch.Due()) << "the line was not quiet";
    // After Reset the line counts as quiet, the way a newly opened host would find it, so the next
    // lone 0x7F is held at once.
    watch.Reset();
    watch.Bytes(&sync, 1, start + milliseconds(2));
    ASSERT_TRUE(watch.Due());
    // The held byte is due exactly one quiet after it came: at start + 2 ms + kQuiet.
    EXPECT_EQ(*watch.Due(), start + milliseconds(2) + LinkWatch::kQuiet);
}

// ---- Modbus TCP ----------------------------------------------------------------------

TEST(ModbusBridge, RequestsAreTakenWholeAndAnsweredUnderTheClientsHeader) {
    // Read D5 (function 3), transaction 0x1234, unit 9; half of a second one.
    Bytes inbox = {0x12, 0x34, 0, 0, 0, 6, 9, 3, 0, 5, 0, 1, 0x00, 0x01, 0};
    // The inbox holds a whole request of 12 bytes (length 6 = the unit plus a 5-byte PDU) and the
    // first 3 bytes of another.
    TcpRequest request;
    // 1 means one request was taken. Its bytes are removed from the inbox, leaving the 3 bytes of
    // the next one.
    ASSERT_EQ(TakeTcpRequest(inbox, request), 1);
    EXPECT_EQ(request.transaction, 0x1234);
    EXPECT_EQ(request.unit, 9);
    EXPECT_EQ(request.pdu, (Bytes{3, 0, 5, 0, 1}));
    EXPECT_EQ(inbox.size(), 3u);
    EXPECT_EQ(TakeTcpRequest(inbox, request), 0) << "not complete";

    // The program's own station on the line, whatever unit the client asked.
    EXPECT_EQ(RtuRequest(3, request), modbus::Frame(modbus::Transport::Rtu, 3, 0, request.pdu));
    // Station 3, function 3, a byte count of 2 and the value 42: 5 bytes plus the 2-byte CRC make
    // 7.
    Bytes answer = modbus::Frame(modbus::Transport::Rtu, 3, 0, {3, 2, 0, 42});
    // Two bytes are too few to know the answer's length, so the result is 0.
    EXPECT_EQ(RtuAnswerLength(Bytes(answer.begin(), answer.begin() + 2)), 0);
    EXPECT_EQ(RtuAnswerLength(answer), 7);
    // The CRC is dropped. The client's transaction and unit 9 are put back, and the length becomes
    // 5: the unit plus the 4-byte PDU.
    EXPECT_EQ(TcpAnswer(request, answer), (Bytes{0x12, 0x34, 0, 0, 0, 5, 9, 3, 2, 0, 42}));

    // No answer, or a damaged one: the gateway's "no answer from the target".
    const Bytes failed = {0x12, 0x34, 0, 0, 0, 3, 9, 0x83, 0x0B};
    EXPECT_EQ(TcpAnswer(request, std::nullopt), failed);
    // Flipping one bit of the CRC damages the frame, which must give the same answer as no answer
    // at all.
    answer.back() ^= 1;
    EXPECT_EQ(TcpAnswer(request, answer), failed);

    // -1 means the inbox cannot hold a request. The protocol field is not 0, the length 1 leaves
    // no PDU, and the length 0x0100 (256) is more than a Modbus PDU can fill.
    for (Bytes garbage : {Bytes{0, 1, 0, 1, 0, 6, 1, 3, 0, 0, 0, 1},  // protocol 1
                          Bytes{0, 1, 0, 0, 0, 1, 1},                 // no PDU
                          Bytes{0, 1, 0, 0, 1, 0, 1}})                // longer than a PDU can be
        EXPECT_EQ(TakeTcpRequest(garbage, request), -1);
}

// ---- the headless commands --------------------------------------------------------

class FakeController : public ControllerCommands {
  public:
    ControllerStatus Status() override { return status; }
    std::optional<std::string> SetInput(int index, bool on) override {
        // The index arrives as the number is written, not as its octal value: X17 arrives as 17,
        // so X20 arrives as 20 and is refused here.
        if (index > 17) return std::string("X" + std::to_string(index) + " is not an input");
        inputs[index] = on;
        return std::nullopt;
    }
    std::optional<std::string> Read(BoardDevice device, int index, int& value) override {
        if (!running) return std::string("no program runs");
        // Values that make the table's answers predictable: D5 reads -5, Y1 reads 1 and T246 reads
        // 0.
        value = device == BoardDevice::D ? -index : index % 2;
        read = {device, index};
        return std::nullopt;
    }
    ControllerStatus SetRunSwitch(bool run) override {
        status.state = run ? ControllerState::Run : ControllerState::Stop;
        return status;
    }
    std::optional<std::string> Step() override {
        // A single scan is only allowed in Stop, so the table's first "scan" fails and the one
        // after "stop" counts.
        if (status.state != ControllerState::Stop) return std::string("the controller is in RUN");
        ++steps;
        return std::nullopt;
    }

    ControllerStatus status;
    bool running = true;
    std::map<int, bool> inputs;
    // An index of -1 marks that no read has happened yet.
    std::pair<BoardDevice, int> read{BoardDevice::X, -1};
    int steps = 0;
};

// The table runs in order against one controller, so the run switch carries from line to line.
TEST(HeadlessCommands, EveryCommandIsAnsweredWithOneLine) {
    FakeController c;
    c.status.state = ControllerState::Run;
    const std::pair<const char*, const char*> table[] = {
        {"X17 1", "X17 1"},
        {"x3 0", "X3 0"},
        {"X20 1", "error: X20 is not an input"},
        {"X8 1", "error: X takes octal numbers: X8"},
        {"X1 2", "error: an input takes 1 or 0: X1 1"},
        {"X1", "error: an input takes 1 or 0: X1 1"},
        {"get Y1", "Y1 1"},
        {"get D5", "D5 -5"},
        {"get  t246 ", "T246 0"},
        {"get Y9", "error: Y takes octal numbers: Y9"},
        {"get Q1", "error: no device Q1 (X, Y, M, S, T, C or D)"},
        {"get", "error: get takes one device: get Y1"},
        {"state", "state run"},
        {"scan", "error: the controller is in RUN"},
        {"stop", "state stop"},
        {"scan", "scan"},
        {"run", "state run"},
        {"", "error: no command"},
        {"jump",
         "error: unknown command \"jump\" (X<n> 1|0, get <device>, state, stop, run, scan)"},
    };
    // Each command gets exactly one line back, and errors start with "error: ".
    for (const auto& [line, answer] : table)
        EXPECT_EQ(HeadlessAnswer(line, c), answer) << line;
    // The inputs map only holds what a valid command set: X17 on and X3 off. The refused X20, X8
    // and X1 lines left nothing.
    EXPECT_TRUE(c.inputs[17]);
    EXPECT_FALSE(c.inputs[3]);
    // Only the "scan" given in Stop counted.
    EXPECT_EQ(c.steps, 1);
    // With no program running, the fake's Read fails, and the answer puts the device name in front
    // of the fake's message.
    c.running = false;
    EXPECT_EQ(HeadlessAnswer("get M8000", c), "error: M8000: no program runs");
}

TEST(ControllerStatus, StateLinesSayWhyItStopped) {
    // Builds a Stopped status. What `first`, `second` and `detail` mean depends on the cause.
    auto stopped = [](StopCause cause, std::uint32_t a = 0, std::uint32_t b = 0,
                      std::string detail = {}) {
        ControllerStatus s;
        s.state = ControllerState::Stopped;
        s.cause = cause;
        s.first = a;
        s.second = b;
        s.detail = std::move(detail);
        return s;
    };
    ControllerStatus boot;
    boot.state = ControllerState::BootLoader;
    // For EmulatorEnded only the detail's last line is shown, without its trailing newline. For
    // Fault, a first value of 3 reads as HardFault, and the second is the address in eight hex
    // digits.
    const std::pair<ControllerStatus, const char*> table[] = {
        {ControllerStatus{}, "state empty"},
        {boot, "state boot loader"},
        {stopped(StopCause::BrokenOff, 2048, 6604),
         "state stopped: the download was broken off: 2048 of 6604 bytes of the program were "
         "written"},
        {stopped(StopCause::Fault, 3, 0x08000F12),
         "state stopped: the program faulted (HardFault at 0x08000F12)"},
        {stopped(StopCause::EmulatorEnded, 0, 0, "first line\nqemu: terminating on signal 9\n"),
         "state stopped: the emulator ended: qemu: terminating on signal 9"},
        {stopped(StopCause::NoEmulator), "state stopped: qemu-system-arm is not installed"},
        {stopped(StopCause::HostRequest, 0, 0, "lseek"),
         "state stopped: the program asked the computer for a file or its console (lseek, "
         "refused)"},
    };
    for (const auto& [status, line] : table)
        EXPECT_EQ(StatusLine(status), line);
    // With true, StateText gives the Chinese wording of the same state.
    EXPECT_EQ(StateText(stopped(StopCause::NoScans), true),
              "已停止：程序不再扫描（超过 1 秒没有完成一次扫描）");
}

// ---- the board record ---------------------------------------------------------------

TEST(BoardRecord, FoundByItsMarkAndCheckedPartByPart) {
    // RecordFlash builds a flash holding a record. The record is found by its mark 0x130 bytes
    // past the flash's base.
    const auto record = FindBoardRecord(RecordFlash(), 0x08000000);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->address, 0x08000130u);
    EXPECT_EQ(record->ImageSize(0x08000000), 0x1000u);
    EXPECT_EQ(record->inputs, 48);
    EXPECT_EQ(record->outputs, 40);
    EXPECT_EQ(record->station, 127);
    EXPECT_EQ(ModelName(record->series, record->version), "KZ6-48MR V3.0");
    EXPECT_EQ(record->Address(BoardDevice::D, 5), 0x2000300Au);
    // One byte for each Y, at the index as written: Y377 is at 0x20000200 + 377. Y378 and M-1 give
    // no address.
    EXPECT_EQ(record->Address(BoardDevice::Y, 377), 0x20000200u + 377);
    EXPECT_FALSE(record->Address(BoardDevice::Y, 378));
    EXPECT_FALSE(record->Address(BoardDevice::M, -1));

    // Each entry spoils one field, at its offset from the record's start at 0x130. Any one of them
    // alone must make the record be refused. The model at 0x08001000 sits just at the image's end
    // (0x08000000 + 0x1000), so the end itself counts as outside.
    const std::pair<const char*, std::function<void(Bytes&)>> spoilt[] = {
        {"another layout", [](Bytes& f) { Put32(f, 0x130 + 16, 2); }},
        {"an image end past the flash", [](Bytes& f) { Put32(f, 0x130 + 20, 0x08002001); }},
        {"the model outside the image", [](Bytes& f) { Put32(f, 0x130 + 24, 0x08001000); }},
        {"the panel outside the RAM", [](Bytes& f) { Put32(f, 0x130 + 32, 0x08000000); }},
        {"D running past the RAM", [](Bytes& f) { Put32(f, 0x130 + 36 + 24, 0x2001FFF0); }},
        {"a display of other lines", [](Bytes& f) { Put16(f, 0x130 + 68 + 16, 5); }},
        {"no mark", [](Bytes& f) { f[0x130] = 'V'; }},
    };
    for (const auto& [name, spoil] : spoilt)
        EXPECT_FALSE(FindBoardRecord(RecordFlash(spoil), 0x08000000)) << name;
    // An unknown series still gets a name, made from its numbers.
    EXPECT_EQ(ModelName(42, 0), "series 42 version 0");
}

// ---- the flash ----------------------------------------------------------------------

TEST(BootChipFlash, AnImageProgrammedOrWrittenAfterItsEraseCountsAsWritten) {
    BootChip chip(ChipProfile::F10x());
    // A new chip holds no erase, so all of its bytes count as written.
    EXPECT_EQ(chip.FirstUnwritten(0, 4096), 4096u) << "what the chip held counts as written";
    ASSERT_TRUE(chip.Program(0, Bytes(3000, 0x5A)));
    EXPECT_EQ(chip.FirstUnwritten(0, 3000), 3000u);
    // Programming 3000 bytes erased two units. The second unit's bytes past 3000 were erased and
    // not written, so they count as unwritten.
    EXPECT_EQ(chip.FirstUnwritten(0, 4096), 3000u) << "the rest of the second page was erased";
    EXPECT_EQ(chip.UnitsErased(), 2);
    // Eleven bytes starting 10 before the end overrun the flash by one, so the whole image is
    // refused before anything is erased.
    EXPECT_FALSE(chip.Program(chip.Flash().size() - 10, Bytes(11, 1)));
    EXPECT_EQ(chip.UnitsErased(), 2) << "an image that does not fit changes nothing";
}

TEST(FlashStore, OneControllerPerFileWrittenWholeOnlyWhenChanged) {
    test::TempFolder folder;
    // The "/./" in this path must still name the same file as the plain path opened below.
    const std::string path = folder.Path() + "/./controller.flash";
    Bytes flash(1024, 0);
    FlashStore store;
    ASSERT_TRUE(store.Open(path, flash)) << store.Error();
    // With no file yet, Open fills the buffer as an erased flash, all 0xFF.
    EXPECT_EQ(flash, Bytes(1024, 0xFF)) << "a new flash is erased";
    ASSERT_TRUE(store.Save(flash));
    EXPECT_FALSE(FileExists(path)) << "an erased flash that never changed is not written";

    FlashStore second;
    Bytes other(1024);
    // The same file, named without "/./", is already held by `store`, so a second store is
    // refused.
    EXPECT_FALSE(second.Open(folder.Path() + "/controller.flash", other));
    EXPECT_EQ(second.Error(),
              "another vxController uses the flash file " + folder.Path() + "/controller.flash");

    flash[7] = 0x12;
    ASSERT_TRUE(store.Save(flash));
    // Once a byte has changed, Save writes the whole flash, all 1024 bytes.
    EXPECT_EQ(ReadWholeFile(path)->size(), 1024u);

    FlashStore wrongSize;
    Bytes small(512);
    ASSERT_TRUE(WriteFileAtomically(folder.Path() + "/small.flash", std::string(100, 'x')));
    // A file whose size is not the flash's size is refused, and the error gives both sizes.
    EXPECT_FALSE(wrongSize.Open(folder.Path() + "/small.flash", small));
    EXPECT_EQ(wrongSize.Error(), folder.Path() +
                                     "/small.flash is no controller flash: it holds 100 bytes, "
                                     "the flash 512");

    InstanceLock lock;
    EXPECT_TRUE(lock.Acquire("link", folder.Path() + "/tty"));
    InstanceLock again;
    // The lock is on the kind and the path together, with "/./" resolved: the same tty under
    // "link" is taken, while under "flash" it is free.
    EXPECT_FALSE(again.Acquire("link", folder.Path() + "/./tty"));
    EXPECT_TRUE(again.Acquire("flash", folder.Path() + "/tty")) << "each kind holds its own";
    lock.Release();
    // After Release, the kind and path can be taken again.
    EXPECT_TRUE(InstanceLock().Acquire("link", folder.Path() + "/tty"));
}

}  // namespace
}  // namespace vx::controller
