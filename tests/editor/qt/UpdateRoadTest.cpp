// The road from the tool to a controller through the real updater program:
// F12 makes a customer update package, and the "Update.exe" in it, started by
// its own path, writes the package's image into the simulated boot loader;
// the firmware-update item hands over to "Update" beside the tool, which
// writes its built-in image of the chosen family. The updater runs as its own
// process on a virtual display (Xvfb) and is driven by keys (xdotool), as a
// user drives it; the boot loader runs in this test on a pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "controller/PtyChip.h"
#include "editor/qt/Main.h"
#include "platform/Launcher.h"
#include "platform/Registry.h"
#include "platform/SystemFolders.h"
#include "support/EditorRunState.h"
#include "support/MessageRecorder.h"
#include "support/QtWait.h"
#include "support/ScopedEnv.h"
#include "support/StartedMainWindow.h"
#include "support/TempFolder.h"

extern char** environ;

namespace vx {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test::ReadTestFile;
using test::ScopedEnv;
using test::TempFolder;
using test::WriteTestFile;

// Waits for the condition, checking every 50 ms, at most for the bound.
template <class Condition>
bool WaitFor(Condition condition, int ms = test::kStateWaitMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Runs a command and returns what it printed.
std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

// Starts a program as a child of this test with variables added to its
// environment; 0 when it cannot start.
pid_t Spawn(const std::vector<std::string>& command, const std::vector<std::string>& extra,
            const std::string& folder = {}) {
    std::vector<char*> argv;
    for (const std::string& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables(extra);
    for (char** e = environ; *e != nullptr; ++e) {
        // A variable given anew replaces the inherited one.
        const std::string_view inherited(*e);
        const std::string_view name = inherited.substr(0, inherited.find('=') + 1);
        bool replaced = false;
        for (const std::string& added : extra)
            replaced |= added.starts_with(name);
        if (!replaced) variables.emplace_back(inherited);
    }
    std::vector<char*> envp;
    for (const std::string& v : variables)
        envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        execve(command[0].c_str(), argv.data(), envp.data());
        _exit(127);
    }
    return child < 0 ? 0 : child;
}

// A virtual display of our own, for the updater's window.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        const std::string xvfb = FindExecutable("Xvfb");
        if (xvfb.empty() || FindExecutable("xdotool").empty() || FindExecutable("xauth").empty())
            return;
        available_ = true;
        // The server runs on a display number that no other X server holds,
        // from 100 up (the tests' FreeDisplay.sh says which, and why there),
        // and holds the number's lock file. It stops itself once it takes
        // connections (-sigstop) and goes on when told. Another run may take
        // the number between the choice and the start: the server then finds
        // the lock file taken and ends at once, and the next free number is
        // tried, up to eight numbers. It lets in only clients that hold our
        // key: a display that answers a client without the key is another
        // server's. It does not reset when its last client leaves: a program
        // that connects while it resets is turned away.
        const std::string key = Key();
        const std::string serverAuth = folder_ / "server.auth";
        Output("xauth -q -f '" + serverAuth + "' add :0 . " + key + " 2>&1");
        const std::string log = folder_ / "xvfb.log";
        const auto deadline = Clock::now() + std::chrono::milliseconds(test::kStateWaitMs);
        std::string number = FreeNumber("");
        problem_ = number.empty() ? "the virtual display found no free number"
                                  : "the virtual display never came up";
        bool ready = false;
        for (int tries = 0; tries < 8 && !number.empty() && !ready && Clock::now() < deadline;
             ++tries) {
            const std::string display = ":" + number;
            const std::string heading = "Xvfb on " + display + ":\n";
            const char* argv[] = {xvfb.c_str(),       display.c_str(), "-sigstop", "-auth",
                                  serverAuth.c_str(), "-noreset",      "-screen",  "0",
                                  "1280x900x24",      "-nolisten",     "tcp",      nullptr};
            server_ = fork();
            if (server_ == 0) {
                const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
                if (write(out, heading.data(), heading.size()) < 0) _exit(126);
                dup2(out, 1);
                dup2(out, 2);
                execv(argv[0], const_cast<char* const*>(argv));
                _exit(127);
            }
            if (server_ < 0) break;
            while (Clock::now() < deadline) {
                int status = 0;
                const pid_t changed = waitpid(server_, &status, WNOHANG | WUNTRACED);
                if (changed == server_ && WIFSTOPPED(status)) {
                    ready = true;
                    break;
                }
                if (changed != 0) {
                    // Ended before it took connections, as a rule because the
                    // number was taken meanwhile (its log tells): the next one.
                    server_ = 0;
                    number = FreeNumber(std::to_string(std::stoi(number) + 1));
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            if (server_ > 0 && !ready) break;
        }
        if (ready) {
            kill(server_, SIGCONT);
            name_ = ":" + number;
            authority_ = folder_ / "xauthority";
            Output("xauth -q -f '" + authority_ + "' add " + name_ + " . " + key + " 2>&1");
            if (Output(Prefix() + "xdotool getdisplaygeometry 2>/dev/null").empty()) {
                problem_ = "the virtual display " + name_ + " does not let us in";
            } else if (!Output("DISPLAY=" + name_ +
                               " XAUTHORITY=/dev/null xdotool getdisplaygeometry 2>/dev/null")
                            .empty()) {
                problem_ =
                    "the virtual display " + name_ + " answers without our key: another server";
            } else if (waitpid(server_, nullptr, WNOHANG) != 0) {
                problem_ = "the virtual display " + name_ + " ended";
            } else {
                problem_.clear();
            }
        }
        if (!problem_.empty()) problem_ += "; Xvfb printed:\n" + ReadTestFile(log);
    }
    ~VirtualDisplay() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            kill(server_, SIGCONT);  // should it still be stopped
            waitpid(server_, nullptr, 0);
        }
    }
    // Xvfb, xauth and xdotool are installed.
    bool Available() const { return available_; }
    // Why the display is not there; empty once it is ours.
    const std::string& Problem() const { return problem_; }
    // The variables a program needs to show its window here.
    std::vector<std::string> Environment() const {
        return {"DISPLAY=" + name_, "XAUTHORITY=" + authority_, "QT_QPA_PLATFORM=xcb"};
    }
    // The window whose title holds the text, once it is there; empty when none came.
    std::string Window(const std::string& title) const {
        std::string id;
        WaitFor([&] {
            id = Output(Prefix() + "xdotool search --name '" + title + "' 2>/dev/null");
            return !id.empty();
        });
        return id.substr(0, id.find('\n'));
    }
    // Focuses the window and types the keys, as a user would.
    void Keys(const std::string& window, const std::string& keys) const {
        const std::string xdotool = Prefix() + "xdotool ";
        Output(xdotool + "windowfocus --sync " + window + " 2>/dev/null");
        Output(xdotool + "key --delay 100 " + keys + " 2>/dev/null");
    }

  private:
    std::string Prefix() const { return "DISPLAY=" + name_ + " XAUTHORITY='" + authority_ + "' "; }
    // The lowest display number from the first (empty: the tests' default)
    // that no X server holds; empty when there is none.
    static std::string FreeNumber(const std::string& first) {
        std::string number = Output(std::string("'") + VX_FREE_DISPLAY + "' " + first);
        number = number.substr(0, number.find('\n'));
        const bool digits = !number.empty() && number.size() < 6 &&
                            number.find_first_not_of("0123456789") == std::string::npos;
        return digits ? number : std::string();
    }
    // Sixteen random bytes in hexadecimal: the display's key.
    static std::string Key() {
        std::string bytes(16, '\0');
        if (FILE* random = std::fopen("/dev/urandom", "rb")) {
            if (std::fread(bytes.data(), 1, bytes.size(), random) != bytes.size()) bytes.clear();
            std::fclose(random);
        }
        std::string hex;
        for (const char b : bytes) {
            static constexpr char kDigits[] = "0123456789abcdef";
            hex += kDigits[(static_cast<unsigned char>(b) >> 4) & 0xF];
            hex += kDigits[static_cast<unsigned char>(b) & 0xF];
        }
        return hex;
    }

    TempFolder folder_;
    std::string name_, authority_, problem_;
    pid_t server_ = 0;
    bool available_ = false;
};

// The boot loader on a pseudo-terminal as COM1; each open of the port starts
// it afresh, as a board whose adapter resets it on open.
struct Board {
    Board() : chip(controller::ChipProfile::F10x()) {
        chip.With([](controller::BootChip& c) { c.StartProgram(); });
    }
    std::string Flash(std::size_t n) {
        return chip.With([n](controller::BootChip& c) {
            return std::string(c.Flash().begin(), c.Flash().begin() + static_cast<long>(n));
        });
    }
    // The updater has written the image and let the port go.
    bool Holds(const std::string& image) {
        return WaitFor([&] { return Flash(image.size()) == image && !chip.HostIsOpen(); },
                       2 * test::kStateWaitMs);
    }

    controller::PtyChip chip;
    ScopedEnv com1{"VXTORVIN_COM1", chip.DevicePath().c_str()};
};

bool Gone(pid_t pid) {
    return kill(pid, 0) != 0;
}

class UpdateRoadTest : public testing::Test {
  protected:
    void SetUp() override {
        test::ResetEditorRunState();
        std::error_code ec;
        fs::remove_all(JoinPath(WindowsDirectory(), "registry.ini"), ec);
        if (!display_.Available()) GTEST_SKIP() << "Xvfb, xauth or xdotool missing";
        ASSERT_EQ(display_.Problem(), "");
        ASSERT_TRUE(board_.chip.Ok());
    }

    // A shown main window with a new project saved as "Demo.PSP".
    std::unique_ptr<TMainFrm> WithProject() {
        auto frm = test::StartedMainWindow();
        frm->FileNewItemClick();
        frm->Dialogs().saveFile = [this](const std::string&) {
            return std::optional<std::string>(work_ / "Demo");
        };
        frm->FileSaveItemClick();
        return frm;
    }

    VirtualDisplay display_;
    Board board_;
    test::MessageRecorder messages_;
    TempFolder work_;
};

TEST_F(UpdateRoadTest, UpdaterOfACustomerPackageWritesThePackagesImage) {
    auto frm = WithProject();
    fs::copy_file(VX_UPDATE_PROGRAM, JoinPath(ProgramFolder(), "Update"),
                  fs::copy_options::overwrite_existing);
    std::string image;
    for (int i = 0; i < 6000; ++i)
        image += static_cast<char>((i * 31 + 7) & 0xFF);
    WriteTestFile(JoinPath(WindowsDirectory(), "Torvin.pin"), image);
    // Not the package's: an updater that looked here would send it.
    WriteTestFile(JoinPath(ProgramFolder(), "Update.Da2"), "the program folder's");
    ScopedEnv explorer("VXTORVIN_LAUNCH_EXPLORER", "/bin/true");
    frm->Dialogs().packageFolder = [this](const std::string&) {
        return std::optional<std::string>(work_ / "package");
    };
    frm->N44Click();
    ASSERT_EQ(messages_.Count(), 0u) << messages_.Last().text;
    ASSERT_TRUE(ReadTestFile(work_ / "package/Update.Da2") == image);

    // The customer starts the package's updater by its path from elsewhere.
    TempFolder elsewhere;
    const pid_t update =
        Spawn({work_ / "package/Update.exe"}, display_.Environment(), elsewhere.Path());
    ASSERT_GT(update, 0);
    const std::string window = display_.Window("下载");
    EXPECT_FALSE(window.empty()) << "the updater shows its file-mode window";
    display_.Keys(window, "Tab space");  // from the port list to the download button
    EXPECT_TRUE(board_.Holds(image)) << "the package's image is in the flash";
    const bool ended = WaitFor([&] { return waitpid(update, nullptr, WNOHANG) == update; });
    EXPECT_TRUE(ended) << "the updater ends itself after the transfer";
    if (!ended) {
        kill(update, SIGKILL);
        waitpid(update, nullptr, 0);
    }
    fs::remove(JoinPath(ProgramFolder(), "Update.Da2"));
    fs::remove(JoinPath(ProgramFolder(), "Update"));
}

#if VX_HAVE_FIRMWARE
TEST_F(UpdateRoadTest, FirmwareUpdateItemStartsTheUpdaterWhichWritesTheChosenBuiltInImage) {
    auto frm = WithProject();
    // "Update" beside the tool: notes the registry and its process number,
    // then becomes the real updater on the virtual display.
    const std::string record = work_ / "started";
    const std::string updater = JoinPath(ProgramFolder(), "Update");
    std::string script = "#!/bin/sh\ncp \"" + JoinPath(WindowsDirectory(), "registry.ini") +
                         "\" \"" + record + ".ini\"\necho $$ > \"" + record + ".pid\"\nexport";
    for (const std::string& variable : display_.Environment())
        script += " " + variable;
    script += std::string("\nexec \"") + VX_UPDATE_PROGRAM + "\"\n";
    WriteTestFile(updater, script);
    chmod(updater.c_str(), 0755);
    ScopedEnv configured("VXTORVIN_LAUNCH_UPDATE", nullptr);

    frm->Item("FirmwareUpdateItem")->trigger();
    EXPECT_EQ(messages_.Count(), 0u) << messages_.Last().text;
    ASSERT_TRUE(WaitFor([&] { return fs::exists(record + ".pid"); })) << "Update started";
    const pid_t update = std::stoi(ReadTestFile(record + ".pid"));
    Registry atStart(RootKey::LocalMachine, record + ".ini");
    ASSERT_EQ(atStart.OpenKey("Software\\vxTorvin", false), RegOutcome::Ok);
    EXPECT_EQ(atStart.ReadInteger("Flag"), 1);

    const std::string window = display_.Window("固件升级");
    EXPECT_FALSE(window.empty()) << "the updater shows its resource-mode window";
    // The model list from its second row to the first, then the download button.
    display_.Keys(window, "Tab Up Tab space");
    const std::string image = ReadTestFile(std::string(VX_FIRMWARE_DIR) + "/SRC1");
    EXPECT_TRUE(board_.Holds(image)) << "the standard family's built-in image is in the flash";
    EXPECT_TRUE(WaitFor([&] { return Gone(update); }))
        << "the updater ends itself after the transfer";
    Registry after(RootKey::LocalMachine);
    ASSERT_EQ(after.OpenKey("Software\\vxTorvin", false), RegOutcome::Ok);
    EXPECT_EQ(after.ReadInteger("Flag"), 0) << "the updater took the hand-off";
    if (!Gone(update)) kill(update, SIGKILL);
    fs::remove(updater);
}
#endif

}  // namespace
}  // namespace vx
