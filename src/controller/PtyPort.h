// A serial port that a program of ours is the far end of: a pseudo-terminal
// whose slave side ("/dev/pts/5") a host (the tool, the updater, stm32flash)
// opens like a COM port, while we read and write its master side.
//
// The line is raw from the start, so nothing sent before the host has set it
// up comes back as an echo. Every open and close of the slave by a host is
// queued on an inotify descriptor, however quickly a host closes the port
// and opens it again.
//
// Held: we keep a slave descriptor of our own open, so the master never
// hangs up and a poll on it stays quiet while no host is there; hosts are
// then counted by their opens and closes (TakeHostEvents). Not held: the
// master hangs up whenever no host has the port open (PtyChip watches that).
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
    bool Open(bool holdSlave);
    void Close();

    bool Ok() const { return master_ >= 0; }
    int Master() const { return master_; }  // non-blocking
    int Events() const { return events_; }  // readable when a host opened or closed it
    const std::string& Path() const { return path_; }

    struct HostEvents {
        int opens = 0;
        int closes = 0;
    };
    // The opens and closes by hosts since the last call (our own left out).
    HostEvents TakeHostEvents();
    // Whether a host holds the port open, as the events have told (held only).
    bool HostOpen() const { return hostOpens_ > 0; }
    // Drops what the master has sent that no host has read.
    void FlushToHost();

  private:
    int master_ = -1;
    int slave_ = -1;  // held
    int events_ = -1;
    int hostOpens_ = 0;
    std::string path_;
};

}  // namespace vx::controller
