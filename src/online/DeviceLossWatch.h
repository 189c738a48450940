// What a poller does when the serial device under its link goes away: it
// stops polling at once, tells it (the status line each time, the box once
// for as long as the poller runs), then looks every half second whether the
// device file is there again and, when it is, opens the link again and
// polls on. The looks are a stat() and an open of a terminal that does not
// wait, so they are made on the window's own timer.
#pragma once

namespace vx {

class ModbusCalls;
struct LinkParameters;

class DeviceLossWatch {
  public:
    inline static constexpr int kLookMs = 500;

    enum class Look {
        Idle,    // the device is not gone: nothing to look for
        Wait,    // not back yet
        Reopen,  // its file is there: open the link again
    };

    // A poller starts: nothing gone, the box not yet told.
    void Start();
    // The link says its device has gone. True when this is news: polling
    // stops now and the status line says it.
    bool Lose();
    // True once for as long as the poller runs (until Start): the box.
    bool TakeBoxDue();
    // The box that the device of serial port `port` is gone, when it is due.
    void TellOnce(int port);
    bool Gone() const { return gone_; }
    // One look of the watch, given whether the device file is there.
    Look Check(bool devicePresent) const;
    // The link opened again: polling goes on.
    void Reopened() { gone_ = false; }
    // One look through the link: true once it is open again (polling goes
    // on). `watching` says whether there is more to look for.
    bool LookAndReopen(ModbusCalls& calls, const LinkParameters& parameters, bool& watching);

  private:
    bool gone_ = false;
    bool boxTold_ = false;
};

}  // namespace vx
