// What Update tells when the serial device goes away during an update (a USB
// adapter pulled, a port's far end closed): the port and device, and what the
// controller's flash holds by the step the update had reached.
#pragma once

#include <string>

namespace vx {

enum class FlashAtLoss {
    Unchanged,   // the erase had not begun: the firmware it held is still there
    Incomplete,  // erased, not yet written and verified: no whole firmware
    Updated,     // written and verified: the new firmware is in
};

// The status line's short text; port 0 = COM1.
std::string UpdateDeviceGoneStatus(int port, FlashAtLoss flash, bool chinese);
// The message box's text: the port, its device file, what the flash holds
// and whether the update must be run again once the device is back.
std::string UpdateDeviceGoneMessage(int port, const std::string& device, FlashAtLoss flash,
                                    bool chinese);
// The message box's caption.
const char* UpdateDeviceGoneCaption(bool chinese);

}  // namespace vx
