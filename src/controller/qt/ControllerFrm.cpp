/*
 * The virtual controller's window: it lays out the model, link, state and notice labels, the RUN,
 * ERR and COM lamps, the RUN/STOP and step buttons, a grid of input switches and output lamps, and
 * a text display, then starts a VirtualController with itself as the listener. Listener calls
 * arrive on the controller's thread and are each posted as a queued lambda, so widgets are only
 * touched on the window's thread. User actions go the other way: a switch move is posted without
 * waiting, while RUN/STOP and Step wait for the controller's answer. Which inputs are push buttons
 * is kept in the settings for each flash file; stay-on-top is kept once for all.
 */
#include "controller/qt/ControllerFrm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <cstdio>

#include "model/MyPublic.h"

namespace vx::controller {
namespace {

// Points fill the grid row by row, so point 10 (X12) lands in row 1, column 2.
constexpr int kPointsPerRow = 8;     // one octal digit
constexpr int kComLitMs = 120;       // the COM lamp stays lit this long after traffic
constexpr TColor kGreen = 0x00E000;  // $00BBGGRR
constexpr TColor kRed = 0x0000F0;
constexpr TColor kAmber = 0x00C0FF;

// The letter followed by the point written in octal; point 9 gives "X11".
std::string Octal(const char* letter, int point) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%o", letter, point);
    return text;
}

}  // namespace

// `chinese` picks which of each pair of texts is shown; the settings are read from their default
// path.
TControllerFrm::TControllerFrm(bool chinese, QWidget* parent)
    : QWidget(parent), chinese_(chinese), settings_(ControllerSettings::DefaultPath()) {
    setObjectName("ControllerFrm");
    setWindowTitle(Text("vxController - 虚拟控制器", "vxController - virtual controller"));
    auto* layout = new QVBoxLayout(this);
    BuildMenu();
    layout->setMenuBar(menuBar_);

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
    // The lamp captions were taken from the short names above; only the object names change here.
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
    // Enabled only while ShowStatus sees the Stop state.
    step_->setEnabled(false);
    connect(step_, &QPushButton::clicked, this, [this] { StepClicked(); });
    lamps->addWidget(step_);
    layout->addLayout(lamps);

    inputsBox_ = new QGroupBox(QString::fromUtf8(Text("输入 X（点击切换；右键：开关或按钮）",
                                                      "Inputs X (click to switch; right click: "
                                                      "switch or push button)")),
                               this);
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

    // Each burst of traffic restarts this timer, so the COM lamp stays lit while bytes keep coming
    // and goes dark 120 ms after the last.
    comOff_.setSingleShot(true);
    connect(&comOff_, &QTimer::timeout, this, [this] { comLamp_->SetLit(false); });
    // With no points yet, this returns at once; the grids are filled at the first panel read.
    BuildPoints(0, 0);
    resize(560, 460);
    // Called before the window is shown, so the flag is set without hiding or showing anything.
    ApplyStayOnTop(settings_.StayOnTop());
}

void TControllerFrm::BuildMenu() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName("MainMenu");
    QMenu* window = menuBar_->addMenu(QString::fromUtf8(Text("窗口(&W)", "&Window")));
    window->setObjectName("WindowMenu");
    stayOnTop_ = window->addAction(QString::fromUtf8(Text("总在最前", "Stay on top")));
    stayOnTop_->setObjectName("StayOnTopItem");
    stayOnTop_->setCheckable(true);
    connect(stayOnTop_, &QAction::triggered, this, [this](bool on) { StayOnTopClicked(on); });
}

// The controller holds this window as its listener, so it is ended before the window goes.
TControllerFrm::~TControllerFrm() {
    StopController();
}

bool TControllerFrm::StartController(const ControllerOptions& given) {
    // A copy is made so the caller's options stay as given; outputs and display are always read
    // because this window shows them.
    ControllerOptions options = given;
    options.watchOutputs = true;
    // Every look at the running board costs the emulator a little; a switch
    // the user moves is looked after at once.
    options.panelPeriod = std::chrono::milliseconds(100);
    linkText_ = options.link;
    flash_ = options.flash;
    // Loaded before Start, so the switches built at the first panel read already have their kinds.
    pushButtons_ = settings_.PushButtons(flash_);
    // On failure, the controller's error text is kept in error_ and no label is changed.
    if (!controller_.Start(options, this)) {
        error_ = controller_.Error();
        return false;
    }
    // Either the device alone, or "link -> device" when a symbolic link was asked for.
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

// Out-of-range points give nullptr rather than failing.
TInputSwitch* TControllerFrm::InputSwitch(int point) const {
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
    // The status is copied into the lambda, so the controller's thread may reuse its own object at
    // once.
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
            // Cleared before lighting, so traffic arriving after this point posts again.
            trafficPosted_ = false;
            comLamp_->SetLit(true);
            comOff_.start(kComLitMs);
        },
        Qt::QueuedConnection);
}

void TControllerFrm::Notice(const ControllerNotice& notice) {
    // The text is built on the controller's thread; only setText is posted.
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
    // ERR is lit only in Stopped, the state that carries a reason; RUN is lit only in Run.
    errLamp_->SetLit(status.state == ControllerState::Stopped);
    step_->setEnabled(status.state == ControllerState::Stop);
}

// Returns false without touching anything when the counts are unchanged, so the switches keep what
// the user set; otherwise every widget is deleted and rebuilt, and the result is true.
bool TControllerFrm::BuildPoints(int inputs, int outputs) {
    if (static_cast<int>(inputs_.size()) == inputs && static_cast<int>(outputs_.size()) == outputs)
        return false;
    for (TInputSwitch* b : inputs_)
        delete b;
    for (TLamp* l : outputs_)
        delete l;
    inputs_.clear();
    outputs_.clear();
    for (int point = 0; point < inputs; ++point) {
        auto* b = new TInputSwitch(100 + point, chinese_, inputsBox_);
        const std::string name = Octal("X", point);
        b->setObjectName(QString::fromStdString(name));
        b->SetCaption(QString::fromStdString(name));
        // Kinds come from the set saved for this flash file.
        b->SetKind(pushButtons_.contains(point) ? InputKind::PushButton : InputKind::Switch);
        b->setFixedSize(58, 24);
        // Captures the 0-based position; InputChanged turns it into the X index.
        b->OnChange = [this, point](bool on) { InputChanged(point, on); };
        b->OnKindChange = [this, point](InputKind kind) { InputKindChanged(point, kind); };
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
    // A model with no inputs or no outputs hides that box.
    inputsBox_->setVisible(inputs > 0);
    outputsBox_->setVisible(outputs > 0);
    // Grown (never shrunk) to hold every switch and lamp whole.
    layout()->activate();
    const QSize needed = layout()->minimumSize();
    if (needed.width() > width() || needed.height() > height())
        resize(std::max(width(), needed.width()), std::max(height(), needed.height()));
    return true;
}

void TControllerFrm::ShowPanel(const PanelSnapshot& panel) {
    model_->setText(QString::fromStdString(
        panel.program ? panel.model : std::string(Text("（没有程序）", "(no program)"))));
    // The switches are the user's: they show what the controller holds only
    // when made, and a panel read before a click never moves them back. A
    // push button nobody holds is off.
    if (BuildPoints(panel.inputs, panel.outputs)) {
        // Only freshly built switches take the controller's X values. A push button the controller
        // holds on is shown off, and an off move is sent so the controller agrees.
        for (std::size_t i = 0; i < inputs_.size() && i < panel.x.size(); ++i) {
            const bool button = inputs_[i]->Kind() == InputKind::PushButton;
            inputs_[i]->SetOn(panel.x[i] && !button);
            if (panel.x[i] && button) InputChanged(static_cast<int>(i), false);
        }
    }
    // Without a board read, the lamps go dark, the display empties and the scan rate reads 0.
    const bool live = panel.boardRead;
    for (std::size_t i = 0; i < outputs_.size(); ++i)
        outputs_[i]->SetLit(live && i < panel.y.size() && panel.y[i]);
    // A program that stopped or went takes its text with it.
    display_->SetLines(live ? panel.display : std::vector<std::string>{});
    scans_->setText(live ? QString::number(panel.scansPerSecond, 'f', 0) : QString("0"));
}

void TControllerFrm::InputChanged(int point, bool on) {
    // The X index of the point: its octal digits read as decimal. The switch
    // shows the move at once; the board takes it on the controller's thread.
    const auto index = static_cast<int>(IntToOctalDigits(point));
    // The answer comes on the controller's thread, or at once if the controller has ended. Success
    // needs nothing because the switch has already moved; only an error is posted to the notice
    // label.
    controller_.PostInput(index, on, [this](const std::optional<std::string>& error) {
        if (!error) return;
        const QString text = QString::fromStdString(*error);
        QMetaObject::invokeMethod(
            this, [this, text] { notice_->setText(text); }, Qt::QueuedConnection);
    });
}

// The in-memory set changes even when saving fails; the failure is shown in the notice.
void TControllerFrm::InputKindChanged(int point, InputKind kind) {
    if (kind == InputKind::PushButton)
        pushButtons_.insert(point);
    else
        pushButtons_.erase(point);
    const IoResult saved = settings_.SetPushButtons(flash_, pushButtons_);
    if (!saved) notice_->setText(QString::fromStdString(saved.error));
}

void TControllerFrm::StayOnTopClicked(bool on) {
    ApplyStayOnTop(on);
    const IoResult saved = settings_.SetStayOnTop(on);
    if (!saved) notice_->setText(QString::fromStdString(saved.error));
}

void TControllerFrm::ApplyStayOnTop(bool on) {
    stayOnTop_->setChecked(on);
    // Returning when the flag already matches avoids hiding and reshowing the window for nothing.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
    // A shown window is hidden by the change of its flags: shown again.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) show();
}

void TControllerFrm::SwitchClicked(bool run) {
    // SetRunSwitch waits and returns the resulting state, which is shown at once instead of
    // waiting for StatusChanged.
    ShowStatus(controller_.SetRunSwitch(run));
}

void TControllerFrm::StepClicked() {
    // Step waits for the scan; success clears the notice, and an error replaces it.
    const auto error = controller_.Step();
    notice_->setText(error ? QString::fromStdString(*error) : QString());
}

}  // namespace vx::controller
