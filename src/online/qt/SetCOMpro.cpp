/*
 * Builds the communication settings dialog and moves values between its controls and the
 * process-wide link settings. FormShow loads the settings each time the dialog is shown and starts
 * the serial device picker, and hideEvent stops it. ComproChange and COM_AccordingClick keep the
 * Ethernet panel, the help button, the group caption and the second group's enabled state in step
 * with the port and radio choices. BitBtn1Click checks the TCP address or the chosen device, saves
 * the ports' devices, and only then writes the link settings and accepts.
 */
#include "online/qt/SetCOMpro.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

#include "model/LadderProgram.h"
#include "online/LinkSettings.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "platform/SerialPortNames.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/SerialDevicePicker.h"
#include "styling/skin/qt/FlatSkin.h"
#include "widgets/qt/WgGroupBox.h"

namespace vx {
namespace {

// Leaves room for the help button on the right: the combo spans x 82 to 378 and the button starts
// at 384.
constexpr int kPortComboWidth = 296;
// Index 3 of the baud list is 57600; it is the initial choice and the fallback when a stored index
// is out of range.
constexpr int kDefaultBaudIndex = 3;
// The number of serial entries the picker manages, matching the COM1 to COM8 entries of the port
// list.
constexpr int kSerialPorts = 8;

QLabel* Label(QWidget* parent, const char* text, int x, int y) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->move(x, y);
    return label;
}

// Fills the combo in the order given and selects index before placing it; the initial choices here
// are 57600 baud, even parity, 8 bits and 1 stop bit.
QComboBox* Combo(QWidget* parent, const char* name, std::initializer_list<const char*> items,
                 int index, QRect geometry) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromUtf8(name));
    for (const char* item : items)
        combo->addItem(QString::fromUtf8(item));
    combo->setCurrentIndex(index);
    combo->setGeometry(geometry);
    return combo;
}

// A group of the family in its flat style, on a pale blue face.
TWgGroupBox* GroupBox(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    auto* box = new TWgGroupBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->SetCaption(QString::fromUtf8(caption));
    box->SetColor(RGBColor(242, 247, 251));
    box->setGeometry(geometry);
    return box;
}

}  // namespace

TsetCOMpro::TsetCOMpro(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("setCOMpro"));
    setWindowTitle(QStringLiteral("通信设置"));
    setFixedSize(420, 352);

    Label(this, "通信端口:", 16, 18);
    // Each port's entry names its device, in the dialog's language: the
    // program writes them.
    compro_ = Combo(this, "Compro",
                    {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "Ethernet"}, 0,
                    {82, 14, kPortComboWidth, 24});
    MarkProgramText(compro_);
    bitBtn2_ = new QPushButton(QStringLiteral("?"), this);
    bitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    bitBtn2_->setToolTip(QStringLiteral("设备管理器"));
    bitBtn2_->setGeometry(384, 14, 26, 24);

    auto* deviceLabel = Label(this, "设备:", 16, 52);
    deviceLabel->setObjectName(QStringLiteral("DeviceLabel"));
    comDevice_ = new QComboBox(this);
    comDevice_->setObjectName(QStringLiteral("ComDevice"));
    comDevice_->setGeometry(82, 48, 328, 24);
    MarkProgramText(comDevice_);  // its entries and hint name this machine's devices
    // The picker works on the port combo and the device combo together; it is started in FormShow
    // and stopped in hideEvent, so it only runs while the dialog is visible.
    picker_ = new SerialDevicePicker(compro_, comDevice_, kSerialPorts);

    groupBox1_ = GroupBox(this, "WgGroupBox1", "通信参数依据", {10, 82, 400, 72});
    comAccording_ = new QRadioButton(QStringLiteral("PLC工程文件"), groupBox1_);
    comAccording_->setObjectName(QStringLiteral("COM_According"));
    comAccording_->setGeometry(16, 30, 160, 24);
    comAccording_->setChecked(true);
    radioButton2_ = new QRadioButton(QStringLiteral("Torvin设置"), groupBox1_);
    radioButton2_->setObjectName(QStringLiteral("RadioButton2"));
    radioButton2_->setGeometry(210, 30, 160, 24);
    radios_ = new QButtonGroup(this);
    radios_->addButton(comAccording_);
    radios_->addButton(radioButton2_);
    // The address panel covers the two choices while Ethernet is chosen.
    panel1_ = new QWidget(groupBox1_);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setGeometry(6, 24, 388, 40);
    panel1_->setAutoFillBackground(true);
    Label(panel1_, "IP:", 6, 10);
    edit1_ = new QLineEdit(panel1_);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setMaxLength(15);
    edit1_->setGeometry(28, 6, 168, 24);
    Label(panel1_, "Port:", 226, 10);
    edit2_ = new QLineEdit(panel1_);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    edit2_->setMaxLength(5);
    edit2_->setGeometry(264, 6, 76, 24);
    panel1_->hide();

    groupBox2_ = GroupBox(this, "WgGroupBox2", "Torvin通信参数", {10, 162, 400, 136});
    Label(groupBox2_, "站号:", 16, 28);
    spinEdit1_ = new QSpinBox(groupBox2_);
    spinEdit1_->setObjectName(QStringLiteral("SpinEdit1"));
    // The range matches the tooltip; the value is never read back when OK is pressed.
    spinEdit1_->setRange(0, 255);
    spinEdit1_->setValue(1);
    spinEdit1_->setToolTip(QStringLiteral("0 ~ 255"));
    spinEdit1_->setGeometry(70, 24, 94, 24);
    Label(groupBox2_, "波特率:", 216, 28);
    baudRate_ = Combo(groupBox2_, "Baud_rateSET", {"9600", "19200", "38400", "57600", "115200"},
                      kDefaultBaudIndex, {276, 24, 104, 24});
    Label(groupBox2_, "校验:", 16, 64);
    comboBox1_ = Combo(groupBox2_, "ComboBox1", {"无", "奇数", "偶数"}, 2, {70, 60, 94, 24});
    Label(groupBox2_, "数据位:", 216, 64);
    comboBox2_ =
        Combo(groupBox2_, "ComboBox2", {"6 bits", "7 bits", "8 bits"}, 2, {276, 60, 104, 24});
    Label(groupBox2_, "停止位:", 16, 100);
    comboBox3_ = Combo(groupBox2_, "ComboBox3", {"1 bits", "2 bits"}, 0, {70, 96, 94, 24});

    bitBtn1_ = new QPushButton(QStringLiteral("确认(&Y)"), this);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn1_->setGeometry(116, 310, 86, 28);
    bitBtn1_->setDefault(true);
    bitBtn3_ = new QPushButton(QStringLiteral("取消(&N)"), this);
    bitBtn3_->setObjectName(QStringLiteral("BitBtn3"));
    bitBtn3_->setGeometry(218, 310, 86, 28);

    skin_ = TFlatSkin::ForDialog(this);

    connect(compro_, &QComboBox::currentIndexChanged, this, [this] { ComproChange(); });
    connect(comAccording_, &QRadioButton::clicked, this, [this] { COM_AccordingClick(); });
    connect(radioButton2_, &QRadioButton::clicked, this, [this] { COM_AccordingClick(); });
    connect(bitBtn2_, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(bitBtn1_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(bitBtn3_, &QPushButton::clicked, this, &QDialog::reject);

    // Centred horizontally, 80 pixels from the top of the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // For an available area 1920 wide starting at x 0, the 420-wide dialog is moved to x 750.
        move(area.left() + (area.width() - width()) / 2, area.top() + 80);
    }
}

void TsetCOMpro::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TsetCOMpro::hideEvent(QHideEvent* event) {
    // Stopping here covers OK, Cancel and closing the window alike.
    picker_->Stop();
    QDialog::hideEvent(event);
}

void TsetCOMpro::FormShow() {
    // The controls show the settings in force; a cancelled change is gone.
    const LinkSettings& s = TheLinkSettings();
    {
        // Signals are blocked so that ComproChange does not run early against the previous address
        // and radio state; it is called once below, after every control is loaded.
        const QSignalBlocker block(compro_);
        compro_->setCurrentIndex(s.Ethernet() ? kEthernetPortIndex : s.comPortIndex);
    }
    // A stored index past the list, such as 7 against five entries, falls back to 57600.
    baudRate_->setCurrentIndex(s.baudIndex < baudRate_->count() ? s.baudIndex : kDefaultBaudIndex);
    edit1_->setText(QString::fromStdString(s.tcpAddress));
    edit2_->setText(QString::fromStdString(s.tcpPortText));
    (s.fromProject ? comAccording_ : radioButton2_)->setChecked(true);
    picker_->SetChinese(chinese_);
    picker_->Start();
    // Comes after the radio choice is loaded, because on Ethernet it overrides that choice.
    ComproChange();
    COM_AccordingClick();
}

void TsetCOMpro::ComproChange() {
    const bool ethernet = compro_->currentIndex() == kEthernetPortIndex;
    if (ethernet) {
        // On Ethernet the project choice is checked, so the hidden radio pair reads as project
        // file and the second group is disabled.
        comAccording_->setChecked(true);
        groupBox1_->SetCaption(QStringLiteral("Modbus TCP"));
    } else {
        groupBox1_->SetCaption(chinese_ ? QStringLiteral("通信参数依据")
                                        : QStringLiteral("Parameters from"));
    }
    bitBtn2_->setVisible(!ethernet);
    panel1_->setVisible(ethernet);
    COM_AccordingClick();
}

void TsetCOMpro::COM_AccordingClick() {
    // A programmatic setChecked emits no clicked signal, so each path that sets the radios in code
    // calls this directly.
    groupBox2_->setEnabled(radioButton2_->isChecked());
}

void TsetCOMpro::BitBtn2Click() {
    // Opens the system device manager console; a failure to start is reported with the launcher's
    // own problem text.
    const LaunchResult result = LaunchProgram("devmgmt.msc", {});
    if (!result.started)
        ShowMessage({kProductTitle, result.problem, MsgIcon::Exclamation, MsgButtons::Ok});
}

void TsetCOMpro::BitBtn1Click() {
    // On Ethernet only the address and port texts are checked; on a serial port the picker's
    // answer is used, and an empty string means the choice can be kept.
    const std::string problem = compro_->currentIndex() == kEthernetPortIndex
                                    ? TcpSettingsProblem(edit1_->text().toStdString(),
                                                         edit2_->text().toStdString(), chinese_)
                                    : picker_->TakeDevice();
    if (!problem.empty()) {
        ShowMessage({kProductTitle, problem, MsgIcon::Exclamation, MsgButtons::Ok});
        return;
    }
    // The ports' devices first: a settings file that cannot be written
    // leaves every setting as it was.
    if (const IoResult saved = SaveSerialPortSettings(picker_->Choices()); !saved) {
        ShowMessage({kProductTitle, saved.error, MsgIcon::Exclamation, MsgButtons::Ok});
        return;
    }
    LinkSettings& s = TheLinkSettings();
    // currentIndex is -1 when nothing is selected; clamping to 0 stops the narrowing cast from
    // wrapping to 255. On Ethernet the Ethernet index itself is stored as the port.
    s.comPortIndex = static_cast<std::uint8_t>(std::max(0, compro_->currentIndex()));
    // An index of -1 keeps the stored baud index instead of writing a wrapped value.
    if (baudRate_->currentIndex() >= 0)
        s.baudIndex = static_cast<std::uint8_t>(baudRate_->currentIndex());
    s.tcpAddress = edit1_->text().toStdString();
    s.tcpPortText = edit2_->text().toStdString();
    s.fromProject = comAccording_->isChecked();
    accept();
}

}  // namespace vx
