// A serial port that a program of ours is the far end of: a pseudo-terminal
// whose slave side ("/dev/pts/5") a host (the tool, the updater, stm32flash)
// opens like a COM port, while we read and write its master side.
//
// The line is raw from the start, so nothing sent before the host has set it
// up comes back as an echo. The master hangs up (POLLHUP) whenever no host
// has the port open; every open and close of the slave by a host is queued
// on an inotify descriptor, however quickly a host closes the port and
// opens it again (the hang-up in between may be too short to see). Events
// of one kind in a row come coalesced, so they say that a host came or
// went, not how many.
#pragma once

#include <string>

namespace vx::controller {

class PtyPort {
  public:
    PtyPort() = default;
    ~PtyPort() { Close(); }
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;

    // Makes the pseudo-terminal; false (with errno) when none can be made.
    bool Open();
    void Close();

    bool Ok() const { return master_ >= 0; }
    int Master() const { return master_; }  // non-blocking
    int Events() const { return events_; }  // readable when a host opened it
    const std::string& Path() const { return path_; }

    // What hosts did since the last call: whether one opened the port, and
    // whether one let go of it (closed it and opened it again, or left it
    // closed: the master hangs up; a close while another descriptor still
    // holds the port is no leaving).
    struct HostEvents {
        bool opened = false;
        bool left = false;
    };
    HostEvents TakeEvents();
    // Whether a host has opened the port since the last call.
    bool TakeOpens() { return TakeEvents().opened; }

  private:
    int master_ = -1;
    int events_ = -1;
    std::string path_;
};

}  // namespace vx::controller
