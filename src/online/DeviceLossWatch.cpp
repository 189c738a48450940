#include "online/DeviceLossWatch.h"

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

}  // namespace vx
