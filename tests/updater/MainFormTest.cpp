// The updater's window over its logic: its controls, the built-in images
// and whole updates into the simulated boot loader on a pseudo-terminal.
#include "updater/qt/MainForm.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <optional>

#include "FakeLink.h"
#include "controller/PtyChip.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "platform/SerialPortNames.h"
#include "platform/SystemFolders.h"
#include "platform/qt/QtMessagePresenter.h"
#include "support/FakeSerialDevices.h"
#include "support/MessageRecorder.h"
#include "support/QtWait.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "widgets/qt/WgPrgres.h"

namespace vx {
namespace {

TEST(UpdaterWindow, FileModeWindowAndItsControls) {
    test::MessageRecorder messages;
    TMainForm window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("下载"));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window.frameGeometry().top(),
              QGuiApplication::primaryScreen()->availableGeometry().top() + 180);
    auto* ports = window.findChild<QComboBox*>(QStringLiteral("Serial_Port"));
    ASSERT_NE(ports, nullptr);
    EXPECT_EQ(ports->count(), 8);
    EXPECT_TRUE(ports->itemText(7).startsWith(QStringLiteral("COM8 — /dev/ttyUSB7")));
    EXPECT_EQ(ports->currentIndex(), 0);
    auto* models = window.findChild<QComboBox*>(QStringLiteral("PLC_Type"));
    ASSERT_NE(models, nullptr);
    EXPECT_EQ(models->count(), 5);
    EXPECT_FALSE(models->isEnabled());
    EXPECT_EQ(models->currentIndex(), -1);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Panel1"))->text(),
              QStringLiteral("就绪..."));
    EXPECT_EQ(
        window.findChild<QLabel*>(QStringLiteral("Shape1"))->property("lampColour").toString(),
        QStringLiteral("#808000"));
    auto* bar = window.findChild<TWgProgressBar*>(QStringLiteral("ProgressBar1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->BarStyle(), TBarStyle::bsGradient);
    EXPECT_FALSE(bar->ShowPercent());
    EXPECT_EQ(bar->Orientation(), TOrientation::orHorizontal);

    auto* button = window.findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("下载"));
    button->click();
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, "下载文件不存在！");
}

TEST(UpdaterWindow, ThePortsNameTheirDevicesAndAChoiceIsKeptAtOnce) {
    test::ScopedEnv noEnvironment("VXTORVIN_COM1", nullptr);
    test::TempFolder dir;
    const std::string file = dir / "KZ6-Quillary.ini";
    LoadSerialPortSettings(file);
    test::FakeSerialDevices machine;
    machine.Plug("ttyACM0", "usb-STM32-if00", "STM32 Virtual ComPort", "STMicroelectronics");
    const std::string stm = machine.StableName("usb-STM32-if00");
    auto kept = [&](int n) {
        return IniFile::Load(file).ReadString("configure", "ComDevice" + std::to_string(n), "");
    };
    TMainForm window;
    window.show();
    auto* ports = window.findChild<QComboBox*>(QStringLiteral("Serial_Port"));
    auto* devices = window.findChild<QComboBox*>(QStringLiteral("ComDevice"));
    ASSERT_NE(devices, nullptr);
    const QString com1 =
        QString::fromStdString("COM1 — " + machine.Device("ttyACM0") + " (STM32 Virtual ComPort)");
    EXPECT_EQ(ports->itemText(0), com1);
    ASSERT_EQ(devices->count(), 2);

    // COM2 is the board: kept as soon as it is picked.
    ports->setFocus();
    QTest::keyClick(ports, Qt::Key_Down);
    ASSERT_EQ(ports->currentIndex(), 1);
    devices->setFocus();
    QTest::keyClick(devices, Qt::Key_Down);
    EXPECT_EQ(kept(2), stm);
    EXPECT_EQ(ports->itemText(1).toStdString(),
              "COM2 — " + machine.Device("ttyACM0") + " (STM32 Virtual ComPort)");
    EXPECT_EQ(window.Logic().SelectedPort(), 1);
    EXPECT_EQ(SerialPortPath(1), stm);

    // A typed path that cannot be kept is told on the status line.
    window.activateWindow();
    devices->setFocus();
    VX_WAIT_TRUE(devices->lineEdit()->hasFocus(), test::kStateWaitMs);
    QTest::keyClick(devices->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(devices->lineEdit(), "ttyUSB3");
    QTest::keyClick(devices->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Panel1"))->text().toStdString(),
              DevicePathProblem("ttyUSB3", true));
    EXPECT_EQ(kept(2), stm);

    // An adapter plugged in while the window is open is named at once; the
    // device box lists it once the user has left the path he was typing.
    machine.Plug("ttyUSB0", "usb-FTDI-if00-port0", "FT232R USB UART", "FTDI");
    VX_WAIT_TRUE(ports->itemText(0).contains("FT232R USB UART"), test::kStateWaitMs);
    EXPECT_EQ(devices->currentText(), QStringLiteral("ttyUSB3"));
    EXPECT_EQ(devices->count(), 2);
    ports->setFocus();
    VX_WAIT_EQ(devices->count(), 3, test::kStateWaitMs);
    EXPECT_EQ(devices->currentIndex(), 2) << "the board stays COM2's device";
    LoadSerialPortSettings(dir / "missing.ini");
}

void SetToolFlag() {
    Registry tool(RootKey::LocalMachine);
    ASSERT_EQ(tool.OpenKey("Software\\vxTorvin", true), RegOutcome::Ok);
    ASSERT_TRUE(tool.WriteInteger("Flag", 1));
}

std::optional<std::int32_t> ToolFlag() {
    Registry reg(RootKey::LocalMachine);
    if (reg.OpenKey("Software\\vxTorvin", false) != RegOutcome::Ok) return std::nullopt;
    return reg.ReadInteger("Flag");
}

// The image the build made for a slot of the model list.
std::string BuiltImage(int slot) {
    return test::ReadTestFile(std::string(VX_FIRMWARE_DIR) + "/SRC" + std::to_string(slot));
}

TEST(UpdaterWindow, ResourceModeOffersTheFamiliesOfTheBuiltInImages) {
    SetToolFlag();
    TMainForm window;
    window.show();
    EXPECT_EQ(window.windowTitle().toStdString(), CaptionFor(UpdateMode::Resource));
    auto* models = window.findChild<QComboBox*>(QStringLiteral("PLC_Type"));
    EXPECT_TRUE(models->isEnabled());
    EXPECT_EQ(models->currentIndex(), 1);
    ASSERT_EQ(models->count(), 5);
    EXPECT_EQ(models->itemText(0), QStringLiteral("KZ6 标准型 (256K)"));
    EXPECT_EQ(models->itemText(1), QStringLiteral("KZ6 大容量型 (512K)"));
    EXPECT_EQ(models->itemText(2), QStringLiteral("KZ6-PG16 V1.0/V2.0"));
#if VX_HAVE_FIRMWARE
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string n = std::to_string(slot);
        const std::optional<std::string> image = ReadBuiltInImage("FILE" + n, "SRC" + n);
        ASSERT_TRUE(image) << "slot " << slot;
        EXPECT_GT(image->size(), 1024u);
        EXPECT_TRUE(*image == BuiltImage(slot)) << "slot " << slot;
    }
    // The larger memory map's stack starts at the top of its 64 KB of RAM.
    EXPECT_EQ(ReadBuiltInImage("FILE1", "SRC1")->substr(0, 4), std::string("\x00\xC0\x00\x20", 4));
    EXPECT_EQ(ReadBuiltInImage("FILE2", "SRC2")->substr(0, 4), std::string("\x00\x00\x01\x20", 4));
#endif
    EXPECT_FALSE(ReadBuiltInImage("FILE4", "SRC4"));
    EXPECT_FALSE(ReadBuiltInImage("FILE5", "SRC5"));
}

// The boot loader on a pseudo-terminal as COM1; each open of the port starts
// it afresh, as a board whose adapter resets it on open.
struct PtyBoard {
    PtyBoard() : chip(controller::ChipProfile::F10x()) {
        chip.With([](controller::BootChip& c) { c.StartProgram(); });
    }
    std::string Flash(std::size_t n) {
        return chip.With([n](controller::BootChip& c) {
            return std::string(c.Flash().begin(), c.Flash().begin() + static_cast<long>(n));
        });
    }

    controller::PtyChip chip;
    test::ScopedEnv com1{"VXTORVIN_COM1", chip.DevicePath().c_str()};
};

#if VX_HAVE_FIRMWARE
TEST(UpdaterWindow, StartedByTheToolItWritesTheChosenFamilysImage) {
    PtyBoard board;
    ASSERT_TRUE(board.chip.Ok());
    test::MessageRecorder messages;
    SetToolFlag();
    TMainForm window;
    window.show();
    EXPECT_EQ(ToolFlag(), 0) << "the hand-off is taken once";
    window.findChild<QComboBox*>(QStringLiteral("PLC_Type"))->setCurrentIndex(0);
    window.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
    VX_WAIT_TRUE(!window.isVisible(), test::kStateWaitMs);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Panel1"))->text(),
              QStringLiteral("上载完成！"));
    const std::string image = BuiltImage(1);
    EXPECT_TRUE(board.Flash(image.size()) == image)
        << "the flash holds the standard family's image";
    EXPECT_EQ(messages.Count(), 0u) << (messages.Count() ? messages.Last().text : "");
}
#endif

// "Update.Da2" beside the updater is what a customer update package holds;
// the tool's program folder has nothing to do with it.
TEST(UpdaterWindow, FileModeSendsTheImageBesideTheUpdater) {
    PtyBoard board;
    ASSERT_TRUE(board.chip.Ok());
    test::MessageRecorder messages;
    test::TempFolder package;
    const std::vector<std::uint8_t> bytes = test::TestImage(4000, 3);
    const std::string image(bytes.begin(), bytes.end());
    test::WriteTestFile(package / "Update.Da2", image);
    test::WriteTestFile(JoinPath(ProgramFolder(), "Update.Da2"), "not this one");
    TMainForm window(nullptr, package.Path());
    window.show();
    EXPECT_EQ(window.Logic().PackageImagePath(), package / "Update.Da2");
    window.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
    // Closing while the flash is written asks first; the answer No keeps the
    // window and the transfer.
    VX_WAIT_TRUE(window.Logic().Session().Writing(), test::kStateWaitMs);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().buttons, MsgButtons::YesNo);
    VX_WAIT_TRUE(!window.isVisible(), test::kStateWaitMs);
    std::filesystem::remove(JoinPath(ProgramFolder(), "Update.Da2"));
    EXPECT_TRUE(board.Flash(image.size()) == image);
    EXPECT_EQ(messages.Count(), 1u) << messages.Last().text;
}

// The boot loader vanishes (the adapter pulled) at points through the
// transfer: before the erase, the erase, a write, the read-back and its last
// checkpoint, and once the flash has been read back whole. The real message
// box tells it once with the port, the device and what the flash holds; the
// window stays with its timers stopped, the port closed and the port list
// usable, and nothing is retried. A hang-up that comes after the finish has
// closed the port tells nothing: the window has closed as after any success.
TEST(UpdaterWindow, AHangUpAnywhereInTheTransferIsToldAndTheWindowStays) {
    test::TempFolder package;
    const std::vector<std::uint8_t> bytes = test::TestImage(1500, 4);
    const std::string image(bytes.begin(), bytes.end());
    test::WriteTestFile(package / "Update.Da2", image);
    const std::size_t whole = test::ExpectedTranscript(bytes, true).size();
    const MessagePresenter before = SetMessagePresenter(PresentWithQMessageBox);
    QStringList shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->done(QMessageBox::Ok);
        }
    });
    answer.start(20);
    const QString done = QStringLiteral("上载完成！");
    const QString unchanged = QStringLiteral("PLC 中仍是原来的固件");
    const QString incomplete = QStringLiteral("PLC 中没有完整的固件");
    const QString updated = QStringLiteral("新固件已写入并校验完毕");
    constexpr std::size_t kAfterTheSuccess = 0;  // hangs up once the success is shown
    const struct {
        std::size_t at;
        const QString& flash;
    } rows[] = {
        {7, unchanged},
        {19, incomplete},
        {19 + 265 + 3, incomplete},
        {1000, incomplete},
        {whole - 200, incomplete},
        {whole - 1, incomplete},
        {kAfterTheSuccess, updated},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.at);
        shown.clear();
        PtyBoard board;
        ASSERT_TRUE(board.chip.Ok());
        if (row.at != kAfterTheSuccess) board.chip.HangUpAfter(row.at);
        TMainForm window(nullptr, package.Path());
        window.show();
        auto* status = window.findChild<QLabel*>(QStringLiteral("Panel1"));
        window.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
        if (row.at == kAfterTheSuccess) {
            VX_WAIT_TRUE(status->text() == done, test::kStateWaitMs);
            board.chip.HangUp();
        }
        VX_WAIT_TRUE(!window.Logic().Session().Busy() && (!shown.isEmpty() || !window.isVisible()),
                     test::kStateWaitMs);
        EXPECT_FALSE(window.Logic().Session().ComDriver.IsPortOpen());
        EXPECT_EQ(window.Logic().Session().AttemptCount, 0);
        EXPECT_FALSE(window.Timers().NextDue()) << "a timer of the window still runs";
        if (row.at == kAfterTheSuccess) {
            EXPECT_TRUE(board.Flash(image.size()) == image);
            // The finish may have ended before the line went.
            if (!window.isVisible()) {
                EXPECT_TRUE(shown.isEmpty());
                continue;
            }
        }
        ASSERT_EQ(shown.size(), 1);
        const QString device = QString::fromStdString(board.chip.DevicePath());
        EXPECT_TRUE(shown[0].contains(QStringLiteral("COM1 的设备 ") + device))
            << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(row.flash)) << shown[0].toStdString();
        EXPECT_TRUE(status->text().startsWith(QStringLiteral("COM1 设备已断开")))
            << status->text().toStdString();
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.findChild<QComboBox*>(QStringLiteral("Serial_Port"))->isEnabled());
    }
    SetMessagePresenter(before);
}

// Another chip answers at the checkpoint after the writes, attempt after
// attempt: the status line and the box name the ID expected and the one that
// answered, not the cable, and the update is not called done.
TEST(UpdaterWindow, AFaultFoundAfterTheWritesIsToldWholeInTheStatusLine) {
    const struct {
        const char* name;
        bool weakCell;
        std::optional<std::uint16_t> idAfterWrites;
        const char* told;  // the status line's and the box's start
    } rows[] = {
        {"another chip", false, 0x0415, "芯片 ID 变为 0x0415，应为 0x0414，升级未完成！"},
        {"a flash that differs", true, {}, "校验失败：地址 0x080002BC 为 0x"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PtyBoard board;
        ASSERT_TRUE(board.chip.Ok());
        board.chip.With([&row](controller::BootChip& c) {
            c.SetIdAfterWrites(row.idAfterWrites);
            if (row.weakCell) c.AddWeakCell(700);
        });
        test::MessageRecorder messages;
        test::TempFolder package;
        const std::vector<std::uint8_t> bytes = test::TestImage(1500, 5);
        test::WriteTestFile(package / "Update.Da2", std::string(bytes.begin(), bytes.end()));
        TMainForm window(nullptr, package.Path());
        window.show();
        window.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
        VX_WAIT_TRUE(!window.Logic().Session().Busy() && messages.Count() > 0, test::kStateWaitMs);
        auto* status = window.findChild<QLabel*>(QStringLiteral("Panel1"));
        EXPECT_EQ(status->text().toStdString().rfind(row.told, 0), 0u)
            << status->text().toStdString();
        EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()),
                  status->contentsRect().width())
            << "cut off";
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Last().text.rfind(row.told, 0), 0u);
        EXPECT_EQ(window.Logic().Session().AttemptCount, 3);
        EXPECT_TRUE(window.isVisible()) << "not closed as after a success";
        EXPECT_FALSE(window.Logic().Session().ComDriver.IsPortOpen());
    }
}

}  // namespace
}  // namespace vx
