/*
 * Maps a program named the Windows way to a Linux command and starts it detached. KeyOf reduces
 * the name to an upper-case key, and CandidateCommands lists the commands to try for that key. The
 * list starts with a command from VXTORVIN_LAUNCH_<KEY>, then the usual programs for the key's
 * job, or else the tool's program folder and the plain name. LaunchProgram takes the first
 * candidate that FindExecutable finds, appends the arguments and hands it to StartDetached, which
 * forks a short-lived child to spawn it. When no candidate is found, NothingFound builds a message
 * in the interface language from the names that were tried.
 */
#include "platform/Launcher.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/Language.h"
#include "platform/SystemFolders.h"
#include "platform/Text.h"

extern char** environ;

namespace vx {
namespace {

// "Notepad.exe" -> "NOTEPAD", "devmgmt.msc" -> "DEVMGMT".
std::string KeyOf(std::string_view windowsName) {
    // The folder part, up to the last slash or backslash, is cut first, then everything from the
    // first dot. "C:\Tools\Notepad.exe" gives "NOTEPAD" and "a.b.exe" gives "A", while
    // CandidateCommands and NothingFound cut their base name at the last dot instead.
    std::string_view base = windowsName;
    if (std::size_t slash = base.find_last_of("/\\"); slash != std::string_view::npos) {
        base = base.substr(slash + 1);
    }
    if (std::size_t dot = base.find('.'); dot != std::string_view::npos) base = base.substr(0, dot);
    return AsciiUpper(base);
}

// The words of a configured command. Blanks part them; a part in double or
// single quotes keeps its blanks ("/opt/PLC tools/pid" --fast). A quote
// without a partner later in the text is an ordinary character (o'brien).
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        // inWord is set before a quote is looked at, so an empty pair "" still yields an empty
        // word.
        inWord = true;
        // A quote jumps i to its partner and appends the text between them, so quoted pieces join
        // the surrounding word: ab"c d"e gives the single word "abc de".
        if (c == '"' || c == '\'') {
            if (const std::size_t close = text.find(c, i + 1); close != std::string_view::npos) {
                word.append(text.substr(i + 1, close - i - 1));
                i = close;
                continue;
            }
        }
        word += c;
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

// What a program name stands for, in words for the user.
struct Job {
    const char* chinese;
    const char* english;
};

// Only keys that stand for a common desktop job have a Job. Any other key, PID and the tool's own
// programs among them, gets both texts null, which NothingFound reads as a program that ships
// beside the tool.
Job JobOf(const std::string& key) {
    if (key == "HH") return {"浏览帮助页面的网页浏览器", "web browser for the help pages"};
    if (key == "EXPLORER") return {"文件管理器", "file manager"};
    if (key == "MAILTO") return {"邮件程序", "mail program"};
    if (key == "NOTEPAD") return {"文本编辑器", "text editor"};
    if (key == "CALC") return {"计算器", "calculator"};
    if (key == "DEVMGMT") return {"设备管理程序", "device manager"};
    return {nullptr, nullptr};
}

// A program as the user installs it: xdg-open comes with the xdg-utils package.
std::string Installable(const std::string& program) {
    if (program == "xdg-open")
        return InterfaceText("xdg-open（软件包 xdg-utils）", "xdg-open (package xdg-utils)");
    return program;
}

// Programs the tool starts that are no part of it and do not come with it:
// the user names one, or puts it beside the tool or on the PATH.
bool OutsideProgram(const std::string& key) {
    return key == "PID";
}

// Nothing was found for the program: what to install or set.
std::string NothingFound(std::string_view windowsName, const std::string& key,
                         const std::vector<std::string>& tried) {
    // The variable is named after the key, so "Calc.exe" points the user to VXTORVIN_LAUNCH_CALC,
    // the same name CandidateCommands reads.
    const std::string variable = "VXTORVIN_LAUNCH_" + key;
    const bool chinese = InterfaceChinese();
    const Job job = JobOf(key);
    // There are three messages: an outside program to be put beside the tool or on PATH, one of
    // the tool's own programs that calls for a reinstall, and a desktop job whose replacements are
    // all missing. PID also has no Job, so this test must come before the null-Job test to give it
    // the first message.
    if (OutsideProgram(key)) {
        std::string base(windowsName);
        if (std::size_t dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
        if (chinese) {
            return "没有找到程序 " + std::string(windowsName) +
                   "：它是本系统以外的程序，不随本工具提供。请把它以 " + base +
                   " 为名放在程序文件夹 " + ProgramFolder() + " 中或 PATH 上；或者把环境变量 " +
                   variable + " 设为启动它的命令。";
        }
        return "The program " + std::string(windowsName) +
               " was not found: it is an outside program, no part of this tool, and does not "
               "come with it. Put one named " +
               base + " in the program folder " + ProgramFolder() +
               " or on the PATH, or set the environment variable " + variable +
               " to the command that starts it.";
    }
    if (job.chinese == nullptr) {
        // One of the tool's own programs, which ship beside it.
        std::string base(windowsName);
        if (std::size_t dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
        if (chinese) {
            return "找不到程序 " + base + "（" + std::string(windowsName) +
                   "）：它应在工具所在的程序文件夹 " + ProgramFolder() +
                   " 中，请重新安装本工具；或者把环境变量 " + variable + " 设为启动它的命令。";
        }
        return "The program " + base + " (" + std::string(windowsName) +
               ") was not found: it belongs beside the tool, in the program folder " +
               ProgramFolder() + "; install the tool again, or set the environment variable " +
               variable + " to the command that starts it.";
    }
    // tried holds, in order, the first word of each candidate LaunchProgram found missing, so a
    // configured command comes first. xdg-open is shown with its package; for NOTEPAD the list
    // reads "gedit, gnome-text-editor, ...", joined with "、" in Chinese.
    std::string list;
    for (const std::string& program : tried)
        list += (list.empty() ? "" : chinese ? "、" : ", ") + Installable(program);
    if (chinese) {
        return std::string("本机没有可用的") + job.chinese + "（代替 " + std::string(windowsName) +
               "）。请用系统的软件包管理器安装以下程序之一：" + list + "；或者把环境变量 " +
               variable + " 设为要使用的程序的启动命令。";
    }
    return std::string("No ") + job.english + " is installed on this machine (to stand in for " +
           std::string(windowsName) + "). Install one of these programs with the system's " +
           "package manager: " + list + "; or set the environment variable " + variable +
           " to the command that starts the program to use.";
}

// stat follows symlinks, so a link to an executable counts. Folders and other non-regular files
// fail S_ISREG, and access(X_OK) checks execute permission with the process's real user and group
// IDs.
bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindExecutable(std::string_view name) {
    if (name.empty()) return {};
    // A name with a slash is a path, checked as it stands (relative to the working folder) and
    // never searched on PATH.
    if (name.find('/') != std::string_view::npos) {
        return IsExecutableFile(std::string(name)) ? std::string(name) : std::string();
    }
    const char* path = std::getenv("PATH");
    // With PATH unset, a fixed list of system folders is searched. An empty entry between colons
    // means the current folder: PATH "/usr/bin::/bin" tries /usr/bin/name, ./name, then /bin/name
    // and returns the first executable.
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        std::size_t colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        std::string candidate = JoinPath(dir.empty() ? "." : dir, name);
        if (IsExecutableFile(candidate)) return candidate;
    }
    return {};
}

std::vector<std::vector<std::string>> CandidateCommands(std::string_view windowsName) {
    const std::string key = KeyOf(windowsName);
    std::vector<std::vector<std::string>> candidates;
    // The configured command comes first, split by SplitWords. A variable that is set but blank
    // yields no words and is skipped, so the built-in list still applies.
    if (const char* configured = std::getenv(("VXTORVIN_LAUNCH_" + key).c_str())) {
        if (std::vector<std::string> words = SplitWords(configured); !words.empty()) {
            candidates.push_back(std::move(words));
        }
    }
    auto add = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            candidates.push_back({n});
    };
    // Each built-in candidate is a single word; LaunchProgram appends the arguments later.
    if (key == "HH") {
        // Help pages are HTML: the desktop's opener, else a web browser.
        add({"xdg-open", "x-www-browser", "firefox-esr", "firefox", "chromium"});
    } else if (key == "EXPLORER" || key == "MAILTO") {
        add({"xdg-open"});
    } else if (key == "NOTEPAD") {
        add({"gedit", "gnome-text-editor", "mousepad", "kate", "kwrite", "xed", "featherpad",
             "pluma", "leafpad"});
    } else if (key == "CALC") {
        add({"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "mate-calc", "xcalc"});
    } else if (key == "DEVMGMT") {
        add({"gnome-system-monitor", "lshw-gtk"});
    } else {
        // Our own programs (Update.exe) lie beside the tool, without the
        // extension; an outside one (PID.exe) is looked for there too.
        std::string base(windowsName);
        if (std::size_t dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
        candidates.push_back({JoinPath(ProgramFolder(), base)});
        candidates.push_back({base});
    }
    return candidates;
}

LaunchResult StartDetached(const std::vector<std::string>& command,
                           const std::string& workingFolder,
                           const std::vector<std::string>& extraEnvironment) {
    if (command.empty()) return {false, InterfaceText("没有指定程序", "no program given")};
    // The first word is resolved once here, so the child spawns a full path and posix_spawn needs
    // no PATH search.
    const std::string exe = FindExecutable(command[0]);
    if (exe.empty())
        return {false,
                InterfaceChinese() ? "没有安装 " + command[0] : command[0] + " is not installed"};

    // argv and envp only point into command, extraEnvironment and environ, which stay alive until
    // the child has been waited for. Both are built before fork, so the child only calls setsid,
    // chdir, posix_spawn and _exit.
    std::vector<char*> argv;
    for (const std::string& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e) {
        // A variable given anew replaces the inherited one.
        const std::string_view inherited(*e);
        // The name keeps its "=", so an extra "PATH=/opt/bin" replaces the inherited PATH but
        // "PATHX=1" leaves it alone. The extras are appended after the kept entries.
        const std::string_view name = inherited.substr(0, inherited.find('=') + 1);
        bool replaced = false;
        for (const std::string& extra : extraEnvironment)
            replaced |= extra.starts_with(name);
        if (!replaced) envp.push_back(*e);
    }
    for (const std::string& e : extraEnvironment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    // An intermediate child starts the program and exits at once, so the
    // program is never our zombie; its exit code carries the start's error.
    pid_t child = fork();
    if (child < 0) {
        return {false, InterfaceText("无法启动程序：", "cannot start a program: ") +
                           std::string(std::strerror(errno))};
    }
    if (child == 0) {
        // setsid puts the child, and so the program it spawns, in a new session without the tool's
        // controlling terminal.
        setsid();
        // The exit code tells the parent what failed: 126 for a folder that cannot be entered, 127
        // for a failed spawn, 0 once the program runs. The program inherits the changed folder.
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(126);
        pid_t program = 0;
        int rc = posix_spawn(&program, exe.c_str(), nullptr, nullptr, argv.data(), envp.data());
        // _exit runs none of the tool's atexit handlers or stream flushes in the forked copy. The
        // spawned program keeps running; once its parent is gone, it is reparented and never
        // becomes a child the tool must reap.
        _exit(rc == 0 ? 0 : 127);
    }
    int status = 0;
    // waitpid is retried when a signal interrupts it. Only the intermediate child is waited for,
    // and it exits at once.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Exit 0 means posix_spawn succeeded and 126 names the folder. Exit 127, or a death by signal,
    // is reported as a failure to start exe.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {true, {}};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 126) {
        return {false,
                InterfaceText("无法进入文件夹 ", "cannot change to the folder ") + workingFolder};
    }
    return {false, InterfaceText("无法启动 ", "cannot start ") + exe};
}

LaunchResult LaunchProgram(std::string_view windowsName, const std::vector<std::string>& args,
                           const std::string& workingFolder,
                           const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> tried;
    // command is a copy, so the arguments can be appended without touching the candidate list.
    // Every candidate has at least one word, because CandidateCommands pushes only non-empty
    // lists. The first candidate found is started and its result returned, even a failure, without
    // trying the rest.
    for (std::vector<std::string> command : CandidateCommands(windowsName)) {
        if (FindExecutable(command[0]).empty()) {
            tried.push_back(command[0]);
            continue;
        }
        command.insert(command.end(), args.begin(), args.end());
        return StartDetached(command, workingFolder, extraEnvironment);
    }
    return {false, NothingFound(windowsName, KeyOf(windowsName), tried)};
}

}  // namespace vx
