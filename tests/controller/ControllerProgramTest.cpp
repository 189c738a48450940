// The program vxController as scripts run it: headless, its commands on
// standard input, two at once on two links, one flash or link per
// controller, a restart on the same flash, and nothing of it left after
// SIGTERM or SIGINT.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <netinet/in.h>
#include <sys/socket.h>

#include "controller/ControllerImages.h"
#include "outside/BootDownload.h"
#include "outside/ModbusLink.h"
#include "platform/FileIo.h"
#include "support/ChildProcesses.h"
#include "support/LinkReads.h"
#include "support/PatientLink.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "updater/PosixSerialLink.h"

namespace vx::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// One vxController process with its standard input and output.
class ControllerProcess {
  public:
    // Forks the program with three pipes for its standard streams; if a pipe cannot be made it
    // returns before forking, with pid_ and every descriptor at -1.
    explicit ControllerProcess(const std::vector<std::string>& arguments) {
        int in[2], out[2], err[2];
        // O_CLOEXEC keeps every pipe end out of the program after execv; dup2 gives the copies on
        // 0, 1 and 2 no such flag, so only those reach it.
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            std::vector<char*> argv;
            static std::string program = VX_CONTROLLER_PROGRAM;
            argv.push_back(program.data());
            // A copy, because arguments is const and its strings must stay alive until execv.
            std::vector<std::string> copy = arguments;
            for (std::string& a : copy)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only if execv fails; _exit ends the child without the test's destructors,
            // and its status shows 127.
            _exit(127);
        }
        // The parent closes the child's ends, so reads on out_ and err_ can see end of file.
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
    }
    // Closing in_ first ends the program's input; a process never waited for is killed and reaped.
    ~ControllerProcess() {
        if (in_ >= 0) close(in_);
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            Wait();
        }
        close(out_);
        close(err_);
    }

    pid_t Pid() const { return pid_; }

    // The next line of standard output, by the wait.
    std::optional<std::string> Line(milliseconds wait = std::chrono::seconds(30)) {
        // One deadline for the whole call, so a slow trickle of bytes cannot stretch the wait.
        const auto deadline = Clock::now() + wait;
        while (true) {
            const std::size_t end = inbox_.find('\n');
            if (end != std::string::npos) {
                std::string line = inbox_.substr(0, end);
                inbox_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd p{out_, POLLIN, 0};
            // A timeout or an interrupted poll loops back to the deadline check.
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[512];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            // End of file or a read error gives no line, even with unterminated text left in
            // inbox_.
            if (n <= 0) return std::nullopt;
            inbox_.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // Reads lines until one starts with the prefix; that line.
    std::optional<std::string> LineStarting(const std::string& prefix) {
        while (auto line = Line()) {
            // rfind from position 0 is a starts-with test; other lines are dropped, each waited
            // for up to 30 seconds.
            if (line->rfind(prefix, 0) == 0) return line;
        }
        return std::nullopt;
    }
    // Sends a command and takes its answer (state lines of its own may come
    // before it).
    std::string Ask(const std::string& command, const std::string& answerPrefix) {
        const std::string line = command + "\n";
        // A short write gives an empty string, which no expected answer equals.
        if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return {};
        return LineStarting(answerPrefix).value_or("(no answer)");
    }
    void CloseInput() {
        close(in_);
        // -1 keeps the destructor from closing it again.
        in_ = -1;
    }
    // Waits for the process to end; its exit status.
    int Wait() {
        // The status is kept, so later calls and the destructor do not wait again; it is the raw
        // waitpid status, so 0 means a normal exit with code 0.
        if (!status_) {
            int status = 0;
            waitpid(pid_, &status, 0);
            status_ = status;
        }
        return *status_;
    }
    std::string Errors() {
        std::string text;
        char buffer[512];
        // Non-blocking, so only what is already written is read; the tests read it after Wait.
        fcntl(err_, F_SETFL, O_NONBLOCK);
        for (ssize_t n; (n = read(err_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }

  private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string inbox_;
    std::optional<int> status_;
};

bool Exists(const std::string& path) {
    struct stat st {};
    // lstat, so a dangling or looping link still counts as existing.
    return lstat(path.c_str(), &st) == 0;
}

class ControllerProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        image_ = SampleImage(why);
        // The test is skipped, with the reason SampleImage gave, when there is no sample image.
        if (image_.empty()) GTEST_SKIP() << why;
    }
    std::vector<std::string> Arguments(const std::string& name, bool withImage = true) {
        // The link sits at index 2 and the flash at index 4; tests replace those two to share a
        // flash or a link.
        std::vector<std::string> a = {"--headless", "--link", Link(name), "--flash",
                                      folder_.Path() + "/" + name + ".flash"};
        if (withImage) a.insert(a.end(), {"--image", image_});
        return a;
    }
    std::string Link(const std::string& name) { return folder_.Path() + "/tty" + name; }

    TempFolder folder_;
    std::string image_;
};

// Y0 of the test image, which follows X0: asked until it is on (a scan has
// taken the input) or ten seconds have passed.
std::string OutputOnceScanned(ControllerProcess& c) {
    std::string y0;
    // Stops on "Y0 1" or after ten seconds; the last answer is returned either way.
    for (const auto deadline = Clock::now() + std::chrono::seconds(10);
         y0 != "Y0 1" && Clock::now() < deadline;)
        y0 = c.Ask("get Y0", "Y0");
    return y0;
}

TEST_F(ControllerProgramTest, HeadlessCommandsThenSigtermLeavesNothingBehind) {
    ControllerProcess c(Arguments("A"));
    EXPECT_EQ(c.Line(), "link " + Link("A"));
    EXPECT_EQ(c.Line(), "state run");
    EXPECT_EQ(c.Ask("X0 1", "X0"), "X0 1");
    EXPECT_EQ(OutputOnceScanned(c), "Y0 1") << "the input reaches its output";
    EXPECT_EQ(c.Ask("stop", "state"), "state stop");
    EXPECT_EQ(c.Ask("get D9999", "D9999"), "D9999 0");
    EXPECT_EQ(c.Ask("X400 1", "error"), "error: X400 is no input (X0-X377, octal)");
    // X30 is octal for 24, one past X0-X27, the 24 inputs of this model.
    EXPECT_EQ(c.Ask("X30 1", "error"), "error: X30 is not an input of KZ6-14MT V1.0 (24 inputs)");
    EXPECT_EQ(c.Ask("run", "state"), "state run");

    // The end of standard input leaves it running.
    c.CloseInput();
    ModbusLink link(PatientTiming());
    // VXTORVIN_COM1 names the controller's link for the Open that follows.
    ScopedEnv com1("VXTORVIN_COM1", Link("A").c_str());
    ASSERT_TRUE(link.Open({11, 0, 2, 1, "", ""}));
    // Y0 still reads on over Modbus, so the program kept running after its input ended.
    EXPECT_EQ(ReadBits(link, 0, 1, 105), (std::vector<std::uint8_t>{1}));
    link.Close();

    const std::vector<pid_t> emulators = ChildProcesses(c.Pid());
    ASSERT_EQ(emulators.size(), 1u) << "one emulator";
    kill(c.Pid(), SIGTERM);
    const int status = c.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Signal 0 only tests whether the process exists; the call fails once the emulator is gone.
    EXPECT_NE(kill(emulators[0], 0), 0) << "no process of it is left";
    EXPECT_FALSE(Exists(Link("A"))) << "the link is removed";
    EXPECT_TRUE(Exists(folder_.Path() + "/A.flash"));
}

TEST_F(ControllerProgramTest, TwoControllersOnTwoLinksEachWithItsOwnFlashAndLink) {
    ControllerProcess a(Arguments("A"));
    ControllerProcess b(Arguments("B"));
    ASSERT_EQ(a.LineStarting("state"), "state run");
    ASSERT_EQ(b.LineStarting("state"), "state run");
    EXPECT_EQ(a.Ask("X0 1", "X0"), "X0 1");
    // The input is in the program's image once a scan has read it.
    ASSERT_EQ(OutputOnceScanned(a), "Y0 1");

    ModbusLink toA(PatientTiming()), toB(PatientTiming());
    {
        // Each Open in its own block, so VXTORVIN_COM1 names A's link for toA and B's link for
        // toB.
        ScopedEnv com1("VXTORVIN_COM1", Link("A").c_str());
        ASSERT_TRUE(toA.Open({11, 0, 2, 1, "", ""}));
    }
    {
        ScopedEnv com1("VXTORVIN_COM1", Link("B").c_str());
        ASSERT_TRUE(toB.Open({11, 0, 2, 1, "", ""}));
    }
    EXPECT_EQ(ReadBits(toA, 0, 1, 105), (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(ReadBits(toB, 0, 1, 105), (std::vector<std::uint8_t>{0})) << "B's X0 is off";

    std::vector<std::string> sameFlash = Arguments("C");
    // C gets A's flash file and must be refused while A runs.
    sameFlash[4] = folder_.Path() + "/A.flash";
    ControllerProcess c(sameFlash);
    EXPECT_NE(c.Wait(), 0);
    EXPECT_EQ(c.Errors(), "vxController: another vxController uses the flash file " +
                              folder_.Path() + "/A.flash\n");
    std::vector<std::string> sameLink = Arguments("D");
    sameLink[2] = Link("B");
    ControllerProcess d(sameLink);
    EXPECT_NE(d.Wait(), 0);
    EXPECT_EQ(d.Errors(), "vxController: another vxController serves the link " + Link("B") + "\n");
    EXPECT_TRUE(Exists(Link("B"))) << "B's link is left alone";
}

TEST_F(ControllerProgramTest, ARestartOnTheSameFlashRunsTheProgramItHolds) {
    {
        ControllerProcess first(Arguments("A"));
        ASSERT_EQ(first.LineStarting("state"), "state run");
        // SIGINT ends it as SIGTERM does, with exit code 0.
        kill(first.Pid(), SIGINT);
        EXPECT_EQ(first.Wait(), 0);
    }
    // No --image: the program comes from A.flash alone.
    ControllerProcess again(Arguments("A", false));
    EXPECT_EQ(again.LineStarting("state"), "state run");
    // Only the first seven characters are compared, so D2090 only has to start with 2.
    EXPECT_EQ(again.Ask("get D2090", "D2090").substr(0, 7), "D2090 2");
}

// A socket listening on a port of the loopback the system chose; its port.
int TakenPort(int& socketFd) {
    // Port 0 in the zeroed address lets the system choose; listen keeps the port taken while
    // socketFd stays open, and getsockname reads back the number chosen. Any failure returns 0.
    socketFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (bind(socketFd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        listen(socketFd, 1) != 0 ||
        getsockname(socketFd, reinterpret_cast<sockaddr*>(&a), &size) != 0)
        return 0;
    return ntohs(a.sin_port);
}

TEST_F(ControllerProgramTest, ARefusedOrFailedStartWritesNoFile) {
    ControllerProcess a(Arguments("A"));
    ASSERT_EQ(a.LineStarting("state"), "state run");
    // A.flash as the running controller wrote it, compared again after every refused start and
    // after A ends.
    const auto program = ReadWholeFile(folder_.Path() + "/A.flash");
    ASSERT_TRUE(program);

    const std::string f = folder_.Path();
    ASSERT_TRUE(WriteFileAtomically(f + "/notes.txt", "not a flash\n"));
    // A relative link to A.flash, so its lock is met through another name.
    ASSERT_EQ(symlink("A.flash", (f + "/link.flash").c_str()), 0);
    mkdir((f + "/folder").c_str(), 0700);
    int taken = -1;
    const int port = TakenPort(taken);
    ASSERT_NE(port, 0);
    // The size named for notes.txt is 524288, 512 KB, the flash of the program itself.
    const std::pair<std::vector<std::string>, std::string> table[] = {
        {{"--flash", f + "/A.flash"}, "another vxController uses the flash file " + f + "/A.flash"},
        {{"--flash", f + "/link.flash", "--image", image_},
         "another vxController uses the flash file " + f + "/link.flash"},
        {{"--flash", f + "/notes.txt"},
         f + "/notes.txt is no controller flash: it holds 12 bytes, the flash 524288"},
        {{"--flash", image_},
         image_ +
             " is a compiled program, not a controller flash: put it "
             "in with --image " +
             image_},
        {{"--flash", f + "/folder"}, f + "/folder is a folder, not a flash file"},
        {{"--flash", f + "/new.flash", "--image", image_, "--tcp", std::to_string(port)},
         "cannot take Modbus TCP on 127.0.0.1:" + std::to_string(port) +
             ": Address already in use"},
    };
    // The image file must be left as it was, though one entry hands it over as --flash.
    const auto pin = ReadWholeFile(image_);
    for (const auto& [arguments, error] : table) {
        std::vector<std::string> headless = {"--headless"};
        headless.insert(headless.end(), arguments.begin(), arguments.end());
        ControllerProcess p(headless);
        EXPECT_NE(p.Wait(), 0) << error;
        EXPECT_EQ(p.Errors(), "vxController: " + error + "\n");
    }
    close(taken);
    EXPECT_EQ(ReadWholeFile(f + "/A.flash"), program) << "the running one's program is kept";
    EXPECT_EQ(*ReadWholeFile(f + "/notes.txt"), "not a flash\n");
    EXPECT_EQ(ReadWholeFile(image_), pin);
    // The start refused on its TCP port left no new.flash behind.
    EXPECT_FALSE(Exists(f + "/new.flash")) << "a failed start wrote no flash";
    kill(a.Pid(), SIGTERM);
    EXPECT_EQ(a.Wait(), 0);
    EXPECT_EQ(ReadWholeFile(f + "/A.flash"), program);
}

TEST_F(ControllerProgramTest, ADownloadThatCannotBeSavedIsToldAndRuns) {
    const std::string kept = folder_.Path() + "/kept";
    ASSERT_EQ(mkdir(kept.c_str(), 0700), 0);
    // No --image and a new flash path, so the controller starts empty.
    ControllerProcess c({"--headless", "--link", Link("A"), "--flash", kept + "/c.flash"});
    ASSERT_EQ(c.LineStarting("state"), "state empty");
    ASSERT_EQ(rmdir(kept.c_str()), 0);  // its folder goes: the flash cannot be written

    const auto image = ReadWholeFile(image_);
    ScopedEnv com1("VXTORVIN_COM1", Link("A").c_str());
    PosixSerialLink link;
    // The tool's downloader writes the sample image into the controller over its link.
    ASSERT_TRUE(BootDownload(link, TheSystemClock())
                    .Run(0, std::vector<std::uint8_t>(image->begin(), image->end()), nullptr)
                    .Ok());
    const auto notice = c.LineStarting("notice:");
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->find("could not be saved to the flash file (cannot write the flash file " +
                           kept + "/c.flash"),
              std::string::npos)
        << *notice;
    EXPECT_NE(notice->find("it will be gone at the next start"), std::string::npos);
    // The downloaded program runs though it was not saved.
    EXPECT_EQ(c.LineStarting("state run"), "state run") << "the program downloaded runs";
}

TEST_F(ControllerProgramTest, ArgumentsItCannotTakeAreRefused) {
    const std::pair<std::vector<std::string>, std::string> table[] = {
        {{"--tcp", "70000"}, "vxController: --tcp takes a port, 1-65535: 70000\n"},
        {{"--link"}, "vxController: --link needs a value\n"},
        {{"--headless", "--flash", folder_.Path() + "/x.flash", "--image",
          folder_.Path() + "/none.pin"},
         "vxController: cannot read the image " + folder_.Path() + "/none.pin\n"},
    };
    for (const auto& [arguments, error] : table) {
        ControllerProcess p(arguments);
        EXPECT_NE(p.Wait(), 0);
        EXPECT_EQ(p.Errors(), error);
    }
    ControllerProcess help({"--help"});
    // --help prints a usage line on standard output and exits 0.
    EXPECT_EQ(help.Line()->rfind("usage: vxController", 0), 0u);
    EXPECT_EQ(help.Wait(), 0);
}

}  // namespace
}  // namespace vx::test
