// The emulated line's framing compiled for the host: every request is
// served as soon as its last byte is in (a function of known length by its
// length, any other by its CRC), however its bytes were split and whatever
// came before or follows it at once; the silence only throws away what is
// left.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/ModbusFrames.h"

extern "C" {
#include "modbus.h"
}

namespace vx::test {
namespace {

// The emulated board's silence.
constexpr unsigned kSilence = 200;

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes Head(const Bytes& b, std::size_t n) {
    return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
}

Bytes Tail(const Bytes& b, std::size_t from) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.end());
}

// Bytes as they reach the run-time, at a time of its clock.
struct Piece {
    unsigned at;
    Bytes bytes;
};

// The frames served while the pieces come in, the hunt asked after each
// piece as the scan loop asks it after every wake; then whether anything is
// served or kept once the silence has passed after the last piece.
struct Hunted {
    std::vector<Bytes> frames;
    std::vector<Bytes> afterSilence;
    unsigned left = 0;
};

Hunted Hunt(const std::vector<Piece>& pieces) {
    ModbusReceiver r{};
    ModbusReceiverClear(&r);
    Hunted h;
    auto take = [&r](unsigned now, std::vector<Bytes>& into) {
        for (unsigned n; (n = ModbusFrameHunt(&r, now, kSilence)) != 0;) {
            into.emplace_back(r.frame, r.frame + n);
            ModbusReceiverTake(&r, n);
        }
    };
    for (const Piece& p : pieces) {
        for (std::uint8_t b : p.bytes)
            ModbusReceiveByte(&r, b, 0, p.at, kSilence);
        take(p.at, h.frames);
    }
    take(pieces.back().at + kSilence, h.afterSilence);
    h.left = r.size;
    return h;
}

TEST(ModbusHunt, EveryRequestIsServedWithItsLastByte) {
    const Bytes read = Request(1, 3, 0, 1);
    const Bytes serverId = WithCrc({1, 0x11});
    const Bytes identification = WithCrc({1, 0x2B, 0x0E, 1, 0});
    const Bytes unassigned = WithCrc({1, 0x64, 9, 8, 7, 6, 5});
    const Bytes write = WriteRegisters(1, 4, {41, 42});
    // A function whose first four bytes check by chance: its answer is
    // exception 01 whatever its length, so it is served at the first check
    // and what follows is thrown away at the silence.
    const Bytes chance = Join({WithCrc({1, 0x64}), {1, 3, 0, 0}});
    Bytes damaged = serverId;
    damaged[3] ^= 1;
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        std::vector<Bytes> frames;
    };
    const Case cases[] = {
        {"report server ID", {{10, serverId}}, {serverId}},
        {"read device identification", {{10, identification}}, {identification}},
        {"an unassigned function", {{10, unassigned}}, {unassigned}},
        {"an unknown function, a read at once after it",
         {{10, Join({serverId, read})}},
         {serverId, read}},
        {"a read, an unknown function at once after it",
         {{10, Join({read, identification})}},
         {read, identification}},
        {"two unknown functions at once",
         {{10, Join({serverId, unassigned})}},
         {serverId, unassigned}},
        {"a stray byte before an unknown function", {{10, Join({{0x00}, serverId})}}, {serverId}},
        {"half a read a master gave up on, then an unknown function",
         {{10, Head(read, 5)}, {60, identification}},
         {identification}},
        {"a read in pieces, pauses under the silence",
         {{10, Head(read, 2)}, {150, {read[2], read[3], read[4]}}, {340, Tail(read, 5)}},
         {read}},
        {"an unknown function in pieces",
         {{10, Head(unassigned, 3)}, {190, Tail(unassigned, 3)}},
         {unassigned}},
        {"a write in pieces, its length told by its byte count",
         {{10, Head(write, 6)}, {100, {write[6]}}, {200, Tail(write, 7)}},
         {write}},
        {"half a read a master gave up on, then the read in pieces",
         {{10, Head(read, 4)}, {20, Head(read, 3)}, {120, Tail(read, 3)}},
         {read}},
        {"a first check by chance", {{10, chance}}, {Head(chance, 4)}},
        {"a damaged unknown function", {{10, damaged}}, {}},
        {"an unknown function still coming in", {{10, Head(unassigned, 5)}}, {}},
    };
    for (const Case& c : cases) {
        const Hunted h = Hunt(c.pieces);
        EXPECT_EQ(h.frames, c.frames) << c.name;
        EXPECT_TRUE(h.afterSilence.empty()) << c.name;
        EXPECT_EQ(h.left, 0u) << c.name << ": the silence throws away what is left";
    }
}

// A pause as long as the silence ends what came before it: its bytes are
// no frame however the rest fits.
TEST(ModbusHunt, APauseAsLongAsTheSilenceSplitsARequest) {
    const Bytes serverId = WithCrc({1, 0x11});
    const Bytes read = Request(1, 3, 0, 1);
    for (const Bytes& frame : {serverId, read}) {
        const Hunted h = Hunt({{10, Head(frame, 2)}, {10 + kSilence, Tail(frame, 2)}});
        EXPECT_TRUE(h.frames.empty()) << frame.size();
        EXPECT_TRUE(h.afterSilence.empty()) << frame.size();
    }
}

}  // namespace
}  // namespace vx::test
