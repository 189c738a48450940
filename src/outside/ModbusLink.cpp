/*
 * Holds the controller link's open and close, the checks on each request, the worker thread that
 * alone uses the port or socket, and flat functions that forward to one shared link. Callers on
 * other threads start a read (StartRead replaces pendingRead_ and bumps lastTag_), then poll
 * RetakeBits or RetakeWords, or block in WriteAndWait on doneCv_. Run sends queued writes first,
 * then the pending read, and releases mutex_ while Transact sends a frame and collects the answer;
 * only an answer whose tag is still lastTag_ is stored. context_, fd_, stopFd_, station_ and
 * timing_ are set in Open before the worker starts and released in Close only after it has been
 * joined. After an exchange without a whole answer, Quiet drains the line before the next request.
 */
#include "outside/ModbusLink.h"

#include <modbus.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "outside/ModbusFrame.h"
#include "platform/DeviceLoss.h"
#include "platform/SerialPortNames.h"
#include "platform/SerialPortProbe.h"

namespace vx {
namespace {

// StartRead checks counts against these two limits; WriteWords refuses more than kMaxWriteWords
// words in one request.
constexpr int kMaxReadBits = 2000;  // the protocol's limits per request
constexpr int kMaxReadWords = 125;
constexpr int kMaxWriteWords = 3;

// Fields follow ModbusArea's order. Example: code 106 reads T contacts with function 1 at base
// 10400, so T5 is coil 10405; readEntries 401 lets reads reach 0-400 while devices 400 lets code
// 110 write only 0-399.
constexpr ModbusArea kAreas[] = {
    // code, bits, write, function, base, readEntries, devices
    {2, true, false, 2, 0, 381, 378},                                                  // X
    {1, true, false, 1, 0, 10001, 10000},    {5, true, true, 5, 0, 10001, 10000},      // M
    {12, true, false, 1, 10000, 201, 200},   {14, true, true, 5, 10000, 201, 200},     // S
    {106, true, false, 1, 10400, 401, 400},  {110, true, true, 5, 10400, 401, 400},    // T
    {107, true, false, 1, 10800, 201, 200},  {111, true, true, 5, 10800, 201, 200},    // C
    {105, true, false, 1, 11000, 381, 378},  {109, true, true, 5, 11000, 381, 378},    // Y
    {3, false, false, 3, 0, 20001, 20001},   {16, false, true, 16, 0, 20001, 20001},   // D
    {4, false, false, 3, 21000, 401, 400},   {102, false, true, 16, 21000, 401, 400},  // T values
    {101, false, false, 3, 21500, 201, 200}, {103, false, true, 16, 21500, 201, 200},  // C values
};

// The header keeps the libmodbus context as void*; every use goes through this cast.
modbus_t* Ctx(void* context) {
    return static_cast<modbus_t*>(context);
}

// Accepts 1 to 5 decimal digits, so the value never exceeds 99999 and cannot overflow int. "502"
// gives 502; "00502" also gives 502; "0", "65536", "+80" and "" give nothing.
std::optional<int> TcpPortNumber(const std::string& text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    return value;
}

}  // namespace

// Linear search over the table; each code appears once, so the first match is the only one.
std::optional<ModbusArea> AreaOfCode(int code) {
    for (const ModbusArea& area : kAreas) {
        if (area.code == code) return area;
    }
    return std::nullopt;
}

// Any code not listed gives 0, which Open treats as unusable parameters.
int BaudOfCode(int baudCode) {
    switch (baudCode) {
        case 6:
            return 9600;
        case 8:
            return 19200;
        case 9:
            return 38400;
        case 11:
            return 57600;
        case 12:
            return 115200;
        default:
            return 0;
    }
}

// Ports 0-7 are serial lines; kTcpPort, port 8, allows station 0 as well.
bool LinkReachesStation(int port, int station) {
    if (port == kTcpPort) return station >= 0 && station <= 255;
    return station >= 1 && station <= 255;
}

ModbusLink::ModbusLink() : ModbusLink(Timing{}) {}

ModbusLink::ModbusLink(Timing timing) : timing_(timing), nextTiming_(timing) {}

// Joins the worker and frees the context if still open; the shared link is a function-local
// static, so this also runs at program exit.
ModbusLink::~ModbusLink() {
    Close();
}

PortOpenError ModbusLink::Open(const LinkParameters& p) {
    Close();
    // Close above has joined any worker, so no thread reads timing_ while it is replaced;
    // SetTiming only changes nextTiming_.
    timing_ = nextTiming_;  // no worker runs now
    // A port below 0 or above 8 fails both tests and reaches the final else, returning EINVAL.
    const bool serial = p.port >= 0 && p.port < kTcpPort;
    const std::string where = serial ? SerialPortPath(p.port) : p.tcpAddress + ":" + p.tcpPort;
    const PortOpenError unusable = PortFailure(PortOpenKind::Other, where, EINVAL);
    modbus_t* ctx = nullptr;
    if (serial) {
        const int baud = BaudOfCode(p.baudCode);
        if (baud == 0 || !LinkReachesStation(p.port, p.station)) return unusable;
        char parity = 'N';
        int stopBits = 1;
        // Frame 0 is N 8 2; 1 and 2 are O 8 1 and E 8 1, since stopBits stays 1 for them.
        switch (p.frame) {
            case 0:
                parity = 'N', stopBits = 2;
                break;
            case 1:
                parity = 'O';
                break;
            case 2:
                parity = 'E';
                break;
            default:
                return unusable;
        }
        // Locked before libmodbus opens it: a port that another window or
        // program holds is left alone.
        if (PortOpenError refused = portLock_.Acquire(where); !refused) return refused;
        // tcgetattr on the locked descriptor tests that the path is a terminal before libmodbus
        // opens it; the lock is released on this and every later failure.
        termios terminal{};
        if (::tcgetattr(portLock_.Descriptor(), &terminal) != 0) {
            const int error = errno;
            portLock_.Release();
            return error == ENOTTY ? DescribeNoTerminal(where)
                                   : DescribePortOpenFailure(where, error);
        }
        // Applied after the frame check, so an unknown frame still fails even on a
        // pseudo-terminal.
        if (IsPseudoTerminal(where)) parity = 'N';
        ctx = modbus_new_rtu(where.c_str(), baud, parity, 8, stopBits);
    } else if (p.port == kTcpPort) {
        if (!LinkReachesStation(p.port, p.station) || p.tcpAddress.empty() ||
            !TcpPortNumber(p.tcpPort))
            return unusable;
        // The port text was checked by TcpPortNumber above; libmodbus takes host and service as
        // strings.
        ctx = modbus_new_tcp_pi(p.tcpAddress.c_str(), p.tcpPort.c_str());
    } else {
        return unusable;
    }
    if (ctx == nullptr) {
        const int error = errno;
        portLock_.Release();
        return PortFailure(PortOpenKind::Other, where, error);
    }
    // No station is given to libmodbus: it sends none of the link's requests.
    if (modbus_connect(ctx) != 0) {
        // errno is saved first because modbus_free and Release may change it.
        const int error = errno;
        modbus_free(ctx);
        portLock_.Release();
        // A failed TCP connect keeps only the Unreachable kind; every other cause is reported as
        // Other with the saved errno.
        if (!serial) {
            const PortOpenKind kind = ClassifyOpenErrno(error);
            return PortFailure(kind == PortOpenKind::Unreachable ? kind : PortOpenKind::Other,
                               where, error);
        }
        return DescribePortOpenFailure(where, error);
    }
    // The event counter is written once by Close; its readability ends any poll in WaitFor, even
    // one for a slow answer.
    const int stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd < 0 || modbus_get_socket(ctx) < 0) {
        const int error = errno;
        if (stopFd >= 0) ::close(stopFd);
        modbus_close(ctx);
        modbus_free(ctx);
        portLock_.Release();
        return PortFailure(PortOpenKind::Other, where, error);
    }
    context_ = ctx;
    fd_ = modbus_get_socket(ctx);
    stopFd_ = stopFd;
    tcp_ = p.port == kTcpPort;
    device_ = serial ? where : std::string();
    station_ = p.station;
    {
        // Bumping lastTag_ here makes any Retake fail until a read of this link succeeds.
        std::lock_guard lock(mutex_);
        open_ = true;
        stop_ = false;
        gone_ = false;
        pendingRead_.reset();
        answer_ = Answer{};
        answer_.tag = ++lastTag_;
    }
    // Started last, so every field above is set before Run reads it.
    worker_ = std::thread([this] { Run(); });
    return {};
}

void ModbusLink::Close() {
    {
        std::lock_guard lock(mutex_);
        // A second Close, or one on a link never opened, does nothing.
        if (!open_) return;
        open_ = false;
        stop_ = true;
    }
    // Ends the wait for an answer in flight, then the worker.
    const std::uint64_t one = 1;
    // Makes stopFd_ readable so WaitFor returns Stopped; the write's result is ignored.
    [[maybe_unused]] const ssize_t n = ::write(stopFd_, &one, sizeof one);
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    {
        // Writers still waiting are told their write did not happen.
        std::lock_guard lock(mutex_);
        // Each pointer names a Write on a blocked writer's stack; setting done before doneCv_ is
        // notified lets that writer return false.
        for (Write* w : writes_) {
            w->done = true;
            w->ok = false;
        }
        writes_.clear();
        pendingRead_.reset();
        answer_ = Answer{};
        answer_.tag = ++lastTag_;
    }
    doneCv_.notify_all();
    // The context is freed only after the join, since the worker used it without the mutex.
    modbus_close(Ctx(context_));
    modbus_free(Ctx(context_));
    portLock_.Release();
    context_ = nullptr;
    fd_ = -1;
    ::close(stopFd_);
    stopFd_ = -1;
}

bool ModbusLink::IsOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

bool ModbusLink::DeviceGone() const {
    std::lock_guard lock(mutex_);
    // Reports false on a closed link even if gone_ was left set; Open clears it.
    return open_ && gone_;
}

// Called by the worker from Transact, Send and FailedOrGone while it does not hold mutex_.
void ModbusLink::MarkGone() {
    std::lock_guard lock(mutex_);
    gone_ = true;
}

std::uint64_t ModbusLink::RequestsSent() const {
    std::lock_guard lock(mutex_);
    return requestsSent_;
}

std::size_t ModbusLink::QueuedWrites() const {
    std::lock_guard lock(mutex_);
    return writes_.size();
}

void ModbusLink::ReadBits(int start, int count, int areaCode) {
    StartRead(true, start, count, areaCode);
}

void ModbusLink::ReadWords(int start, int count, int areaCode) {
    StartRead(false, start, count, areaCode);
}

void ModbusLink::StartRead(bool bits, int start, int count, int areaCode) {
    std::lock_guard lock(mutex_);
    // Whatever happens, this is now the last read: an older answer is stale.
    const std::uint64_t tag = ++lastTag_;
    pendingRead_.reset();
    answer_ = Answer{};
    answer_.tag = tag;
    const std::optional<ModbusArea> area = AreaOfCode(areaCode);
    if (!open_ || !area || area->write || area->bits != bits) return;
    if (count < 1 || count > (bits ? kMaxReadBits : kMaxReadWords)) return;
    // Example with code 106: start 399 and count 2 end at 401, allowed; start 400 with count 2
    // ends at 402 and is refused.
    if (start < 0 || start + count > area->readEntries) return;
    // Replacing pendingRead_ drops an earlier read not yet sent; one already on the wire keeps its
    // old tag and is discarded by Run.
    pendingRead_ =
        Read{tag, bits, count, modbus::ReadRequest(area->function, area->base + start, count)};
    wake_.notify_all();
}

bool ModbusLink::RetakeBits(std::uint8_t* destination, int count) {
    std::lock_guard lock(mutex_);
    Answer& a = answer_;
    if (!a.ready || a.taken || !a.bits || a.tag != lastTag_ || destination == nullptr ||
        count < 0 || static_cast<std::size_t>(count) > a.bitValues.size())
        return false;
    std::copy_n(a.bitValues.begin(), count, destination);
    a.taken = true;
    return true;
}

bool ModbusLink::RetakeWords(std::uint16_t* destination, int count) {
    std::lock_guard lock(mutex_);
    Answer& a = answer_;
    if (!a.ready || a.taken || a.bits || a.tag != lastTag_ || destination == nullptr || count < 0 ||
        static_cast<std::size_t>(count) > a.wordValues.size())
        return false;
    std::copy_n(a.wordValues.begin(), count, destination);
    a.taken = true;
    return true;
}

bool ModbusLink::WriteBit(int value, int address, int areaCode) {
    const std::optional<ModbusArea> area = AreaOfCode(areaCode);
    if (!area || !area->write || !area->bits) return false;
    // 255 is accepted as ON; any nonzero value becomes a coil ON request.
    if (value != 0 && value != 1 && value != 255) return false;
    // Example: code 109 with address 7 writes coil 11007; address 378 is refused although reads of
    // that area reach 380.
    if (address < 0 || address >= area->devices) return false;
    Write write;
    write.request = modbus::WriteCoilRequest(area->base + address, value != 0);
    return WriteAndWait(write);
}

bool ModbusLink::WriteWords(const std::uint16_t* source, int address, int count, int areaCode) {
    const std::optional<ModbusArea> area = AreaOfCode(areaCode);
    if (!area || !area->write || area->bits || source == nullptr) return false;
    if (count < 1 || count > kMaxWriteWords) return false;
    // Example with code 16: address 19999 and count 2 end at 20001, allowed; address 20000 with
    // count 2 is refused.
    if (address < 0 || address + count > area->devices) return false;
    Write write;
    write.request = modbus::WriteRegistersRequest(
        area->base + address, std::vector<std::uint16_t>(source, source + count));
    return WriteAndWait(write);
}

// Blocks the calling thread until the worker or Close sets done; the Write stays on this stack
// frame for the whole wait, keeping the queued pointer valid.
bool ModbusLink::WriteAndWait(Write& write) {
    std::unique_lock lock(mutex_);
    if (!open_ || gone_) return false;
    writes_.push_back(&write);
    wake_.notify_all();
    doneCv_.wait(lock, [&] { return write.done; });
    return write.ok;
}

void ModbusLink::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Returns at once when work was queued before the worker began waiting.
        wake_.wait(lock, [this] { return stop_ || !writes_.empty() || pendingRead_.has_value(); });
        if (stop_) return;
        // gone_ is set by MarkGone without waking the worker, so these queued items are failed on
        // its next wake-up.
        if (gone_) {
            // Nothing more goes out: writes fail, the read is never answered.
            for (Write* w : writes_) {
                w->ok = false;
                w->done = true;
            }
            writes_.clear();
            pendingRead_.reset();
            doneCv_.notify_all();
            continue;
        }
        if (!writes_.empty()) {
            // Writes go before further reads; the read in flight has ended here.
            Write* write = writes_.front();
            writes_.pop_front();
            ++requestsSent_;
            lock.unlock();
            std::vector<std::uint8_t> echo;
            const bool ok = Transact(write->request, echo) == Outcome::Answered;
            lock.lock();
            write->ok = ok;
            write->done = true;
            doneCv_.notify_all();
            continue;
        }
        // Copied and cleared before unlocking, so a StartRead during the exchange leaves a fresh
        // pending read for the next pass.
        const Read read = *pendingRead_;
        pendingRead_.reset();
        ++requestsSent_;
        lock.unlock();
        std::vector<std::uint8_t> pdu;
        const bool ok = Transact(read.request, pdu) == Outcome::Answered;
        lock.lock();
        // Only the read asked last may deliver; an abandoned one is dropped.
        if (ok && read.tag == lastTag_) {
            Answer answer;
            answer.tag = read.tag;
            answer.bits = read.bits;
            answer.ready = true;
            if (read.bits) {
                answer.bitValues = modbus::AnswerBits(pdu, read.count);
            } else {
                answer.wordValues = modbus::AnswerWords(pdu, read.count);
            }
            answer_ = std::move(answer);
        }
    }
}

ModbusLink::Outcome ModbusLink::Transact(const std::vector<std::uint8_t>& request,
                                         std::vector<std::uint8_t>& answer) {
    const modbus::Transport transport = tcp_ ? modbus::Transport::Tcp : modbus::Transport::Rtu;
    // The 16-bit counter wraps from 65535 to 0; AnswerPdu is given it so an answer to another
    // transaction is rejected.
    const std::uint16_t transaction = ++transaction_;
    modbus_flush(Ctx(context_));  // what came after the last answer is no answer
    if (!Send(modbus::Frame(transport, station_, transaction, request))) {
        // Send already marks the link gone for a vanished serial device; otherwise the failure is
        // checked once more and the line drained.
        return DeviceGone() ? Outcome::Gone : FailedOrGone();
    }
    // The first byte within the response time-out, each further one within
    // the byte time-out, until the frame is whole.
    std::vector<std::uint8_t> frame;
    std::chrono::milliseconds timeout = timing_.response;
    int length = 0;
    // length stays 0 while AnswerLength cannot yet tell the frame's size; a negative result ends
    // the exchange below.
    while (length <= 0 || frame.size() < static_cast<std::size_t>(length)) {
        switch (WaitFor(POLLIN, timeout)) {
            case Wait::Ready:
                break;
            case Wait::Stopped:
                return Outcome::Stopped;
            case Wait::HungUp:
                MarkGone();
                return Outcome::Gone;
            case Wait::TimedOut:
            case Wait::Failed:
                return FailedOrGone();
        }
        // Never more than the frame: at first only what every answer begins with.
        std::uint8_t bytes[300];
        const std::size_t header = tcp_ ? 6 : 3;
        // Example for RTU: an empty frame asks for 3 bytes; if the frame turns out to be 8 bytes
        // long, the next read asks for 5. Once the header is in without a known length, bytes come
        // one at a time.
        const std::size_t want = length > 0 ? static_cast<std::size_t>(length) - frame.size()
                                 : frame.size() < header ? header - frame.size()
                                                         : std::size_t{1};
        const ssize_t n = ::read(fd_, bytes, std::min(want, sizeof bytes));
        // Goes back to WaitFor, so the byte time-out still bounds the retry.
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // End of file on a serial port is its hang-up; a socket's peer
        // that closed is a failed exchange, as a controller's silence is.
        if (n <= 0) {
            if (!tcp_ && (n == 0 || DeviceGoneError(errno))) {
                MarkGone();
                return Outcome::Gone;
            }
            return FailedOrGone();
        }
        frame.insert(frame.end(), bytes, bytes + n);
        // Only the first wait uses the response time-out; each later gap may be at most the byte
        // time-out.
        timeout = timing_.byte;
        if (length == 0) {
            length = modbus::AnswerLength(transport, frame.data(), frame.size());
            if (length < 0) {
                Quiet();
                return Outcome::Failed;
            }
        }
    }
    std::optional<std::vector<std::uint8_t>> pdu =
        modbus::AnswerPdu(transport, station_, transaction, frame.data(), frame.size());
    if (!pdu) {  // damaged, or sent for another station or an earlier request
        Quiet();
        return Outcome::Failed;
    }
    // A whole frame did arrive, so the line is not drained; a Refused outcome counts as a failure
    // in Run.
    if (modbus::CheckAnswer(request, *pdu) != modbus::AnswerCheck::Ok) return Outcome::Refused;
    answer = std::move(*pdu);
    return Outcome::Answered;
}

bool ModbusLink::Send(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A socket whose peer has gone must fail the send, not raise SIGPIPE.
        const ssize_t n = tcp_ ? ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL)
                               : ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A full send buffer is waited on for up to the response time-out; a time-out or any wait
        // result other than Ready fails the send.
        if (n < 0 && errno == EAGAIN) {
            const Wait wait = WaitFor(POLLOUT, timing_.response);
            if (wait == Wait::Ready) continue;
            if (wait == Wait::HungUp) MarkGone();
            return false;
        }
        if (n < 0 && !tcp_ && DeviceGoneError(errno)) MarkGone();
        return false;
    }
    return true;
}

ModbusLink::Wait ModbusLink::WaitFor(short events, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + timeout;
    for (;;) {
        // Remaining time is recomputed after each interruption against the fixed deadline;
        // rounding up keeps a sub-millisecond remainder from becoming a zero-timeout poll.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        pollfd p[2] = {{fd_, events, 0}, {stopFd_, POLLIN, 0}};
        const int ready =
            ::poll(p, 2, static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, INT_MAX)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Wait::Failed;
        // Checked before the port's events, so a close wins even when answer bytes are waiting.
        if (p[1].revents != 0) return Wait::Stopped;
        if (ready == 0) return Wait::TimedOut;
        // A hang-up or error still lets what was sent before it be read.
        if ((p[0].revents & events) != 0) return Wait::Ready;
        // An error or hang-up on a socket is Failed, not HungUp.
        if (!tcp_ && DeviceGoneEvents(p[0].revents)) return Wait::HungUp;
        return Wait::Failed;
    }
}

ModbusLink::Outcome ModbusLink::FailedOrGone() {
    // For TCP device_ is empty and the check is skipped, so every TCP failure is drained and
    // reported as Failed.
    if (!tcp_ && !DevicePathPresent(device_)) {
        MarkGone();
        return Outcome::Gone;
    }
    Quiet();
    return Outcome::Failed;
}

// Example with the default timing: silence for 250 ms returns after 250 ms; bytes arriving every
// 100 ms keep resetting quietSince, so it returns at the 1000 ms limit.
void ModbusLink::Quiet() {
    using Clock = std::chrono::steady_clock;
    const auto limit = Clock::now() + timing_.quietLimit;
    auto quietSince = Clock::now();
    std::uint8_t scrap[256];
    for (;;) {
        const auto now = Clock::now();
        if (now - quietSince >= timing_.quiet || now >= limit) return;
        // The wait ends at whichever comes first, the end of the needed silence or the overall
        // limit.
        const auto left = std::min(quietSince + timing_.quiet - now, limit - now);
        const Wait wait = WaitFor(POLLIN, std::chrono::ceil<std::chrono::milliseconds>(left));
        if (wait == Wait::TimedOut) continue;  // quiet at last
        if (wait != Wait::Ready) return;       // closing, or nothing more will come
        const ssize_t n = ::read(fd_, scrap, sizeof scrap);
        if (n <= 0) {
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            return;  // the peer has closed
        }
        quietSince = Clock::now();
    }
}

// Built on first use and destroyed at program exit.
ModbusLink& TheModbusLink() {
    static ModbusLink link;
    return link;
}

PortOpenError Modbus_Link_Open(int baudCode, int port, int frame, int station,
                               const std::string& tcpAddress, const std::string& tcpPort) {
    // The braces fill LinkParameters in its declared order: baudCode, port, frame, station,
    // tcpAddress, tcpPort.
    return TheModbusLink().Open({baudCode, port, frame, station, tcpAddress, tcpPort});
}

void Modbus_LinkClose() {
    TheModbusLink().Close();
}

bool Modbus_DeviceGone() {
    return TheModbusLink().DeviceGone();
}

// These read functions return nothing; the outcome is fetched later with Modbus_Retake_B_data or
// Modbus_Retake_W_data.
void Modbus_Read_B_relay(int start, int count, int areaCode) {
    TheModbusLink().ReadBits(start, count, areaCode);
}

void Modbus_Read_W_register(int start, int count, int areaCode) {
    TheModbusLink().ReadWords(start, count, areaCode);
}

bool Modbus_Retake_B_data(std::uint8_t* destination, int count) {
    return TheModbusLink().RetakeBits(destination, count);
}

bool Modbus_Retake_W_data(std::uint16_t* destination, int count) {
    return TheModbusLink().RetakeWords(destination, count);
}

bool Modbus_Write_B_relay(int value, int address, int areaCode) {
    return TheModbusLink().WriteBit(value, address, areaCode);
}

bool Modbus_Write_W_register(const std::uint16_t* source, int address, int count, int areaCode) {
    return TheModbusLink().WriteWords(source, address, count, areaCode);
}

}  // namespace vx
