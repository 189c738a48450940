#include "controller/qt/ControllerFrm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cstdio>

#include "model/MyPublic.h"

namespace vx::controller {
namespace {

constexpr int kPointsPerRow = 8;     // one octal digit
constexpr int kComLitMs = 120;       // the COM lamp stays lit this long after traffic
constexpr TColor kGreen = 0x00E000;  // $00BBGGRR
constexpr TColor kRed = 0x0000F0;
constexpr TColor kAmber = 0x00C0FF;

std::string Octal(const char* letter, int point) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%o", letter, point);
    return text;
}

// The input switch's light: up, disabled, pressed and down side by side; the
// bottom-left pixel's colour is the transparent one.
QImage SwitchGlyph() {
    constexpr int kSize = 12;
    QImage image(4 * kSize, kSize, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor faces[4] = {QColor(48, 48, 48), QColor(150, 150, 150), QColor(48, 48, 48),
                             QColor(0, 224, 0)};
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::black);
        p.setBrush(faces[i]);
        p.drawEllipse(QRectF(i * kSize + 1.5, 0.5, kSize - 3, kSize - 3));
    }
    return image;
}

}  // namespace

TControllerFrm::TControllerFrm(bool chinese, QWidget* parent) : QWidget(parent), chinese_(chinese) {
    setObjectName("ControllerFrm");
    setWindowTitle(Text("vxController - 虚拟控制器", "vxController - virtual controller"));
    auto* layout = new QVBoxLayout(this);

    auto* head = new QGridLayout;
    auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(name);
        return l;
    };
    head->addWidget(label("ModelCaption", Text("型号：", "Model:")), 0, 0);
    model_ = label("ModelLabel", "");
    head->addWidget(model_, 0, 1);
    head->addWidget(label("LinkCaption", Text("端口：", "Link:")), 1, 0);
    link_ = label("LinkLabel", "");
    link_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    head->addWidget(link_, 1, 1);
    head->addWidget(label("StateCaption", Text("状态：", "State:")), 2, 0);
    state_ = label("StateLabel", "");
    state_->setWordWrap(true);
    head->addWidget(state_, 2, 1);
    // What the user should know beside the state (a download that could not
    // be saved), under it.
    notice_ = label("NoticeLabel", "");
    notice_->setWordWrap(true);
    head->addWidget(notice_, 3, 1);
    head->addWidget(label("ScansCaption", Text("扫描/秒：", "Scans/s:")), 4, 0);
    scans_ = label("ScansLabel", "0");
    head->addWidget(scans_, 4, 1);
    head->setColumnStretch(1, 1);
    layout->addLayout(head);

    auto* lamps = new QHBoxLayout;
    auto lamp = [this, lamps](const char* name, TColor color) {
        auto* l = new TLamp(this);
        l->setObjectName(name);
        l->SetCaption(QString::fromStdString(name));
        l->SetLitColor(color);
        lamps->addWidget(l);
        return l;
    };
    runLamp_ = lamp("RUN", kGreen);
    errLamp_ = lamp("ERR", kRed);
    comLamp_ = lamp("COM", kAmber);
    runLamp_->setObjectName("RunLamp");
    errLamp_->setObjectName("ErrLamp");
    comLamp_->setObjectName("ComLamp");
    lamps->addStretch(1);
    run_ = new TSpeedButton(this);
    run_->setObjectName("RunButton");
    stop_ = new TSpeedButton(this);
    stop_->setObjectName("StopButton");
    for (TSpeedButton* b : {run_, stop_}) {
        b->SetGroupIndex(1);
        b->setFixedSize(56, 24);
        lamps->addWidget(b);
    }
    run_->SetCaption("RUN");
    stop_->SetCaption("STOP");
    run_->SetDown(true);
    run_->OnClick = [this] { SwitchClicked(true); };
    stop_->OnClick = [this] { SwitchClicked(false); };
    step_ = new QPushButton(QString::fromUtf8(Text("单步扫描", "Step one scan")), this);
    step_->setObjectName("StepButton");
    step_->setEnabled(false);
    connect(step_, &QPushButton::clicked, this, [this] { StepClicked(); });
    lamps->addWidget(step_);
    layout->addLayout(lamps);

    inputsBox_ = new QGroupBox(
        QString::fromUtf8(Text("输入 X（点击切换）", "Inputs X (click to switch)")), this);
    inputsBox_->setObjectName("InputsBox");
    inputsGrid_ = new QGridLayout(inputsBox_);
    layout->addWidget(inputsBox_);
    outputsBox_ = new QGroupBox(QString::fromUtf8(Text("输出 Y", "Outputs Y")), this);
    outputsBox_->setObjectName("OutputsBox");
    outputsGrid_ = new QGridLayout(outputsBox_);
    layout->addWidget(outputsBox_);

    auto* displayBox = new QGroupBox(QString::fromUtf8(Text("文本显示屏", "Text display")), this);
    displayBox->setObjectName("DisplayBox");
    auto* displayLayout = new QHBoxLayout(displayBox);
    display_ = new TTextDisplay(displayBox);
    display_->setObjectName("TextDisplay");
    display_->setFixedSize(display_->sizeHint());
    displayLayout->addWidget(display_);
    displayLayout->addStretch(1);
    layout->addWidget(displayBox);

    layout->addStretch(1);

    comOff_.setSingleShot(true);
    connect(&comOff_, &QTimer::timeout, this, [this] { comLamp_->SetLit(false); });
    BuildPoints(0, 0);
    resize(560, 460);
}

TControllerFrm::~TControllerFrm() {
    StopController();
}

bool TControllerFrm::StartController(const ControllerOptions& given) {
    ControllerOptions options = given;
    options.watchOutputs = true;
    // Every look at the running board costs the emulator a little; a switch
    // the user moves is looked after at once.
    options.panelPeriod = std::chrono::milliseconds(100);
    linkText_ = options.link;
    if (!controller_.Start(options, this)) {
        error_ = controller_.Error();
        return false;
    }
    link_->setText(QString::fromStdString(options.link.empty()
                                              ? controller_.Device()
                                              : options.link + " -> " + controller_.Device()));
    return true;
}

void TControllerFrm::StopController() {
    controller_.Shutdown();
}

void TControllerFrm::closeEvent(QCloseEvent* event) {
    StopController();
    event->accept();
}

TSpeedButton* TControllerFrm::InputSwitch(int point) const {
    return point >= 0 && point < static_cast<int>(inputs_.size())
               ? inputs_[static_cast<std::size_t>(point)]
               : nullptr;
}

TLamp* TControllerFrm::OutputLamp(int point) const {
    return point >= 0 && point < static_cast<int>(outputs_.size())
               ? outputs_[static_cast<std::size_t>(point)]
               : nullptr;
}

// ---- from the controller's thread ------------------------------------------------

void TControllerFrm::StatusChanged(const ControllerStatus& status) {
    QMetaObject::invokeMethod(
        this, [this, status] { ShowStatus(status); }, Qt::QueuedConnection);
}

void TControllerFrm::PanelRead(const PanelSnapshot& panel) {
    QMetaObject::invokeMethod(
        this, [this, panel] { ShowPanel(panel); }, Qt::QueuedConnection);
}

void TControllerFrm::Traffic() {
    // Bytes come one read at a time; the window hears of them once a turn.
    if (trafficPosted_.exchange(true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            trafficPosted_ = false;
            comLamp_->SetLit(true);
            comOff_.start(kComLitMs);
        },
        Qt::QueuedConnection);
}

void TControllerFrm::Notice(const ControllerNotice& notice) {
    const QString text = QString::fromStdString(NoticeText(notice, chinese_));
    QMetaObject::invokeMethod(
        this, [this, text] { notice_->setText(text); }, Qt::QueuedConnection);
}

// ---- on the window's thread ---------------------------------------------------------

void TControllerFrm::ShowStatus(const ControllerStatus& status) {
    status_ = status;
    state_->setText(QString::fromStdString(StateText(status, chinese_)));
    // A new download makes the last one's notice old news.
    if (status.state == ControllerState::BootLoader) notice_->clear();
    runLamp_->SetLit(status.state == ControllerState::Run);
    errLamp_->SetLit(status.state == ControllerState::Stopped);
    step_->setEnabled(status.state == ControllerState::Stop);
}

void TControllerFrm::BuildPoints(int inputs, int outputs) {
    if (static_cast<int>(inputs_.size()) == inputs && static_cast<int>(outputs_.size()) == outputs)
        return;
    for (TSpeedButton* b : inputs_)
        delete b;
    for (TLamp* l : outputs_)
        delete l;
    inputs_.clear();
    outputs_.clear();
    static const QImage glyph = SwitchGlyph();
    for (int point = 0; point < inputs; ++point) {
        auto* b = new TSpeedButton(inputsBox_);
        const std::string name = Octal("X", point);
        b->setObjectName(QString::fromStdString(name));
        b->SetCaption(QString::fromStdString(name));
        b->SetGlyph(glyph);
        b->SetNumGlyphs(4);
        // Each switch is a group of its own that may be all up: a click
        // turns it on, the next off.
        b->SetGroupIndex(100 + point);
        b->SetAllowAllUp(true);
        b->setFixedSize(58, 24);
        b->OnClick = [this, point] { InputClicked(point); };
        inputsGrid_->addWidget(b, point / kPointsPerRow, point % kPointsPerRow);
        b->show();
        inputs_.push_back(b);
    }
    for (int point = 0; point < outputs; ++point) {
        auto* l = new TLamp(outputsBox_);
        const std::string name = Octal("Y", point);
        l->setObjectName(QString::fromStdString(name));
        l->SetCaption(QString::fromStdString(name));
        l->SetLitColor(kRed);
        outputsGrid_->addWidget(l, point / kPointsPerRow, point % kPointsPerRow);
        l->show();
        outputs_.push_back(l);
    }
    inputsBox_->setVisible(inputs > 0);
    outputsBox_->setVisible(outputs > 0);
    // Grown (never shrunk) to hold every switch and lamp whole.
    layout()->activate();
    const QSize needed = layout()->minimumSize();
    if (needed.width() > width() || needed.height() > height())
        resize(std::max(width(), needed.width()), std::max(height(), needed.height()));
}

void TControllerFrm::ShowPanel(const PanelSnapshot& panel) {
    model_->setText(QString::fromStdString(
        panel.program ? panel.model : std::string(Text("（没有程序）", "(no program)"))));
    BuildPoints(panel.inputs, panel.outputs);
    for (std::size_t i = 0; i < inputs_.size() && i < panel.x.size(); ++i)
        inputs_[i]->SetDown(panel.x[i]);
    const bool live = panel.boardRead;
    for (std::size_t i = 0; i < outputs_.size(); ++i)
        outputs_[i]->SetLit(live && i < panel.y.size() && panel.y[i]);
    if (live && !panel.display.empty()) display_->SetLines(panel.display);
    scans_->setText(live ? QString::number(panel.scansPerSecond, 'f', 0) : QString("0"));
}

void TControllerFrm::InputClicked(int point) {
    TSpeedButton* b = InputSwitch(point);
    if (!b) return;
    // The X index of the point: its octal digits read as decimal.
    const auto index = static_cast<int>(IntToOctalDigits(point));
    const auto error = controller_.SetInput(index, b->Down());
    if (error) notice_->setText(QString::fromStdString(*error));
}

void TControllerFrm::SwitchClicked(bool run) {
    ShowStatus(controller_.SetRunSwitch(run));
}

void TControllerFrm::StepClicked() {
    const auto error = controller_.Step();
    notice_->setText(error ? QString::fromStdString(*error) : QString());
}

}  // namespace vx::controller
