// Modbus TCP on 127.0.0.1 in front of the program's serial Modbus: the
// clients, their requests waiting in turn, and the one request out to the
// program at a time, answered with what the program sends or, when it
// sends nothing in time, the gateway's exception (ModbusBridge).
#pragma once

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "controller/ModbusBridge.h"

namespace vx::controller {

class ModbusTcpServer {
  public:
    using Clock = std::chrono::steady_clock;
    // How long a request out to the program may wait for its answer.
    static constexpr std::chrono::milliseconds kAnswer{500};

    ModbusTcpServer() = default;
    ~ModbusTcpServer() { Close(); }
    ModbusTcpServer(const ModbusTcpServer&) = delete;
    ModbusTcpServer& operator=(const ModbusTcpServer&) = delete;

    // False with `error` when the port cannot be taken.
    bool Listen(int port, std::string& error);
    void Close();
    bool Listening() const { return listen_ >= 0; }

    // The descriptors to poll, added to `fds`; Serve takes the results from
    // the same place.
    void AddPolls(std::vector<pollfd>& fds) const;
    void Serve(const pollfd* polled, std::size_t count);

    bool Waiting() const { return !pending_.empty(); }
    bool Out() const { return out_.has_value(); }
    std::optional<Clock::time_point> Deadline() const;

    // The next waiting request, as the program's serial line takes it for
    // `station` (nothing without a station: the request is answered with the
    // gateway's exception); it is then out until answered.
    std::optional<std::vector<std::uint8_t>> SendNext(std::optional<int> station,
                                                      Clock::time_point now);
    // The program's bytes while a request is out; true once they answer it.
    bool Answer(const std::uint8_t* bytes, std::size_t count);
    // The request out, answered with the gateway's exception (the program
    // ended, or the time is up).
    void Abandon();

  private:
    struct Client {
        int fd = -1;
        std::vector<std::uint8_t> inbox;
    };
    struct Pending {
        int fd = -1;
        TcpRequest request;
    };
    struct InFlight {
        int fd = -1;
        TcpRequest request;
        std::vector<std::uint8_t> answer;
        Clock::time_point deadline;
    };

    void Accept();
    void FromClient(Client& c);
    void Drop(Client& c);
    void Reply(const std::optional<std::vector<std::uint8_t>>& answer);

    int listen_ = -1;
    std::vector<Client> clients_;
    std::deque<Pending> pending_;
    std::optional<InFlight> out_;
};

}  // namespace vx::controller
