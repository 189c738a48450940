// The device-loss helpers live with the serial ports in platform, where the
// updater's serial line uses them too; the outside libraries reach them here.
#pragma once

#include "platform/DeviceLoss.h"
