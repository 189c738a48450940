// The controller's COM1 as the host sees it: the pseudo-terminal (and, on
// request, a symbolic link to it that one controller at a time serves), the
// watch that tells a boot-loader call from the program's Modbus, and whether
// a host holds the port.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "controller/InstanceLock.h"
#include "controller/LinkWatch.h"
#include "controller/PtyPort.h"

namespace vx::controller {

class HostLine {
  public:
    HostLine() = default;
    ~HostLine() { Close(); }
    HostLine(const HostLine&) = delete;
    HostLine& operator=(const HostLine&) = delete;

    // Checks the link (another controller serves it, a file that is no link
    // is in its place), then makes the port and the link. False with `error`;
    // nothing is left then.
    bool Open(const std::string& link, std::string& error);
    // Removes the link (only while it still leads to our port) and the port.
    void Close();

    const std::string& Device() const { return port_.Path(); }
    // To poll: the master while a host is to be watched for leaving (it
    // hangs up while no host has the port, so it is watched again once one
    // opens it), and the host's opens.
    int WatchedMaster() const { return watchMaster_ ? port_.Master() : -1; }
    int Opens() const { return port_.Events(); }

    // What hosts did with the port since the last call: a host that opened
    // it makes the line count as quiet. (A close and an open at once come
    // both, the hang-up between them too short to see.)
    PtyPort::HostEvents TakeHostEvents();
    // No host holds the port any more.
    void HostLeft() { watchMaster_ = false; }

    // What the host sent (none when nothing came).
    std::vector<std::uint8_t> Read();
    void Write(const std::vector<std::uint8_t>& bytes);
    LinkWatch& Watch() { return watch_; }

  private:
    PtyPort port_;
    LinkWatch watch_;
    InstanceLock linkLock_;
    std::string link_;
    bool watchMaster_ = true;
};

}  // namespace vx::controller
