/*
 * Keeps two flags for a poller whose serial device has gone: gone_ decides whether there is
 * anything to look for, and boxTold_ lets the message box appear once between Start calls. Lose
 * marks the loss, Check turns gone_ and the device's presence into a Look, and LookAndReopen acts
 * on that Look through the link calls, clearing gone_ only after a reopen succeeds.
 */
#include "online/DeviceLossWatch.h"

#include "model/LadderProgram.h"
#include "online/LadderStakeout.h"
#include "online/LinkTexts.h"
#include "platform/Language.h"
#include "platform/MessageBox.h"
#include "platform/SerialPortNames.h"

namespace vx {

void DeviceLossWatch::Start() {
    gone_ = false;
    boxTold_ = false;
}

bool DeviceLossWatch::Lose() {
    if (gone_) return false;
    gone_ = true;
    return true;
}

bool DeviceLossWatch::TakeBoxDue() {
    if (boxTold_) return false;
    boxTold_ = true;
    return true;
}

DeviceLossWatch::Look DeviceLossWatch::Check(bool devicePresent) const {
    if (!gone_) return Look::Idle;
    return devicePresent ? Look::Reopen : Look::Wait;
}

void DeviceLossWatch::TellOnce(int port) {
    if (!TakeBoxDue()) return;
    ShowMessage({kProductTitle,
                 DeviceGoneMessage(SerialPortName(port), SerialPortPath(port), InterfaceChinese()),
                 MsgIcon::Exclamation, MsgButtons::Ok});
}

bool DeviceLossWatch::LookAndReopen(ModbusCalls& calls, const LinkParameters& parameters,
                                    bool& watching) {
    switch (Check(calls.DevicePresent(parameters))) {
        case Look::Idle:
            watching = false;
            return false;
        case Look::Wait:
            watching = true;
            return false;
        case Look::Reopen:
            break;
    }
    // Not ready yet: the next look tries again.
    watching = !calls.Reopen(parameters);
    // A failed reopen leaves gone_ set, so the next look checks the device file again before
    // trying once more.
    if (watching) return false;
    Reopened();
    return true;
}

}  // namespace vx
