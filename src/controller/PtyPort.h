// A serial port that a program of ours is the far end of: a pseudo-terminal
// whose slave side ("/dev/pts/5") a host (the tool, the updater, stm32flash)
// opens like a COM port, while we read and write its master side.
//
// The line is raw from the start, so nothing sent before the host has set it
// up comes back as an echo. The master hangs up (POLLHUP) whenever no host
// has the port open; every open of the slave by a host is queued on an
// inotify descriptor, however quickly a host closes the port and opens it
// again (the hang-up in between may be too short to see). Opens of one kind
// come coalesced, so they say that a host came, not how many.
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

    // Whether a host has opened the port since the last call.
    bool TakeOpens();

  private:
    int master_ = -1;
    int events_ = -1;
    std::string path_;
};

}  // namespace vx::controller
