// Modbus TCP in front of the controller's serial Modbus, as an Ethernet
// model answers it: a request of a TCP client goes to the program as an RTU
// frame for the program's own station (an Ethernet model answers whatever
// unit it is asked as), and the program's answer goes back under the
// client's header. A request the program does not answer gets the gateway's
// exception 0x0B (no answer from the target).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vx::controller {

struct TcpRequest {
    std::uint16_t transaction = 0;
    std::uint8_t unit = 0;
    std::vector<std::uint8_t> pdu;
};

// Takes one whole request from the front of the client's bytes: 1 when one
// was taken, 0 while it is not complete, -1 for bytes that are no Modbus TCP
// request (the connection is then closed).
int TakeTcpRequest(std::vector<std::uint8_t>& inbox, TcpRequest& request);

// The request as the program's serial line takes it.
std::vector<std::uint8_t> RtuRequest(int station, const TcpRequest& request);

// The client's answer from the program's RTU answer; the exception 0x0B
// where none came or it is damaged.
std::vector<std::uint8_t> TcpAnswer(const TcpRequest& request,
                                    const std::optional<std::vector<std::uint8_t>>& rtuAnswer);

// The length of the RTU answer whose first bytes are given: 0 while too few
// have come to tell, -1 when they cannot begin one.
int RtuAnswerLength(const std::vector<std::uint8_t>& bytes);

}  // namespace vx::controller
