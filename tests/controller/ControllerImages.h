// Controller images for the virtual controller's tests, compiled once per
// test program as F5 compiles them, and a listener that keeps what the
// controller tells.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "controller/VirtualController.h"

namespace vx::test {

// The sample program (station 1):
//   X0 -> Y0; X1 -> T246 K30000 (1 ms units); X4 -> Y1 set with X5 resetting
//   it (self-holding); every scan INC D0 and "KZ6" on the display's second
//   line from its third column; the C block faults while X2 is on and stops
//   scanning while X3 is on.
// Empty when the tool chain, the kit or qemu is missing (`why` says which).
const std::string& SampleImage(std::string& why);
// The same program for station 127.
const std::string& Station127Image(std::string& why);
// The same program (station 1, without the sample's C block) whose start-up
// sets COM1 up only after 800 ms.
const std::string& LateCom1Image(std::string& why);

// Whether a controller with a board can be tried here; `why` when not.
bool BoardsAvailable(std::string& why);

// Keeps every state and panel the controller tells; waits for one.
class StatusLog : public controller::ControllerListener {
  public:
    void StatusChanged(const controller::ControllerStatus& status) override;
    void PanelRead(const controller::PanelSnapshot& panel) override;
    void Notice(const controller::ControllerNotice& notice) override;

    // Waits (up to the wait) until the latest state is `state`.
    bool WaitFor(controller::ControllerState state,
                 std::chrono::milliseconds wait = std::chrono::seconds(30));
    // Waits until the latest panel satisfies the test.
    bool WaitForPanel(const std::function<bool(const controller::PanelSnapshot&)>& test,
                      std::chrono::milliseconds wait = std::chrono::seconds(30));
    controller::ControllerStatus Latest();
    // Waits until a notice has come; the notices so far.
    std::vector<controller::ControllerNotice> WaitForNotice(
        std::chrono::milliseconds wait = std::chrono::seconds(30));
    std::vector<std::string> Lines();

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<controller::ControllerStatus> statuses_;
    controller::PanelSnapshot panel_;
    std::vector<controller::ControllerNotice> notices_;
};

}  // namespace vx::test
