/*
 * Serves Modbus TCP clients on the loopback address and passes their requests to the program one
 * at a time. Serve reads each client's bytes into its inbox and queues every whole request in
 * pending_. SendNext moves the oldest request out as an RTU frame. Answer collects the program's
 * bytes until the bridge can tell the answer's length, then Reply sends the TCP answer and frees
 * the slot. A client that leaves loses its queued requests, while its request already out still
 * waits for the program's answer.
 */
#include "controller/ModbusTcpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "controller/FdIo.h"

namespace vx::controller {

bool ModbusTcpServer::Listen(int port, std::string& error) {
    Close();
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int one = 1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    // A socket that could not be made skips the other calls; any failure closes the socket and
    // leaves listen_ at -1.
    if (s < 0 || setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 ||
        bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(s, 8) != 0) {
        error = "cannot take Modbus TCP on 127.0.0.1:" + std::to_string(port) + ": " +
                std::strerror(errno);
        if (s >= 0) close(s);
        return false;
    }
    listen_ = s;
    return true;
}

void ModbusTcpServer::Close() {
    for (Client& c : clients_)
        close(c.fd);
    clients_.clear();
    pending_.clear();
    out_.reset();
    if (listen_ >= 0) close(listen_);
    listen_ = -1;
}

void ModbusTcpServer::AddPolls(std::vector<pollfd>& fds) const {
    fds.push_back({listen_, POLLIN, 0});
    for (const Client& c : clients_)
        fds.push_back({c.fd, POLLIN, 0});
}

void ModbusTcpServer::Serve(const pollfd* polled, std::size_t count) {
    if (count == 0) return;
    // The clients polled, before any accepted now.
    const std::size_t clients = std::min(count - 1, clients_.size());
    for (std::size_t i = 0; i < clients; ++i) {
        if (polled[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) FromClient(clients_[i]);
    }
    // A dropped client is only marked with fd -1, so the indexes into polled stay valid until this
    // pass is over.
    clients_.erase(
        std::remove_if(clients_.begin(), clients_.end(), [](const Client& c) { return c.fd < 0; }),
        clients_.end());
    // Accepting last keeps new clients, which have no poll entry, out of the pass above.
    if (listen_ >= 0 && (polled[0].revents & POLLIN)) Accept();
}

void ModbusTcpServer::Accept() {
    for (;;) {
        const int fd = accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // The listener is non-blocking, so the loop takes every waiting connection and stops once
        // accept fails.
        if (fd < 0) return;
        clients_.push_back({fd, {}});
    }
}

void ModbusTcpServer::FromClient(Client& c) {
    std::uint8_t buffer[1024];
    const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
    if (n <= 0) {
        if (n < 0 && errno == EAGAIN) return;
        Drop(c);
        return;
    }
    c.inbox.insert(c.inbox.end(), buffer, buffer + n);
    TcpRequest request;
    int taken = 0;
    // One read may carry several requests, or part of one that stays in the inbox for the next
    // read.
    while ((taken = TakeTcpRequest(c.inbox, request)) > 0)
        pending_.push_back({c.fd, request});
    if (taken < 0) Drop(c);
}

void ModbusTcpServer::Drop(Client& c) {
    const int fd = c.fd;
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [fd](const Pending& p) { return p.fd == fd; }),
                   pending_.end());
    // The request out keeps its slot until the program answers or it is abandoned; fd -1 only
    // stops Reply from writing to the closed socket.
    if (out_ && out_->fd == fd) out_->fd = -1;
    close(fd);
    c.fd = -1;
}

std::optional<ModbusTcpServer::Clock::time_point> ModbusTcpServer::Deadline() const {
    if (!out_) return std::nullopt;
    return out_->deadline;
}

std::optional<std::vector<std::uint8_t>> ModbusTcpServer::SendNext(std::optional<int> station,
                                                                   Clock::time_point now) {
    // Only one request is out at a time, so nothing is sent until Reply clears out_.
    if (out_ || pending_.empty()) return std::nullopt;
    const Pending next = pending_.front();
    pending_.pop_front();
    if (!station) {
        SendAll(next.fd, TcpAnswer(next.request, std::nullopt));
        return std::nullopt;
    }
    out_ = InFlight{next.fd, next.request, {}, now + kAnswer};
    return RtuRequest(*station, next.request);
}

bool ModbusTcpServer::Answer(const std::uint8_t* bytes, std::size_t count) {
    if (!out_) return false;
    out_->answer.insert(out_->answer.end(), bytes, bytes + count);
    const int length = RtuAnswerLength(out_->answer);
    if (length < 0) {
        Reply(std::nullopt);
        return true;
    }
    if (length > 0 && out_->answer.size() >= static_cast<std::size_t>(length)) {
        // Bytes beyond the answer's length are not passed on.
        Reply(std::vector<std::uint8_t>(out_->answer.begin(), out_->answer.begin() + length));
        return true;
    }
    return false;
}

void ModbusTcpServer::Abandon() {
    Reply(std::nullopt);
}

void ModbusTcpServer::Reply(const std::optional<std::vector<std::uint8_t>>& answer) {
    if (!out_) return;
    if (out_->fd >= 0) SendAll(out_->fd, TcpAnswer(out_->request, answer));
    out_.reset();
}

}  // namespace vx::controller
