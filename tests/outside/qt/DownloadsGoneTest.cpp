// The download window when the serial device is pulled during the transfer:
// it ends at once with its last line saying so, the box names the device and
// what the flash holds, and a device plugged back in hears nothing.
#include <gtest/gtest.h>
#include <poll.h>

#include <QApplication>

#include "outside/qt/Downloads.h"
#include "support/MessageRecorder.h"
#include "support/PulledChip.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace vx {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(DownloadsWindow, APulledDeviceEndsTheDownloadAndIsTold) {
    test::MessageRecorder messages;
    test::TempFolder dir;
    const Bytes image = test::PulledChipImage(600);
    {
        test::PulledChip chip(dir / "ttyUSB0", {0x31, 0xCE}, 2);
        ASSERT_TRUE(chip.Ok());
        test::ScopedEnv com1("VXTORVIN_COM1", chip.Link().c_str());
        TDownloadsFrm frm(0, image, false, nullptr);
        EXPECT_EQ(frm.exec(), QDialog::Rejected);
        EXPECT_EQ(frm.Outcome().error, DownloadError::DeviceGone);
        EXPECT_EQ(frm.Outcome().attempts, 1);
        EXPECT_EQ(frm.Label1()->text().toStdString(),
                  "The serial device COM1 has gone: the download has stopped.");
        EXPECT_FALSE(frm.CancelButton()->isEnabled());
    }

    // Through the call F6 makes, on COM2, in Chinese: the box, and no window left.
    const std::string path = dir / "Torvin.pin";
    test::WriteTestFile(path, std::string(image.begin(), image.end()));
    test::PulledChip chip(dir / "ttyUSB1", {0x43, 0xBC});
    ASSERT_TRUE(chip.Ok());
    test::ScopedEnv com2("VXTORVIN_COM2", chip.Link().c_str());
    SetDownloadsChinese(true);
    EXPECT_EQ(vx_Downloads(nullptr, path.c_str(), 1), static_cast<int>(DownloadError::DeviceGone));
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, "串口设备 COM2 (" + chip.Link() +
                                        ") 在擦除（Erase）时已断开（电缆或适配器被拔出）！\n"
                                        "擦除尚未开始，PLC 中仍是原来的程序，未被改动。\n"
                                        "请重新接入设备后再次下载；下载不会自动继续。");
    EXPECT_EQ(messages.Last().icon, MsgIcon::Exclamation);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();

    const int master = chip.PlugBack();
    ASSERT_GE(master, 0);
    QApplication::processEvents();
    pollfd waiting{master, POLLIN, 0};
    EXPECT_EQ(::poll(&waiting, 1, 0), 0) << "nothing starts again";
    EXPECT_EQ(messages.Count(), 1u);
}

}  // namespace
}  // namespace vx
