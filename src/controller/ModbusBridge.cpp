/*
 * Converts between Modbus TCP and RTU. TakeTcpRequest cuts whole requests off a client's byte
 * stream, and RtuRequest frames the request's PDU for the program's station. TcpAnswer checks the
 * RTU answer's CRC and wraps its PDU in the client's transaction and unit. A missing or damaged
 * answer becomes exception 0x0B for the request's function.
 */
#include "controller/ModbusBridge.h"

#include "outside/ModbusFrame.h"

namespace vx::controller {
namespace {

constexpr std::size_t kHeader = 7;  // transaction, protocol, length, unit
constexpr std::uint8_t kTargetFailed = 0x0B;

}  // namespace

int TakeTcpRequest(std::vector<std::uint8_t>& inbox, TcpRequest& request) {
    if (inbox.size() < kHeader) return 0;
    const int protocol = inbox[2] << 8 | inbox[3];
    // The length field counts the unit byte and the PDU, so a whole request is 6 + length bytes:
    // with length 6 it is 12 bytes, and the PDU is bytes 7 to 11.
    const std::size_t length = static_cast<std::size_t>(inbox[4] << 8 | inbox[5]);
    // The unit and a PDU of at most 253 bytes.
    if (protocol != 0 || length < 2 || length > 254) return -1;
    if (inbox.size() < 6 + length) return 0;
    request.transaction = static_cast<std::uint16_t>(inbox[0] << 8 | inbox[1]);
    request.unit = inbox[6];
    request.pdu.assign(inbox.begin() + kHeader,
                       inbox.begin() + static_cast<std::ptrdiff_t>(6 + length));
    // Bytes after this request stay in the inbox for the next call.
    inbox.erase(inbox.begin(), inbox.begin() + static_cast<std::ptrdiff_t>(6 + length));
    return 1;
}

std::vector<std::uint8_t> RtuRequest(int station, const TcpRequest& request) {
    return modbus::Frame(modbus::Transport::Rtu, station, 0, request.pdu);
}

std::vector<std::uint8_t> TcpAnswer(const TcpRequest& request,
                                    const std::optional<std::vector<std::uint8_t>>& rtuAnswer) {
    std::vector<std::uint8_t> pdu;
    // An RTU answer is the station, the PDU, then the CRC with its low byte first; four bytes or
    // more leave a PDU of at least one byte.
    if (rtuAnswer && rtuAnswer->size() >= 4) {
        const auto& a = *rtuAnswer;
        const std::uint16_t crc = modbus::Crc16(a.data(), a.size() - 2);
        if (a[a.size() - 2] == (crc & 0xFF) && a[a.size() - 1] == (crc >> 8))
            pdu.assign(a.begin() + 1, a.end() - 2);
    }
    if (pdu.empty()) {
        const std::uint8_t function = request.pdu.empty() ? 0 : request.pdu[0];
        // For function 0x03 this gives 0x83 0x0B; with no PDU at all the function is taken as 0.
        pdu = {static_cast<std::uint8_t>(function | 0x80), kTargetFailed};
    }
    std::vector<std::uint8_t> answer = {static_cast<std::uint8_t>(request.transaction >> 8),
                                        static_cast<std::uint8_t>(request.transaction),
                                        0,
                                        0,
                                        static_cast<std::uint8_t>((pdu.size() + 1) >> 8),
                                        static_cast<std::uint8_t>(pdu.size() + 1),
                                        request.unit};
    answer.insert(answer.end(), pdu.begin(), pdu.end());
    return answer;
}

int RtuAnswerLength(const std::vector<std::uint8_t>& bytes) {
    return modbus::AnswerLength(modbus::Transport::Rtu, bytes.data(), bytes.size());
}

}  // namespace vx::controller
