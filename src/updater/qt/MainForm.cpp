/*
 * Builds the updater's main window as a Qt widget and passes every user action to UpdaterMain,
 * which answers through the UpdaterView methods defined here. The constructor lays the progress
 * bar, status panel, lamp, port and device boxes, model list and button out on a grid. It then
 * creates the logic over the window's own serial link and timer set, and only after that the
 * TimerPump that runs those timers. Show, hide and close events go on to the device picker and the
 * logic, and a close the logic refuses is ignored. The destructor drops the pump before the logic.
 */
#include "updater/qt/MainForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

#include "platform/MessageBox.h"
#include "platform/SerialPortNames.h"
#include "platform/qt/SerialDevicePicker.h"
#include "updater/qt/TimerPump.h"
#include "widgets/qt/WgPrgres.h"

namespace vx {
namespace {

// The window's colour, Windows value 0xFBF7F2 ($00BBGGRR).
const QColor kFormColour(0xF2, 0xF7, 0xFB);
// The framework's sky blue and cream.
constexpr TColor kSkyBlue = RGBColor(166, 202, 240);
constexpr TColor kCream = RGBColor(255, 251, 240);
constexpr const char* kLampOpen = "#00FF00";    // lime, 0x00FF00
constexpr const char* kLampClosed = "#808000";  // olive, 0x008080

// Turns UTF-8 std::string text into the QString the widgets take.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The 7-pixel border radius is half of the lamp's fixed 14-pixel size, so the label shows as a
// circle. The colour is also stored as the lampColour property, where it can be read back without
// parsing the style sheet.
void PaintLamp(QLabel* lamp, const char* colour) {
    lamp->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #404040;"
                                       " border-radius: 7px;")
                            .arg(QLatin1String(colour)));
    lamp->setProperty("lampColour", QLatin1String(colour));
}

}  // namespace

// Builds the resource path from type and name: type FILE1 with name SRC1 gives ":/FILE1/SRC1". A
// resource that cannot be opened yields nullopt. The bytes are copied whole by size, so embedded
// zero bytes are kept.
std::optional<std::string> ReadBuiltInImage(const std::string& type, const std::string& name) {
    QFile file(QStringLiteral(":/%1/%2").arg(Q(type), Q(name)));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

TMainForm::TMainForm(QWidget* parent, const std::string& packageFolder)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      timers_(TheSystemClock()) {
    setObjectName(QStringLiteral("MainForm"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kFormColour);
    setPalette(palette);
    // Without background auto-fill, a widget that has a parent would not paint the palette's
    // Window colour behind its children.
    setAutoFillBackground(true);

    // The flash write's progress: a gradient bar, white to lime on sky blue
    // to cream, without the percentage.
    progressBar1_ = new TWgProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setFixedHeight(28);
    progressBar1_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    progressBar1_->SetBarStyle(TBarStyle::bsGradient);
    progressBar1_->SetGradientDirection(TGradientDirection::gdHorizontalEnd);
    progressBar1_->SetBackColor(kSkyBlue);
    progressBar1_->SetBackColorStop(kCream);
    progressBar1_->SetBarColor(clWhite);
    progressBar1_->SetBarColorStop(clLime);
    progressBar1_->SetNumSegments(100);
    progressBar1_->SetShowPercent(false);
    CanvasFont barFont = progressBar1_->Font();
    barFont.size = 11;  // 14 pixels high
    barFont.color = clWhite;
    progressBar1_->SetFont(barFont);

    panel1_ = new QLabel(QStringLiteral("就绪..."), this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFrameShape(QFrame::Panel);
    panel1_->setFrameShadow(QFrame::Sunken);
    panel1_->setMinimumHeight(24);

    shape1_ = new QLabel(this);
    shape1_->setObjectName(QStringLiteral("Shape1"));
    shape1_->setFixedSize(14, 14);
    PaintLamp(shape1_, kLampClosed);

    serialPort_ = new QComboBox(this);
    serialPort_->setObjectName(QStringLiteral("Serial_Port"));
    for (const std::string& name : PortNames())
        serialPort_->addItem(Q(name));
    // The first port is chosen at start, and PortIndex reports the box's current index.
    serialPort_->setCurrentIndex(0);
    comDevice_ = new QComboBox(this);
    comDevice_->setObjectName(QStringLiteral("ComDevice"));
    // The picker works on both boxes and is told how many port entries the port box holds.
    picker_ = new SerialDevicePicker(serialPort_, comDevice_, static_cast<int>(PortNames().size()));

    plcType_ = new QComboBox(this);
    plcType_->setObjectName(QStringLiteral("PLC_Type"));
    for (const std::string& name : ModelNames())
        plcType_->addItem(Q(name));
    // The second model stays chosen until the logic sets the list through SetModelList.
    plcType_->setCurrentIndex(1);

    bitBtn2_ = new QPushButton(QStringLiteral("下载"), this);
    bitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    QFont bold = bitBtn2_->font();
    bold.setBold(true);
    bitBtn2_->setFont(bold);
    bitBtn2_->setStyleSheet(QStringLiteral("color: red;"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(progressBar1_, 0, 0, 1, 4);
    grid->addWidget(shape1_, 1, 0);
    grid->addWidget(panel1_, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("下载端口:"), this), 2, 0, 1, 2);
    grid->addWidget(serialPort_, 2, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("设备:"), this), 3, 0, 1, 2);
    grid->addWidget(comDevice_, 3, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("升级机型:"), this), 4, 0, 1, 2);
    grid->addWidget(plcType_, 4, 2, 1, 2);
    grid->addWidget(bitBtn2_, 5, 2, 1, 2);
    // With columns 1 and 2 stretching 1 to 4, the labels spanning columns 0 and 1 stay narrow, and
    // the boxes in columns 2 and 3 take most of the 460-pixel width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 4);
    setFixedSize(460, 244);
    // Centred horizontally, its top edge 180 pixels down: placed before it
    // shows, so that a window manager frames it there.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // On a screen area 1920 pixels wide starting at 0, the 460-pixel window goes to x = (1920
        // - 460) / 2 = 730.
        move(area.left() + (area.width() - width()) / 2, area.top() + 180);
    }

    // The logic receives the window as its view, the link and timers, the resource reader and the
    // package folder. The pump is made afterwards, so no timer is run before the logic exists.
    logic_ = std::make_unique<UpdaterMain>(static_cast<UpdaterView&>(*this), link_, timers_,
                                           ReadBuiltInImage, packageFolder);
    pump_ = std::make_unique<TimerPump>(timers_);
    connect(bitBtn2_, &QPushButton::clicked, this, [this] { logic_->BitBtn2Click(); });
    connect(picker_, &SerialDevicePicker::DeviceChosen, this, [this] { KeepDevices(); });
    // A device the picker refuses has its reason shown directly in the status panel.
    connect(picker_, &SerialDevicePicker::DeviceRefused, panel1_, &QLabel::setText);
}

TMainForm::~TMainForm() {
    // The pump goes first, so the timers are no longer run while the logic is being torn down.
    pump_.reset();
    logic_.reset();  // closes the port before the link goes
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The picker restarts on every show, but FormShow reaches the logic only on the first show.
    picker_->Start();
    if (shown_) return;
    shown_ = true;
    logic_->FormShow();
}

void TMainForm::hideEvent(QHideEvent* event) {
    picker_->Stop();
    QWidget::hideEvent(event);
}

void TMainForm::KeepDevices() {
    // Saves the device choices as soon as one is made. When saving fails, the error text is shown
    // in a message box.
    if (const IoResult saved = SaveSerialPortSettings(picker_->Choices()); !saved) {
        ShowMessage({"错误", saved.error, MsgIcon::Exclamation, MsgButtons::Ok});
        picker_->Start();  // back to the choices the file keeps
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // When the logic refuses the close, the event is ignored and the window stays open.
    if (!logic_->CloseQuery()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TMainForm::SetCaption(const std::string& caption) {
    setWindowTitle(Q(caption));
}

void TMainForm::SetModelList(bool enabled, int index) {
    plcType_->setEnabled(enabled);
    plcType_->setCurrentIndex(index);
}

int TMainForm::ModelIndex() const {
    return plcType_->currentIndex();
}

int TMainForm::PortIndex() const {
    return serialPort_->currentIndex();
}

void TMainForm::ShowStatus(const std::string& text) {
    panel1_->setText(Q(text));
}

void TMainForm::ShowProgress(int percent) {
    // Clamping keeps the cast to 16 bits from wrapping: 130 becomes 100, and -5 becomes 0.
    progressBar1_->SetPercent(static_cast<std::uint16_t>(std::clamp(percent, 0, 100)));
}

void TMainForm::ShowProgressHint(const std::string& hint) {
    progressBar1_->setToolTip(Q(hint));
}

void TMainForm::ShowLamp(bool portOpen) {
    PaintLamp(shape1_, portOpen ? kLampOpen : kLampClosed);
}

void TMainForm::CloseWindow() {
    // close() goes through closeEvent, so CloseQuery can still keep the window open.
    close();
}

}  // namespace vx
