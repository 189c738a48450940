// The communication settings dialog: what it shows for a serial port and for
// Ethernet, what OK and cancel leave in the link settings, and the device of
// each port: shown, chosen from the machine's devices or typed, kept in the
// settings file, following adapters plugged in and pulled out.
#include "online/qt/SetCOMpro.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include "online/LinkSettings.h"
#include "platform/IniFile.h"
#include "support/FakeSerialDevices.h"
#include "support/MessageRecorder.h"
#include "support/QtWait.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "widgets/qt/WgGroupBox.h"

namespace vx {
namespace {

class SetCOMproTest : public testing::Test {
  protected:
    // Each test starts from default link settings and reads port devices from a file in its own
    // temporary folder; that file does not exist until an OK writes it, which the failing-path
    // test relies on.
    void SetUp() override {
        TheLinkSettings() = LinkSettings{};
        LoadSerialPortSettings(SettingsFile());
    }
    // Resets the globals again and points the port settings away from this test's file, which goes
    // away with the temporary folder.
    void TearDown() override {
        TheLinkSettings() = LinkSettings{};
        LoadSerialPortSettings(settings_ / "missing.ini");
    }
    std::string SettingsFile() const { return settings_ / "KZ6-Quillary.ini"; }
    // Reads the file from disk on each call, so it shows only what an OK has written; port 0 is
    // stored under ComDevice1, and a missing key gives "".
    std::string Kept(int port) const {
        return IniFile::Load(SettingsFile())
            .ReadString("configure", "ComDevice" + std::to_string(port + 1), "");
    }

    test::TempFolder settings_;
    test::FakeSerialDevices machine_;
    // Holds VXTORVIN_COM1 with no value, so a COM1 device set from the environment shows only in
    // the test that sets it below.
    test::ScopedEnv com1_{"VXTORVIN_COM1", nullptr};
};

TEST_F(SetCOMproTest, EthernetShowsTheAddressAndTakesTheProjectsRate) {
    TsetCOMpro dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString("通信设置"));
    // Eight serial ports plus Ethernet at index 8; with no choice kept, COM1 names /dev/ttyUSB0.
    EXPECT_EQ(dialog.Compro()->count(), 9);
    EXPECT_TRUE(dialog.Compro()->currentText().startsWith("COM1 — /dev/ttyUSB0"));
    EXPECT_EQ(dialog.Compro()->width(), 296);
    EXPECT_TRUE(dialog.BitBtn2()->isVisible());
    EXPECT_FALSE(dialog.Panel1()->isVisible());
    EXPECT_EQ(dialog.WgGroupBox1()->Caption(), QString("通信参数依据"));
    EXPECT_TRUE(dialog.COM_According()->isChecked());
    EXPECT_FALSE(dialog.WgGroupBox2()->isEnabled());
    EXPECT_EQ(dialog.Edit1()->text(), QString("192.168.1.100"));
    EXPECT_EQ(dialog.Edit1()->maxLength(), 15);
    EXPECT_EQ(dialog.Edit2()->maxLength(), 5);

    dialog.RadioButton2()->click();
    EXPECT_TRUE(dialog.WgGroupBox2()->isEnabled());
    // Index 8 is Ethernet: the rate group goes back to the project's choice and is locked, and the
    // address panel replaces BitBtn2.
    dialog.Compro()->setCurrentIndex(8);
    EXPECT_TRUE(dialog.COM_According()->isChecked()) << "Ethernet forces the project's choice";
    EXPECT_FALSE(dialog.WgGroupBox2()->isEnabled());
    EXPECT_EQ(dialog.WgGroupBox1()->Caption(), QString("Modbus TCP"));
    EXPECT_FALSE(dialog.ComDevice()->isEnabled()) << "no device for Ethernet";
    EXPECT_FALSE(dialog.BitBtn2()->isVisible());
    EXPECT_TRUE(dialog.Panel1()->isVisible());

    dialog.Edit1()->setText("127.0.0.1");
    dialog.Edit2()->setText("1502");
    dialog.BitBtn1()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const LinkSettings& s = TheLinkSettings();
    EXPECT_EQ(s.comPortIndex, 8);
    EXPECT_EQ(s.tcpAddress, "127.0.0.1");
    EXPECT_EQ(s.tcpPortText, "1502");
    EXPECT_TRUE(s.fromProject);
    // For Ethernet the panel text is the TCP address rather than a port name.
    EXPECT_EQ(PortPanelText(s, ""), "127.0.0.1");
}

TEST_F(SetCOMproTest, OkKeepsPortAndRateAndCancelKeepsNothing) {
    TsetCOMpro dialog;
    dialog.show();
    dialog.Compro()->setCurrentIndex(2);
    dialog.RadioButton2()->click();
    dialog.Baud_rateSET()->setCurrentIndex(4);
    dialog.BitBtn1()->click();
    LinkSettings& s = TheLinkSettings();
    EXPECT_EQ(s.comPortIndex, 2);
    EXPECT_EQ(s.baudIndex, 4);
    EXPECT_FALSE(s.fromProject);
    // Index 2 is shown as COM3, with a leading space.
    EXPECT_EQ(PortPanelText(s, ""), " COM3");

    // A cancelled change is gone the next time the dialog is shown.
    dialog.show();
    EXPECT_EQ(dialog.Compro()->currentIndex(), 2);
    EXPECT_TRUE(dialog.RadioButton2()->isChecked());
    EXPECT_TRUE(dialog.WgGroupBox2()->isEnabled());
    dialog.Compro()->setCurrentIndex(5);
    dialog.COM_According()->click();
    dialog.BitBtn3()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(s.comPortIndex, 2);
    EXPECT_FALSE(s.fromProject);
    dialog.show();
    EXPECT_EQ(dialog.Compro()->currentIndex(), 2);
    EXPECT_TRUE(dialog.RadioButton2()->isChecked());
    dialog.BitBtn3()->click();

    // A baud index the settings file should not hold shows the usual rate.
    s.baudIndex = 9;
    s.comPortIndex = 44;
    dialog.show();
    EXPECT_EQ(dialog.Baud_rateSET()->currentIndex(), 3);
    EXPECT_EQ(dialog.Compro()->currentIndex(), 8) << "above 7 is Ethernet";
    dialog.BitBtn3()->click();
}

// Wraps QString::fromStdString, for comparing against paths built from the fake machine.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Picks the entry of the device box by the keys, as a user would.
void PickDevice(QComboBox* box, int index) {
    // Steps one entry per key press, so the box reacts as it does to a user rather than to
    // setCurrentIndex.
    box->setFocus();
    while (box->currentIndex() < index)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index)
        QTest::keyClick(box, Qt::Key_Up);
}

// Types a path into the device box, replacing its text, and leaves it with
// Tab (Enter would be the dialog's OK).
void TypeDevice(QComboBox* box, const QString& path) {
    // The window must be active before focus can land on the editable line; focus arrives
    // asynchronously, hence the wait.
    box->window()->activateWindow();
    box->setFocus();
    VX_WAIT_TRUE(box->lineEdit()->hasFocus(), test::kStateWaitMs);
    // Ctrl+A selects the whole text, so the typed path replaces it rather than being appended.
    QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box->lineEdit(), path);
    QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
}

TEST_F(SetCOMproTest, EachPortNamesItsDeviceAndTheChoiceIsKeptUnderItsStableName) {
    // Three devices: an STM32 board, an FTDI adapter and an on-board port with no by-id name.
    machine_.Plug("ttyACM0", "usb-STMicroelectronics_STM32_Virtual_ComPort_6D8A-if00",
                  "STM32 Virtual ComPort", "STMicroelectronics", 0x0483);
    machine_.Plug("ttyUSB0", "usb-FTDI_FT232R_USB_UART_A5-if00-port0", "FT232R USB UART", "FTDI");
    machine_.Plug("ttyS0", "");
    // The name under which the board is kept; it comes from the by-id link, not from ttyACM0.
    const std::string stm =
        machine_.StableName("usb-STMicroelectronics_STM32_Virtual_ComPort_6D8A-if00");
    TsetCOMpro dialog;
    dialog.show();
    QComboBox* ports = dialog.Compro();
    QComboBox* devices = dialog.ComDevice();
    ASSERT_EQ(ports->count(), 9);
    EXPECT_EQ(ports->itemText(0), Q("COM1 — " + machine_.Device("ttyUSB0") + " (FT232R USB UART)"))
        << "no choice made: the first USB adapter";
    EXPECT_TRUE(ports->itemText(1).startsWith("COM2 — /dev/ttyUSB1"));
    EXPECT_EQ(ports->itemText(8), QString("Ethernet"));
    // Four entries: the default (first USB adapter) and one for each plugged device.
    ASSERT_EQ(devices->count(), 4);
    EXPECT_EQ(devices->currentText(), Q("默认 (" + machine_.Device("ttyUSB0") + ")"));
    // A device with a stable name is listed under it, with its vendor, product and current device
    // file.
    EXPECT_EQ(devices->itemText(2), Q(stm + " (STMicroelectronics STM32 Virtual ComPort, " +
                                      machine_.Device("ttyACM0") + ")"));
    EXPECT_EQ(devices->itemText(3), Q(machine_.Device("ttyS0") + " (板载串口)"));

    // COM2 is the STM32 board, COM3 the on-board port, typed as its device file.
    ports->setFocus();
    QTest::keyClick(ports, Qt::Key_Down);
    ASSERT_EQ(ports->currentIndex(), 1);
    PickDevice(devices, 2);
    EXPECT_EQ(ports->itemText(1),
              Q("COM2 — " + machine_.Device("ttyACM0") + " (STM32 Virtual ComPort)"));
    ports->setCurrentIndex(2);
    // The on-board port has no stable name, so the typed device file itself is what gets kept.
    TypeDevice(devices, Q(machine_.Device("ttyS0")));
    EXPECT_EQ(ports->itemText(2), Q("COM3 — " + machine_.Device("ttyS0") + " (板载串口)"));
    // Choices are only staged in the dialog until OK.
    EXPECT_EQ(Kept(1), "") << "nothing is kept before OK";
    QTest::mouseClick(dialog.BitBtn1(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(TheLinkSettings().comPortIndex, 2);
    EXPECT_EQ(Kept(0), "");
    EXPECT_EQ(Kept(1), stm);
    // COM2 is kept under the board's stable name and COM3 under its device file; COM1 stays unset.
    EXPECT_EQ(Kept(2), machine_.Device("ttyS0"));
    EXPECT_EQ(SerialPortPath(1), stm);

    // The board in another socket: another ttyACM, the same choice.
    machine_.Pull("ttyACM0");
    machine_.Plug("ttyACM3", "usb-STMicroelectronics_STM32_Virtual_ComPort_6D8A-if00",
                  "STM32 Virtual ComPort", "STMicroelectronics", 0x0483);
    dialog.show();
    EXPECT_EQ(ports->itemText(1),
              Q("COM2 — " + machine_.Device("ttyACM3") + " (STM32 Virtual ComPort)"));
    ports->setCurrentIndex(1);
    EXPECT_EQ(devices->currentIndex(), 2);

    // Back to the default; cancel keeps the file as it was.
    PickDevice(devices, 0);
    QTest::mouseClick(dialog.BitBtn3(), Qt::LeftButton);
    EXPECT_EQ(Kept(1), stm);
    dialog.show();
    ports->setCurrentIndex(1);
    PickDevice(devices, 0);
    QTest::mouseClick(dialog.BitBtn1(), Qt::LeftButton);
    // Choosing the default and pressing OK removes the key, and COM2 falls back to /dev/ttyUSB1.
    EXPECT_EQ(Kept(1), "");
    EXPECT_EQ(SerialPortPath(1), "/dev/ttyUSB1");
}

TEST_F(SetCOMproTest, APathThatCannotBeKeptIsToldAndNothingChanges) {
    test::MessageRecorder messages;
    TsetCOMpro dialog;
    // English texts, so the default entry and the later message are in English.
    dialog.SetChinese(false);
    dialog.show();
    EXPECT_EQ(dialog.ComDevice()->currentText(), QString("Default (/dev/ttyUSB0)"));
    // A relative name is refused at OK: one message, the dialog stays open and the file is still
    // not created.
    TypeDevice(dialog.ComDevice(), "ttyUSB0");
    QTest::mouseClick(dialog.BitBtn1(), Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().text, DevicePathProblem("ttyUSB0", false));
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));

    // A settings file that cannot be written: told, and nothing changes.
    LoadSerialPortSettings(settings_ / "gone/KZ6-Quillary.ini");
    dialog.Compro()->setCurrentIndex(3);
    TypeDevice(dialog.ComDevice(), "/tmp/ttyKZ6");
    // A typed path with no device behind it is marked as not connected.
    EXPECT_EQ(dialog.Compro()->itemText(3), QString("COM4 — /tmp/ttyKZ6 (not connected)"));
    QTest::mouseClick(dialog.BitBtn1(), Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_NE(messages.Last().text.find("gone"), std::string::npos) << messages.Last().text;
    EXPECT_TRUE(dialog.isVisible());
    // The failed write also keeps the port choice: the port index and the device setting stay as
    // they were.
    EXPECT_EQ(TheLinkSettings().comPortIndex, 0) << "the port did not change either";
    EXPECT_EQ(SerialPortSetting(3), "");

    LoadSerialPortSettings(SettingsFile());
    // Once the settings point at a writable file, the same pending choice is accepted and kept.
    QTest::mouseClick(dialog.BitBtn1(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Kept(3), "/tmp/ttyKZ6");
    EXPECT_EQ(TheLinkSettings().comPortIndex, 3);
}

TEST_F(SetCOMproTest, TheListFollowsAdaptersPluggedInAndPulledOut) {
    TsetCOMpro dialog;
    dialog.show();
    QComboBox* ports = dialog.Compro();
    QComboBox* devices = dialog.ComDevice();
    // No adapters are plugged in, so only the default entry is listed.
    EXPECT_EQ(devices->count(), 1);
    machine_.Plug("ttyUSB4", "usb-Prolific-if00-port0", "USB-Serial Controller", "Prolific");
    const QString plugged = Q("COM1 — " + machine_.Device("ttyUSB4") + " (USB-Serial Controller)");
    // The lists refresh on their own after a plug event, so the test waits rather than reading at
    // once.
    VX_WAIT_EQ(ports->itemText(0), plugged, test::kStateWaitMs);
    EXPECT_EQ(devices->count(), 2);
    EXPECT_EQ(devices->currentText(), Q("默认 (" + machine_.Device("ttyUSB4") + ")"));

    // A path being typed stays while the list changes; the list follows after.
    dialog.activateWindow();
    devices->setFocus();
    VX_WAIT_TRUE(devices->lineEdit()->hasFocus(), test::kStateWaitMs);
    QTest::keyClick(devices->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(devices->lineEdit(), "/dev/tty");
    machine_.Pull("ttyUSB4");
    VX_WAIT_TRUE(ports->itemText(0).startsWith("COM1 — /dev/ttyUSB0"), test::kStateWaitMs);
    // The half-typed text survives the refresh that reverts COM1 to /dev/ttyUSB0.
    EXPECT_EQ(devices->currentText(), QString("/dev/tty"));
    QTest::keyClicks(devices->lineEdit(), "ACM7");
    QTest::keyClick(devices->lineEdit(), Qt::Key_Tab);
    // Finishing with Tab applies the path, and only then is the device list rebuilt.
    EXPECT_EQ(ports->itemText(0), QString("COM1 — /dev/ttyACM7 (未连接)"));
    EXPECT_EQ(devices->count(), 1) << "listed anew once the typing ended";
    EXPECT_EQ(devices->currentText(), QString("/dev/ttyACM7"));
    QTest::mouseClick(dialog.BitBtn3(), Qt::LeftButton);
    // Cancel leaves COM1's setting empty.
    EXPECT_EQ(SerialPortSetting(0), "");
}

TEST_F(SetCOMproTest, APortTheEnvironmentSetsIsShownAndNotChosenHere) {
    // The environment's path takes precedence for COM1 even though an FTDI adapter is plugged in.
    test::ScopedEnv com1("VXTORVIN_COM1", "/tmp/ttyKZ6");
    machine_.Plug("ttyUSB0", "usb-FTDI-if00-port0", "FT232R USB UART", "FTDI");
    TsetCOMpro dialog;
    dialog.show();
    EXPECT_EQ(dialog.Compro()->itemText(0), QString("COM1 — /tmp/ttyKZ6 (未连接)"));
    // COM1's device box is locked and shows the path, with a tooltip naming the variable.
    EXPECT_FALSE(dialog.ComDevice()->isEnabled());
    EXPECT_EQ(dialog.ComDevice()->currentText(), QString("/tmp/ttyKZ6"));
    EXPECT_EQ(dialog.ComDevice()->toolTip(), QString("由环境变量 VXTORVIN_COM1 设定"));
    dialog.Compro()->setCurrentIndex(1);
    EXPECT_TRUE(dialog.ComDevice()->isEnabled());
    QTest::mouseClick(dialog.BitBtn1(), Qt::LeftButton);
    // OK with no change writes no settings file.
    EXPECT_FALSE(std::filesystem::exists(SettingsFile())) << "nothing changed, nothing written";
}

// Pixels of the port box's text field darker than its white background.
int TextPixels(QComboBox* box) {
    const QImage image = box->grab().toImage();
    int dark = 0;
    // Skips a 3-pixel border and the right half, where the drop-down arrow is drawn, and counts
    // pixels darker than mid-grey.
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() / 2; ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return dark;
}

TEST_F(SetCOMproTest, ThePortBoxShowsTheChosenPortWhileItHasTheFocus) {
    // The box has the focus when the dialog opens; in the classic style a
    // focused box draws its text in the selection colour.
    for (const char* styleName : {"Windows", "Fusion"}) {
        // The style outlives each dialog made in the inner loop, so no widget is left using a
        // deleted style.
        std::unique_ptr<QStyle> style(QStyleFactory::create(styleName));
        ASSERT_NE(style, nullptr) << styleName;
        // A low port, a middle port and Ethernet, each shown on opening through the saved port
        // index.
        for (std::uint8_t port : {0, 2, 8}) {
            TheLinkSettings().comPortIndex = port;
            TsetCOMpro dialog;
            dialog.setStyle(style.get());
            // QWidget::setStyle does not reach child widgets, so each child is given the style
            // too.
            for (QWidget* child : dialog.findChildren<QWidget*>())
                child->setStyle(style.get());
            dialog.show();
            dialog.activateWindow();
            dialog.Compro()->setFocus();
            VX_WAIT_TRUE(dialog.Compro()->hasFocus(), test::kStateWaitMs);
            // More than 20 dark pixels means the chosen port's text is readable while the box has
            // the focus.
            EXPECT_GT(TextPixels(dialog.Compro()), 20)
                << styleName << ": " << dialog.Compro()->currentText().toStdString();
            dialog.BitBtn3()->click();
        }
    }
}

}  // namespace
}  // namespace vx
