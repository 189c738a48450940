/*
 * Runs qemu-system-arm as a child process on a firmware image, frozen at reset, and drives it over
 * Unix sockets in a private temporary folder. The GDB remote stub carries packets with checksums
 * and acknowledgements buffered in inbox_, an optional QMP monitor runs human-monitor commands,
 * and the serial line is optionally a socket or a pty. Other calls need a successful Start; Stop
 * closes descriptors, kills and reaps the child and removes the folder. running_ tracks whether
 * the board executes: memory and breakpoint calls Pause it, act, and Resume only if it ran before.
 * A semihosting request from the firmware is recorded in hostRequest_ and keeps the board stopped
 * until Stop.
 */
#include "controller/QemuBoard.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "controller/BoardSandbox.h"
#include "controller/FdIo.h"
#include "platform/FileIo.h"
#include "platform/Launcher.h"

namespace vx::controller {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kQemu = "qemu-system-arm";
// ReadMemory and WriteMemory split accesses into pieces of this size, so a 1300-byte write goes
// out as 512, 512 and 276 bytes.
constexpr std::size_t kMemoryChunk = 512;  // bytes per m/M packet, well below the stub's limit

// Lowercase hex with no prefix and no leading zeros, the form GDB packets take: 0x20000000 gives
// "20000000", 16 gives "10".
std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

// Two lowercase digits per byte, high nibble first: {0x0A, 0xFF} gives "0aff".
std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// Any character that is not a hex digit gives -1, which callers treat as an unreadable reply.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A stream socket connected to the Unix socket at the path; -1 while none
// listens there.
int ConnectUnix(const std::string& path) {
    sockaddr_un a{};
    // The path and its terminating NUL must both fit in sun_path, so a path exactly as long as the
    // field is refused.
    if (path.size() >= sizeof a.sun_path) return -1;
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return -1;
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(s);
        return -1;
    }
    return s;
}

// Reads one line (without its end) from a socket, by the deadline.
std::optional<std::string> ReadLine(int fd, std::string& inbox, Clock::time_point deadline) {
    while (true) {
        const std::size_t end = inbox.find('\n');
        if (end != std::string::npos) {
            std::string line = inbox.substr(0, end);
            inbox.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{fd, POLLIN, 0};
        // A poll timeout or interruption only loops; the deadline check above ends the wait.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return std::nullopt;
        inbox.append(buffer, static_cast<std::size_t>(n));
    }
}

bool SendText(int fd, const std::string& text) {
    return SendAll(fd, text.data(), text.size());
}

// The text of a JSON string that starts at `at` (its opening quote).
std::optional<std::string> JsonString(const std::string& json, std::size_t at) {
    if (at >= json.size() || json[at] != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = at + 1; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"') return out;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= json.size()) break;
        switch (json[i]) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u': {
                // Needs four digits plus at least one character after them, where the closing
                // quote must be.
                if (i + 4 >= json.size()) return std::nullopt;
                const unsigned long code = std::strtoul(json.substr(i + 1, 4).c_str(), nullptr, 16);
                out += code < 0x80 ? static_cast<char>(code) : '?';
                i += 4;
                break;
            }
            default:
                out += json[i];
                break;
        }
    }
    return std::nullopt;
}

// The path from the root (as it is when it already is one, or cannot be
// made one).
std::string Absolute(const std::string& path) {
    std::error_code error;
    const auto whole = std::filesystem::absolute(path, error);
    return error ? path : whole.string();
}

// The pseudo-terminal qemu names on its output, empty while none.
std::string PtyOf(const std::string& log) {
    const std::string mark = "char device redirected to ";
    const std::size_t at = log.find(mark);
    if (at == std::string::npos) return {};
    const std::size_t from = at + mark.size();
    const std::size_t end = log.find_first_of(" \t\r\n", from);
    if (end == std::string::npos) return {};  // the line is not complete yet
    return log.substr(from, end - from);
}

}  // namespace

// Looks only on PATH; an options.program given to Start is not consulted.
bool QemuBoard::Available() {
    return !Program().empty();
}

std::string QemuBoard::Program() {
    return FindExecutable(kQemu);
}

QemuBoard::~QemuBoard() {
    Stop();
}

bool QemuBoard::Fail(const std::string& text) {
    error_ = text;
    return false;
}

// Stop first lets one object be started again. options_ keeps a copy because later calls read
// options_.timeout.
bool QemuBoard::Start(const std::string& imagePath, const Options& options) {
    Stop();
    options_ = options;
    error_.clear();
    const std::string qemu = options.program.empty() ? FindExecutable(kQemu) : options.program;
    if (qemu.empty()) return Fail("qemu-system-arm is not on PATH");
    if (access(imagePath.c_str(), R_OK) != 0) return Fail("no image " + imagePath);
    if (options.symbols) {
        std::string elf = options.elfPath;
        // Without elfPath the symbols come from plc.elf beside the image: "out/fw.bin" gives
        // "out/plc.elf", and an image path with no slash gives "plc.elf" in the current directory.
        if (elf.empty()) {
            const std::size_t slash = imagePath.rfind('/');
            elf = (slash == std::string::npos ? std::string() : imagePath.substr(0, slash + 1)) +
                  "plc.elf";
        }
        symbols_ = ReadElfSymbols(elf);
        // An empty symbol table counts as failure, since symbol lookups would all fail later.
        if (symbols_.empty()) return Fail("no symbols in " + elf);
    }

    // The stub, the monitor and the serial port listen on sockets in a
    // folder of the board's own, which no other program can take.
    char folder[] = "/tmp/vx-board-XXXXXX";
    if (!mkdtemp(folder)) return Fail("cannot make the board's folder");
    folder_ = folder;
    logPath_ = folder_ + "/qemu.log";
    // The log receives qemu's standard output and error; Log() rereads it to find the pty name and
    // to explain failures.
    const int logFd = open(logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (logFd < 0) {
        Stop();
        return Fail("cannot make qemu's log file");
    }
    const std::string gdbPath = folder_ + "/gdb", monitorPath = folder_ + "/qmp",
                      serialPath = folder_ + "/com1";
    // qemu runs in the board's folder, so its paths are whole ones.
    std::vector<std::string> args = {Absolute(qemu), "-M", options.machine, "-nographic"};
    // -S starts the CPU halted, so the stub's first stop reply comes at reset. wait=off lets qemu
    // run before any client connects, so the connect loop below can retry.
    args.insert(args.end(), {"-monitor", "none", "-kernel", Absolute(imagePath), "-S", "-gdb",
                             "unix:" + gdbPath + ",server=on,wait=off"});
    if (options.serialSocket) {
        args.insert(args.end(),
                    {"-chardev", "socket,id=com1,path=" + serialPath + ",server=on,wait=off",
                     "-serial", "chardev:com1"});
    } else {
        args.insert(args.end(), {"-serial", options.serialPty ? "pty" : "none"});
    }
    if (options.monitor)
        args.insert(args.end(), {"-qmp", "unix:" + monitorPath + ",server=on,wait=off"});
    // Eight nanoseconds an instruction, about the board's own 120 MHz. The
    // shift is fixed: qemu's adaptive one never lets an idle board's clock
    // pass the wall clock, so after any busy stretch (a master polling, the
    // scans a late tick held back) the board slept without a tick for as
    // long as its clock had run ahead, up to half a second.
    if (options.hostClock) {
        args.insert(args.end(), {"-icount", "shift=3,sleep=on"});
        for (const std::string& a : SemihostingArguments())
            args.push_back(a);
    }
    for (const std::string& a : SandboxArguments())
        args.push_back(a);
    // argv and envp point into args and environment, which must outlive execve; both are built
    // before fork so the child only has to exec.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = SandboxEnvironment();
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // The parent's pid is taken before fork so the child can tell whether the parent died before
    // prctl took effect.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(logFd);
        Stop();
        return Fail("cannot start qemu");
    }
    if (pid == 0) {
        // Dies with the process that started it; nothing on the terminal,
        // and no signal of the terminal's (Ctrl+C is its owner's to handle).
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A different parent means the original already exited before the death signal was armed,
        // so the child quits instead of running unowned.
        if (getppid() != parent) _exit(127);
        setpgid(0, 0);
        sigset_t none;
        sigemptyset(&none);
        // The child inherits the parent's blocked signals across fork and exec; clearing the mask
        // gives qemu the default set.
        sigprocmask(SIG_SETMASK, &none, nullptr);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(logFd, 1);  // the pseudo-terminal's name comes on standard output
        dup2(logFd, 2);
        if (chdir(folder_.c_str()) != 0) _exit(127);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // The child holds its own copy of the log descriptor; the parent's copy is no longer needed.
    close(logFd);
    pid_ = pid;

    const auto deadline = Clock::now() + options.timeout;
    // Polls every 5 ms until each requested endpoint exists. If qemu dies, Start stops at once and
    // reports its log.
    while (Clock::now() < deadline) {
        if (!Alive()) return Fail("qemu ended at start: " + Log());
        if (options.serialPty && serialDevice_.empty()) serialDevice_ = PtyOf(Log());
        if (socket_ < 0) socket_ = ConnectUnix(gdbPath);
        if (options.monitor && monitor_ < 0) monitor_ = ConnectUnix(monitorPath);
        if (options.serialSocket && serial_ < 0) serial_ = ConnectUnix(serialPath);
        const bool ready = socket_ >= 0 && (!options.serialPty || !serialDevice_.empty()) &&
                           (!options.monitor || monitor_ >= 0) &&
                           (!options.serialSocket || serial_ >= 0);
        if (ready) break;
        std::this_thread::sleep_for(milliseconds(5));
    }
    // The loop can also end by deadline, so readiness is checked again here.
    if (socket_ < 0 || (options.serialPty && serialDevice_.empty()) ||
        (options.monitor && monitor_ < 0) || (options.serialSocket && serial_ < 0)) {
        const std::string log = Log();
        Stop();
        return Fail("qemu's sockets or serial port did not appear in time: " + log);
    }
    // The serial socket is made non-blocking so reads on serial_ return at once when nothing has
    // arrived.
    if (options.serialSocket) fcntl(serial_, F_SETFL, fcntl(serial_, F_GETFL) | O_NONBLOCK);
    if (options.serialPty) {
        // serialHolder_ keeps a descriptor on qemu's pty for as long as the board runs; Stop
        // closes it.
        serialHolder_ = open(serialDevice_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (serialHolder_ < 0) {
            Stop();
            return Fail("cannot open the serial port's pseudo-terminal");
        }
    }
    if (options.monitor) {
        // The greeting, then the capabilities negotiation that opens the
        // command mode.
        const auto greeting = ReadLine(monitor_, monitorInbox_, Clock::now() + options.timeout);
        // The greeting line must carry the "QMP" key, and qmp_capabilities must get a return reply
        // before commands are accepted.
        if (!greeting || greeting->find("\"QMP\"") == std::string::npos ||
            !SendText(monitor_, "{\"execute\":\"qmp_capabilities\"}\n") || !MonitorReply()) {
            Stop();
            return Fail("qemu's monitor does not answer");
        }
    }
    // The board waits, frozen at reset.
    const auto reply = Request("?");
    if (!reply || reply->empty() || ((*reply)[0] != 'T' && (*reply)[0] != 'S')) {
        Stop();
        return Fail("qemu's GDB stub does not answer");
    }
    running_ = false;
    return true;
}

// Every step checks its own state, so calling Stop twice or on a board never started does nothing
// more. waitpid is retried on EINTR so the killed child is reaped. Only the four known names are
// unlinked before rmdir.
void QemuBoard::Stop() {
    for (int* fd : {&socket_, &serialHolder_, &monitor_, &serial_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    if (!folder_.empty()) {
        for (const char* name : {"/gdb", "/qmp", "/com1", "/qemu.log"})
            unlink((folder_ + name).c_str());
        rmdir(folder_.c_str());
        folder_.clear();
    }
    logPath_.clear();
    running_ = false;
    hostRequest_.reset();
    inbox_.clear();
    monitorInbox_.clear();
    serialDevice_.clear();
}

// Reaps a finished child and clears pid_, so Stop does not signal or wait on it again. A waitpid
// error also gives false but keeps pid_.
bool QemuBoard::Alive() {
    if (pid_ <= 0) return false;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == 0) return true;
    if (done == pid_) pid_ = -1;
    return false;
}

// Rereads the whole file on each call; empty when there is no log or it cannot be read.
std::string QemuBoard::Log() const {
    return logPath_.empty() ? std::string() : ReadWholeFile(logPath_).value_or(std::string());
}

// One deadline covers all lines read. Event lines are skipped until a return or an error arrives.
std::optional<std::string> QemuBoard::MonitorReply() {
    const auto deadline = Clock::now() + options_.timeout;
    while (true) {
        const auto line = ReadLine(monitor_, monitorInbox_, deadline);
        if (!line) {
            Fail("qemu's monitor did not answer in time");
            return std::nullopt;
        }
        // Events come in between; the answer is the first return or error.
        if (line->rfind("{\"return\"", 0) == 0) return *line;
        if (line->rfind("{\"error\"", 0) == 0) {
            Fail("qemu's monitor refused: " + *line);
            return std::nullopt;
        }
    }
}

// Only quotes and backslashes are escaped for the JSON string. The answer's text is the JSON
// string found at the first quote after the reply's first colon.
std::optional<std::string> QemuBoard::MonitorCommand(const std::string& command) {
    if (monitor_ < 0) {
        Fail("the board has no monitor");
        return std::nullopt;
    }
    std::string escaped;
    for (char c : command) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    if (!SendText(monitor_,
                  "{\"execute\":\"human-monitor-command\",\"arguments\":{\"command-line\":\"" +
                      escaped + "\"}}\n")) {
        Fail("qemu's monitor is gone");
        return std::nullopt;
    }
    const auto reply = MonitorReply();
    if (!reply) return std::nullopt;
    const std::size_t colon = reply->find(':');
    const std::size_t quote = reply->find('"', colon);
    auto text = JsonString(*reply, quote);
    if (!text) Fail("a garbled answer of qemu's monitor");
    return text;
}

// Reads physical memory through the monitor's xp command without pausing the board, in pieces of
// up to 1024 bytes.
std::optional<std::vector<std::uint8_t>> QemuBoard::ReadLive(std::uint32_t address,
                                                             std::size_t size) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size);
    while (bytes.size() < size) {
        const std::size_t n = std::min<std::size_t>(size - bytes.size(), 1024);
        const auto at = address + static_cast<std::uint32_t>(bytes.size());
        const auto text = MonitorCommand("xp /" + std::to_string(n) + "xb 0x" + Hex(at));
        if (!text) return std::nullopt;
        // Lines of "address: 0x.. 0x..": the bytes after each colon.
        std::size_t got = 0;
        std::size_t line = 0;
        // Each line looks like "20000000: 0x01 0x02"; every number after the colon is a byte.
        // strtoul accepts the 0x prefix. A token that would run past the line's end stops that
        // line.
        while (line < text->size()) {
            std::size_t end = text->find('\n', line);
            if (end == std::string::npos) end = text->size();
            const std::size_t colon = text->find(':', line);
            if (colon != std::string::npos && colon < end) {
                const char* p = text->c_str() + colon + 1;
                const char* stop = text->c_str() + end;
                while (p < stop) {
                    char* next = nullptr;
                    const unsigned long value = std::strtoul(p, &next, 16);
                    if (next == p || next > stop) break;
                    bytes.push_back(static_cast<std::uint8_t>(value));
                    ++got;
                    p = next;
                }
            }
            line = end + 1;
        }
        // A count other than n means the text was not what was expected, so the whole read fails.
        if (got != n) {
            Fail("qemu's monitor read " + std::to_string(got) + " bytes of " + std::to_string(n) +
                 " at 0x" + Hex(at));
            return std::nullopt;
        }
    }
    return bytes;
}

// Fail returns false, so a failed send yields false with the error recorded.
bool QemuBoard::SendRaw(const std::string& bytes) {
    return SendText(socket_, bytes) || Fail("the GDB connection broke");
}

// Frames data as $data#cs, where cs is the byte sum mod 256 in two hex digits: "?" gives "$?#3f".
// A '-' resends it, up to three times, and each try gets its own deadline.
bool QemuBoard::SendPacket(const std::string& data) {
    if (socket_ < 0) return Fail("the board is not started");
    unsigned sum = 0;
    for (char c : data)
        sum += static_cast<std::uint8_t>(c);
    char tail[4];
    std::snprintf(tail, sizeof tail, "#%02x", sum & 0xFF);
    const std::string packet = "$" + data + tail;
    for (int tries = 0; tries < 3; ++tries) {
        if (!SendRaw(packet)) return false;
        // The acknowledgement.
        const auto deadline = Clock::now() + options_.timeout;
        while (true) {
            if (!inbox_.empty()) {
                const char c = inbox_[0];
                if (c == '+') {
                    inbox_.erase(0, 1);
                    return true;
                }
                if (c == '-') {
                    inbox_.erase(0, 1);
                    break;  // send again
                }
                // That byte stays in inbox_, so ReceivePacket still finds the packet.
                return true;  // a packet without an ack before it: take it as acknowledged
            }
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return Fail("no acknowledgement of " + data);
            pollfd p{socket_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            const ssize_t n = recv(socket_, buffer, sizeof buffer, 0);
            if (n <= 0) return Fail("the GDB connection broke");
            inbox_.append(buffer, static_cast<std::size_t>(n));
        }
    }
    return Fail("the GDB stub refused " + data);
}

// Waits for a complete $...#xx packet and acknowledges it with '+'; the checksum is not verified.
// Anything before the '$' is discarded with the packet.
std::optional<std::string> QemuBoard::ReceivePacket(milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        // Stray acknowledgements before a packet are dropped.
        const std::size_t start = inbox_.find('$');
        if (start != std::string::npos) {
            const std::size_t hash = inbox_.find('#', start);
            if (hash != std::string::npos && hash + 2 < inbox_.size()) {
                const std::string body = inbox_.substr(start + 1, hash - start - 1);
                inbox_.erase(0, hash + 3);
                if (!SendRaw("+")) return std::nullopt;
                // Escapes and run lengths.
                std::string out;
                for (std::size_t i = 0; i < body.size(); ++i) {
                    if (body[i] == '}' && i + 1 < body.size()) {
                        // '}' escapes the next byte, which is XORed with 0x20.
                        out += static_cast<char>(body[++i] ^ 0x20);
                    } else if (body[i] == '*' && i + 1 < body.size() && !out.empty()) {
                        // '*' repeats the previous character, the next byte minus 29 times: "0* "
                        // (space is 32) gives "0000".
                        out.append(static_cast<std::size_t>(body[++i] - 29), out.back());
                    } else {
                        out += body[i];
                    }
                }
                return out;
            }
        }
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            Fail("no reply from the GDB stub in time");
            return std::nullopt;
        }
        pollfd p{socket_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[4096];
        const ssize_t n = recv(socket_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            Fail("the GDB connection broke");
            return std::nullopt;
        }
        inbox_.append(buffer, static_cast<std::size_t>(n));
    }
}

// One request, one reply, within options_.timeout.
std::optional<std::string> QemuBoard::Request(const std::string& packet) {
    if (!SendPacket(packet)) return std::nullopt;
    return ReceivePacket(options_.timeout);
}

std::string QemuBoard::Refused() const {
    return "the program asked the computer for \"" + hostRequest_.value_or("") +
           "\", which was refused: the board stays stopped";
}

// Returns true for a stop. T and S are plain stops. A File-I/O call also stops the board, and only
// the first one is kept. W and X mean qemu's process ended; running_ drops but false is returned.
bool QemuBoard::TakeStop(const std::string& reply) {
    if (reply.empty()) return false;
    if (reply[0] == 'T' || reply[0] == 'S') {
        running_ = false;
        return true;
    }
    // A semihosting call for the computer: the board waits for an answer,
    // which it never gets.
    if (const auto call = FileIoCall(reply)) {
        running_ = false;
        if (!hostRequest_) hostRequest_ = *call;
        return true;
    }
    if (reply[0] == 'W' || reply[0] == 'X') running_ = false;  // qemu ends
    return false;
}

// While running, drains whatever the stub sent without blocking, and parses a packet only when a
// whole one is buffered, so the call never waits on the stub.
std::optional<std::string> QemuBoard::HostRequest() {
    if (!running_ || socket_ < 0) return hostRequest_;
    // What the stub sent on its own meanwhile, without waiting.
    for (pollfd p{socket_, POLLIN, 0}; poll(&p, 1, 0) > 0;) {
        char buffer[4096];
        const ssize_t n = recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0) break;  // qemu ended, which Alive() tells
        inbox_.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t start = inbox_.find('$');
    const std::size_t hash = start == std::string::npos ? start : inbox_.find('#', start);
    if (hash != std::string::npos && hash + 2 < inbox_.size()) {
        if (const auto reply = ReceivePacket(options_.timeout)) TakeStop(*reply);
    }
    return hostRequest_;
}

// 0x03 is the bare interrupt byte, not a packet. running_ is cleared even when the reply is no
// stop, since the board is then not taken as running.
bool QemuBoard::Halt() {
    if (!running_) return true;
    if (!SendRaw("\x03")) return false;
    // One reply: the halt's stop, or a request the board stopped for first.
    const auto reply = ReceivePacket(options_.timeout);
    if (!reply) return false;
    running_ = false;
    return TakeStop(*reply);
}

// The 'c' packet gets no reply until the board stops; WaitForStop reads that reply.
bool QemuBoard::Continue() {
    if (running_) return true;
    if (hostRequest_) return Fail(Refused());
    if (!SendPacket("c")) return false;
    running_ = true;
    return true;
}

// On timeout the board is halted, so it is stopped when the failure is reported.
bool QemuBoard::WaitForStop() {
    if (!running_) return true;
    const auto reply = ReceivePacket(options_.timeout);
    if (!reply) {
        Halt();
        return Fail("the board did not stop in time");
    }
    running_ = false;
    if (!TakeStop(*reply)) return Fail("unexpected stop reply " + *reply);
    if (hostRequest_) return Fail(Refused());
    return true;
}

// Z0 sets a software breakpoint and Z1 a hardware one, with kind 2 for a 2-byte Thumb instruction.
// Resume runs even when the stub refused.
bool QemuBoard::InsertBreakpoint(std::uint32_t address, bool hardware) {
    const auto paused = Pause();
    if (!paused) return false;
    const auto reply = Request(std::string(hardware ? "Z1," : "Z0,") + Hex(address) + ",2");
    if (!Resume(*paused)) return false;
    if (!reply || *reply != "OK") return Fail("breakpoint refused at 0x" + Hex(address));
    return true;
}

bool QemuBoard::RemoveBreakpoint(std::uint32_t address, bool hardware) {
    const auto paused = Pause();
    if (!paused) return false;
    const auto reply = Request(std::string(hardware ? "z1," : "z0,") + Hex(address) + ",2");
    if (!Resume(*paused)) return false;
    return reply && *reply == "OK";
}

// Stops at the function's entry count times; a count of zero or less only halts the board.
bool QemuBoard::RunUntil(const std::string& function, int count, bool hardware) {
    const auto symbol = Symbol(function);
    if (!symbol) return Fail("no symbol " + function);
    if (!Halt()) return false;
    for (int i = 0; i < count; ++i) {
        // Leave the function's entry before its breakpoint goes in again: run
        // to its return address. (A single step would not do: a timer
        // interrupt due at that moment takes the step into its handler, and
        // the breakpoint would hit again at once on the way back.)
        if (i > 0) {
            // All registers: r0-r15, eight hex digits each, lr is r14.
            const auto regs = Request("g");
            if (!regs || regs->size() < 16 * 8) return Fail("registers unreadable");
            std::uint32_t back = 0;
            for (int b = 3; b >= 0; --b) {
                // The g reply lists each register's bytes in little-endian order, so b runs from 3
                // to 0. lr digits "01020008" give 0x08000201, and clearing bit 0 (Thumb) gives
                // 0x08000200.
                const std::size_t at = 14 * 8 + 2 * static_cast<std::size_t>(b);
                const int hi = HexDigit((*regs)[at]), lo = HexDigit((*regs)[at + 1]);
                if (hi < 0 || lo < 0) return Fail("registers unreadable");
                back = (back << 8) | static_cast<std::uint32_t>(hi * 16 + lo);
            }
            back &= ~1u;
            if (!InsertBreakpoint(back, true)) return false;
            const bool returned = Continue() && WaitForStop();
            // The return breakpoint is removed whether or not the run reached it, and the result
            // of that removal is ignored.
            RemoveBreakpoint(back, true);
            if (!returned) return false;
        }
        if (!InsertBreakpoint(symbol->address, hardware)) return false;
        const bool ok = Continue() && WaitForStop();
        RemoveBreakpoint(symbol->address, hardware);
        if (!ok) return false;
    }
    return true;
}

// Gives whether the board ran before, so Resume can restore that; nullopt when the halt failed.
std::optional<bool> QemuBoard::Pause() {
    const bool was = running_;
    if (!Halt()) return std::nullopt;
    return was;
}

bool QemuBoard::Resume(bool wasRunning) {
    // A board a request stopped stays so; the access itself was done.
    return !wasRunning || hostRequest_.has_value() || Continue();
}

// An error reply such as "E01" fails the length check. The board is resumed on failure too; a bad
// hex digit ends both loops through ok.
std::optional<std::vector<std::uint8_t>> QemuBoard::ReadMemory(std::uint32_t address,
                                                               std::size_t size) {
    const auto paused = Pause();
    if (!paused) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bool ok = true;
    while (ok && bytes.size() < size) {
        const std::size_t n = std::min(kMemoryChunk, size - bytes.size());
        const auto at = address + static_cast<std::uint32_t>(bytes.size());
        const auto reply = Request("m" + Hex(at) + "," + Hex(static_cast<std::uint32_t>(n)));
        if (!reply || reply->size() != 2 * n) {
            ok = Fail("memory read refused at 0x" + Hex(at));
            break;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const int hi = HexDigit((*reply)[2 * i]), lo = HexDigit((*reply)[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                ok = Fail("bad memory reply");
                break;
            }
            bytes.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
        }
    }
    if (!Resume(*paused) || !ok) return std::nullopt;
    return bytes;
}

bool QemuBoard::WriteMemory(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
    return WriteMemory({{address, bytes}});
}

// After one refused piece, ok stops all remaining pieces and blocks, but the board is still
// resumed.
bool QemuBoard::WriteMemory(const std::vector<MemoryBlock>& blocks) {
    const auto paused = Pause();
    if (!paused) return false;
    bool ok = true;
    for (const auto& [address, bytes] : blocks) {
        for (std::size_t done = 0; ok && done < bytes.size(); done += kMemoryChunk) {
            const std::size_t n = std::min(kMemoryChunk, bytes.size() - done);
            const std::vector<std::uint8_t> part(
                bytes.begin() + static_cast<std::ptrdiff_t>(done),
                bytes.begin() + static_cast<std::ptrdiff_t>(done + n));
            const auto at = address + static_cast<std::uint32_t>(done);
            const auto reply = Request("M" + Hex(at) + "," + Hex(static_cast<std::uint32_t>(n)) +
                                       ":" + HexBytes(part));
            if (!reply || *reply != "OK") ok = Fail("memory write refused at 0x" + Hex(at));
        }
    }
    return Resume(*paused) && ok;
}

std::optional<std::uint32_t> QemuBoard::ReadWord32(std::uint32_t address) {
    const auto bytes = ReadMemory(address, 4);
    if (!bytes) return std::nullopt;
    const auto& b = *bytes;
    // Little-endian: bytes 78 56 34 12 give 0x12345678.
    return static_cast<std::uint32_t>(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24);
}

std::optional<ElfSymbol> QemuBoard::Symbol(const std::string& name) const {
    const auto found = symbols_.find(name);
    if (found == symbols_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::uint32_t> QemuBoard::ElementAddress(const std::string& name, std::uint32_t index,
                                                       std::uint32_t width) {
    const auto symbol = Symbol(name);
    if (!symbol) {
        Fail("no symbol " + name);
        return std::nullopt;
    }
    // Checked in 64 bits so the product cannot wrap: index 3 with width 4 needs a symbol of at
    // least 16 bytes.
    if (std::uint64_t{index + 1ull} * width > symbol->size) {
        Fail(name + "[" + std::to_string(index) + "] is outside the symbol");
        return std::nullopt;
    }
    return symbol->address + index * width;
}

std::optional<std::uint8_t> QemuBoard::Byte(const std::string& name, std::uint32_t index) {
    const auto address = ElementAddress(name, index, 1);
    if (!address) return std::nullopt;
    const auto bytes = ReadMemory(*address, 1);
    if (!bytes) return std::nullopt;
    return (*bytes)[0];
}

bool QemuBoard::SetByte(const std::string& name, std::uint32_t index, std::uint8_t value) {
    const auto address = ElementAddress(name, index, 1);
    return address && WriteMemory(*address, {value});
}

std::optional<std::uint16_t> QemuBoard::Word(const std::string& name, std::uint32_t index) {
    const auto address = ElementAddress(name, index, 2);
    if (!address) return std::nullopt;
    const auto bytes = ReadMemory(*address, 2);
    if (!bytes) return std::nullopt;
    // Little-endian, low byte first; SetWord below writes in the same order.
    return static_cast<std::uint16_t>((*bytes)[0] | (*bytes)[1] << 8);
}

bool QemuBoard::SetWord(const std::string& name, std::uint32_t index, std::uint16_t value) {
    const auto address = ElementAddress(name, index, 2);
    return address && WriteMemory(*address, {static_cast<std::uint8_t>(value & 0xFF),
                                             static_cast<std::uint8_t>(value >> 8)});
}

std::optional<std::uint32_t> QemuBoard::Word32(const std::string& name, std::uint32_t index) {
    const auto address = ElementAddress(name, index, 4);
    if (!address) return std::nullopt;
    return ReadWord32(*address);
}

}  // namespace vx::controller
