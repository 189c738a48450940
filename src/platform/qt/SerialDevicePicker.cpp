/*
 * Keeps one device choice per port in chosen_ and mirrors it into two combo boxes: the port box's
 * entry texts (LabelPorts) and the device box's list for the current port (ListDevices). Start
 * loads the saved settings and the machine's devices, then starts a one-second timer. On each tick
 * Refresh re-reads the devices, relabels the ports when they changed, and relists the device box
 * only once the user is not editing it. User input reaches TakeAndTell, which runs TakeDevice and
 * reports the outcome by signal.
 */
#include "platform/qt/SerialDevicePicker.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include "platform/SerialPortNames.h"

namespace vx {
namespace {

constexpr int kLookIntervalMs = 1000;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The list opens wide enough for its longest entry, whatever the box's width.
void FitListWidth(QComboBox* box) {
    QAbstractItemView* view = box->view();
    // The list is column 0's widest text plus 24 pixels, but never narrower than the box: a
    // 120-pixel box whose longest entry is 180 pixels gets a 204-pixel list.
    view->setMinimumWidth(std::max(box->width(), view->sizeHintForColumn(0) + 24));
}

}  // namespace

SerialDevicePicker::SerialDevicePicker(QComboBox* ports, QComboBox* devices, int portCount)
    : QObject(ports), ports_(ports), devices_(devices), portCount_(portCount) {
    // The box is editable so that a path can be typed. NoInsert keeps typed text out of the list,
    // so the list holds only the default entry and the machine's devices.
    devices_->setEditable(true);
    devices_->setInsertPolicy(QComboBox::NoInsert);
    timer_.setInterval(kLookIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &SerialDevicePicker::Refresh);
    connect(ports_, &QComboBox::currentIndexChanged, this, [this] { ListDevices(); });
    // Picking an entry and finishing a typed path both go through TakeAndTell. When both fire for
    // one edit, the second call finds the choice unchanged and emits no second DeviceChosen.
    connect(devices_, &QComboBox::activated, this, [this] { TakeAndTell(); });
    connect(devices_->lineEdit(), &QLineEdit::editingFinished, this, [this] { TakeAndTell(); });
}

void SerialDevicePicker::Start() {
    // Starts from the saved settings, not from choices left over from the last time the window
    // showed.
    chosen_.clear();
    for (int port = 0; port < portCount_; ++port)
        chosen_[port] = SerialPortSetting(port);
    // Read before LabelPorts and ListDevices, which both describe devices from machine_.
    machine_ = MachineSerialChoices();
    LabelPorts();
    ListDevices();
    timer_.start();
}

void SerialDevicePicker::Stop() {
    timer_.stop();
}

void SerialDevicePicker::Refresh() {
    std::vector<SerialDeviceChoice> now = MachineSerialChoices();
    // Only a changed device list relabels the ports. The device box's relist is deferred through
    // listPending_, so an open list or a half-typed path is not wiped.
    if (now != machine_) {
        machine_ = std::move(now);
        LabelPorts();
        listPending_ = true;
    }
    // A pending relist waits while Editing() is true; a later tick performs it.
    if (listPending_ && !Editing()) ListDevices();
}

int SerialDevicePicker::Port() const {
    const int port = ports_->currentIndex();
    // No selection (-1) and any entry past the first portCount_ give -1.
    return port >= 0 && port < portCount_ ? port : -1;
}

std::string SerialDevicePicker::TakeDevice() {
    const int port = Port();
    // A disabled device box means the environment sets the port (see ListDevices), so nothing is
    // taken.
    if (port < 0 || !devices_->isEnabled()) return {};
    const QString text = devices_->currentText();
    std::string name;
    // Text equal to a listed entry takes that entry's data: empty for the default entry, else the
    // device's name.
    if (const int index = devices_->findText(text, Qt::MatchExactly); index >= 0) {
        name = devices_->itemData(index).toString().toStdString();
    } else {
        std::string problem = DevicePathProblem(text.toStdString(), chinese_);
        // A refused path returns before chosen_ is touched, so the old choice stays.
        if (!problem.empty()) return problem;
        name = NameToKeep(text.toStdString(), machine_);
    }
    if (name != chosen_[port]) {
        chosen_[port] = name;
        LabelPorts();
    }
    // Clearing the modified flag ends the typing case of Editing(), so Refresh may relist again.
    devices_->lineEdit()->setModified(false);
    return {};
}

void SerialDevicePicker::TakeAndTell() {
    const int port = Port();
    if (port < 0) return;
    // Copied, because TakeDevice may overwrite chosen_[port].
    const std::string before = chosen_[port];
    const std::string problem = TakeDevice();
    if (!problem.empty()) {
        emit DeviceRefused(Q(problem));
    } else if (chosen_[port] != before) {
        ListDevices();  // a typed path shows as the entry it reaches
        emit DeviceChosen(port);
    }
}

std::string SerialDevicePicker::PathOf(int port) const {
    // The environment variable wins over the choice, and an empty choice falls back to the port's
    // default among machine_.
    if (std::string path = SerialPortEnvironment(port); !path.empty()) return path;
    auto found = chosen_.find(port);
    if (found != chosen_.end() && !found->second.empty()) return found->second;
    return DefaultSerialDevice(port, machine_);
}

void SerialDevicePicker::LabelPorts() {
    for (int port = 0; port < portCount_ && port < ports_->count(); ++port)
        ports_->setItemText(port, Q(PortChoiceText(port, PathOf(port), machine_, chinese_)));
    FitListWidth(ports_);
}

bool SerialDevicePicker::Editing() const {
    // An open list counts as editing, and so does focus with unsaved typing. Focus alone does not
    // count.
    return devices_->view()->isVisible() ||
           (devices_->lineEdit()->hasFocus() && devices_->lineEdit()->isModified());
}

void SerialDevicePicker::ListDevices() {
    listPending_ = false;
    // Blocks the box's own signals, so clearing and refilling it do not look like user picks.
    const QSignalBlocker block(devices_);
    devices_->clear();
    const int port = Port();
    if (port < 0) {
        devices_->setEnabled(false);
        devices_->setToolTip({});
        return;
    }
    // The default entry's data is empty, matching an empty choice; an empty choice selects this
    // entry at index 0.
    devices_->addItem(Q(DefaultChoiceText(port, machine_, chinese_)), QString());
    for (const SerialDeviceChoice& choice : machine_)
        devices_->addItem(Q(DeviceChoiceText(choice, chinese_)), Q(choice.name));
    FitListWidth(devices_);

    const std::string environment = SerialPortEnvironment(port);
    // A port set by the environment shows the variable's path in a disabled box.
    devices_->setEnabled(environment.empty());
    if (!environment.empty()) {
        const std::string variable = "VXTORVIN_" + SerialPortName(port);
        devices_->setEditText(Q(environment));
        devices_->setToolTip(Q(chinese_ ? "由环境变量 " + variable + " 设定"
                                        : "Set by the environment variable " + variable));
        return;
    }
    const std::string& name = chosen_[port];
    const SerialDeviceChoice* reached = ChoiceReachedBy(name, machine_);
    // An empty choice gives 0. A choice that ChoiceReachedBy maps to a present device gives that
    // device's entry; any other gives -1, and the kept name is then shown as edit text.
    const int index = name.empty() ? 0 : reached ? devices_->findData(Q(reached->name)) : -1;
    devices_->setCurrentIndex(index);
    if (index < 0) devices_->setEditText(Q(name));  // kept, but not present now
    devices_->setToolTip(devices_->currentText());
    devices_->lineEdit()->setModified(false);
    // Puts the cursor at the start, so the beginning of a long path stays visible.
    devices_->lineEdit()->setCursorPosition(0);
}

}  // namespace vx
