// The device-loss watch of a poller on a QTimer: what ladder monitoring, the
// online windows' poller and the device memory monitor do alike when the
// serial device under their link goes away (DeviceLossWatch).
//
// Each poll step first asks Lost(): when the link says its device has gone,
// the poller's timer is stopped at once, DeviceLost is emitted (the owner's
// status line or caption says it) and the box is told, once from Start to
// Start. The watch's own timer `DeviceWatch` then looks every half second
// whether the same device is back; when the link opens again, the image's
// reads are forgotten (nothing read before the loss is shown as live), the
// poll state is reset, the poller's timer starts again and DeviceBack is
// emitted. While the owner holds it (a write is on the line) a look waits
// for the next one.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "online/DeviceImage.h"
#include "online/DeviceLossWatch.h"
#include "online/LadderStakeout.h"

namespace vx {

class TDeviceWatch : public QObject {
    Q_OBJECT
  public:
    // pollTimer is the poller's timer, stopped on a loss and started again
    // when the device is back.
    TDeviceWatch(QTimer& pollTimer, ModbusCalls& calls, DeviceImage& image, PollState& state,
                 QObject* parent = nullptr);

    QTimer& Timer() { return timer_; }
    bool Gone() const { return watch_.Gone(); }
    // The poller starts on the link of these parameters: nothing gone, the
    // box not yet told.
    void Start(const LinkParameters& parameters);
    // The poller stops: no more looks.
    void Stop() { timer_.stop(); }
    // While held() says so, looks do not reopen the link.
    void SetHeld(std::function<bool()> held) { held_ = std::move(held); }

    // Asked before each poll step: true when the device has gone (polling
    // has stopped; the first time it is reported).
    bool Lost();
    // One look, as the timer makes it.
    void Look();

  signals:
    // The serial device has gone; polling has stopped.
    void DeviceLost();
    // The device is back and the link open again; polling goes on.
    void DeviceBack();

  private:
    QTimer& pollTimer_;
    ModbusCalls& calls_;
    DeviceImage& image_;
    PollState& state_;
    QTimer timer_;
    DeviceLossWatch watch_;
    LinkParameters parameters_;
    std::function<bool()> held_;
};

}  // namespace vx
