// The run-time's Modbus slave on the emulated board's line, whose bytes the
// emulator hands over at times long apart: a request split by pauses under
// the line's silence is still one request, bytes a master gave up on do not
// spoil the request after them, and a function the slave does not know is
// answered with its last byte, even with another request right behind it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "controller/QemuBoard.h"
#include "runtime/KitImage.h"
#include "runtime/ModbusFrames.h"
#include "runtime/ModbusLine.h"
#include "support/TempFolder.h"

namespace vx::test {
namespace {

using controller::QemuBoard;
using std::chrono::milliseconds;

// Station 3, 115200 baud, "N 8 2".
constexpr const char* kSysIni =
    "2300,2300,3,4,100,0,9,2,0,0,0,5,0,0,1,0,100,100,101,102,103,200,201,0,0,0,0,0,0,1303,600,1355";

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes Part(const Bytes& b, std::size_t from, std::size_t to) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from),
                 b.begin() + static_cast<std::ptrdiff_t>(to));
}

TEST(EmulatedLine, RequestsInPiecesAndUnknownFunctionsAreAnsweredOnce) {
    if (!QemuBoard::Available()) GTEST_SKIP() << "qemu-system-arm is not installed";
    if (!KitAvailable()) GTEST_SKIP() << "the GNU ARM tool chain or the run-time kit is missing";
    TempFolder folder;
    const KitImage image = BuildKitImage(folder.Path(), ProgramSource(kSysIni, "  D[5] = 7;"));
    ASSERT_TRUE(image.ok) << image.log;
    QemuBoard board;
    QemuBoard::Options options;
    options.serialPty = true;
    ASSERT_TRUE(board.Start(image.image, options)) << board.Error();
    Line line(board.SerialDevice());
    ASSERT_TRUE(line.Ok());
    ASSERT_TRUE(board.Continue());
    const Bytes read = Request(3, 3, 5, 1);
    const Bytes answer = WithCrc({3, 3, 2, 0, 7});
    // qemu notices the far end of its pseudo-terminal within a second.
    ASSERT_EQ(line.Exchange(read, answer.size(), std::chrono::seconds(30)), answer);

    const Bytes serverId = WithCrc({3, 0x11});
    const Bytes identification = WithCrc({3, 0x2B, 0x0E, 1, 0});
    const Bytes refused = WithCrc({3, 0x91, 1});
    const Bytes refusedIdentification = WithCrc({3, 0xAB, 1});
    struct Case {
        const char* name;
        std::vector<Bytes> pieces;
        Bytes answers;
    };
    const Case cases[] = {
        {"a read in three pieces", {Part(read, 0, 2), Part(read, 2, 5), Part(read, 5, 8)}, answer},
        {"half a read a master gave up on, then the read in pieces",
         {Part(read, 0, 4), Part(read, 0, 3), Part(read, 3, 8)},
         answer},
        {"report server ID with a read right behind it",
         {Join({serverId, read})},
         Join({refused, answer})},
        {"read device identification in pieces",
         {Part(identification, 0, 3), Part(identification, 3, 7)},
         refusedIdentification},
    };
    // Pauses far longer than the product's silence of 3.5 characters, far
    // shorter than the emulated line's.
    const milliseconds pause{40};
    // After each case a read of another register: its answer comes next
    // and alone, so no request was answered twice.
    const Bytes next = Request(3, 3, 4, 1);
    const Bytes nextAnswer = WithCrc({3, 3, 2, 0, 0});
    for (const Case& c : cases) {
        EXPECT_EQ(line.InPieces(c.pieces, pause, c.answers.size()), c.answers) << c.name;
        EXPECT_EQ(line.InPieces({next}, pause, nextAnswer.size()), nextAnswer) << c.name;
    }
}

}  // namespace
}  // namespace vx::test
