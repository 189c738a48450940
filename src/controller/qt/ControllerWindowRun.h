// vxController with its window: the controller started under the window,
// where the tool finds it printed ("link PATH" or "port DEVICE"), the end
// signals taken as the user's close of the window, and the controller
// stopped (its flash saved) when the window has closed.
#pragma once

#include <signal.h>

#include <functional>

#include "controller/VirtualController.h"

namespace vx::controller {

class TControllerFrm;

// Runs the window until it closes; the program's exit code. `endSignals`
// are blocked on every thread already. `shown` is called once the window
// shows.
int RunControllerWindow(int argc, char** argv, const ControllerOptions& options,
                        const sigset_t& endSignals,
                        const std::function<void(TControllerFrm&)>& shown = {});

}  // namespace vx::controller
