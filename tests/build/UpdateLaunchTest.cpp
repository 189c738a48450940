// The customer update package and the firmware-update launch: what lands in
// the package folder, what is kept and what is asked; the registry hand-off
// and which updater is started.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "build/FirmwareLaunch.h"
#include "build/UpdatePackage.h"
#include "platform/Registry.h"
#include "platform/SerialPortNames.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using test::ReadTestFile;
using test::ScopedEnv;
using test::TempFolder;
using test::WriteTestFile;

// Every byte value, so a copy that is not byte for byte shows.
std::string ImageBytes(int salt) {
    // Builds 3000 bytes where byte i is (i * 7 + salt) mod 256. Since 7 is odd, each run of 256
    // bytes holds every value once. Salts 1 and 9 give different images: byte 0 is 1 against 9.
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>((i * 7 + salt) & 0xFF);
    return bytes;
}

// True when this process may execute the path, as access with X_OK reports.
bool Executable(const std::string& path) {
    return access(path.c_str(), X_OK) == 0;
}

struct PackageRig {
    // Writes the image under the windows folder and a small shell script as the updater. The
    // script gets mode 0755, so the package test has an execute bit to check on the copy.
    PackageRig() {
        WriteTestFile(target, ImageBytes(1));
        WriteTestFile(updater, "#!/bin/sh\necho updater\n");
        chmod(updater.c_str(), 0755);
    }
    PackageResult Make(bool answer) {
        // Each call builds the package from the target image, the program folder and the package
        // folder. The callback answers the question whether to replace an image already in the
        // folder: it counts each time it is asked and gives the fixed answer.
        return MakeUpdatePackage({target, program.Path(), folder}, [this, answer] {
            ++questions;
            return answer;
        });
    }

    TempFolder windows;
    TempFolder program;
    TempFolder parent;
    // These paths are built from the TempFolder members above, so those members must stay declared
    // first. The package folder is two levels under parent, neither of which exists yet, and its
    // name has non-ASCII characters and a space.
    std::string target = windows / "Torvin.pin";
    std::string updater = program / "Update";
    std::string folder = parent / "客户 A/包";
    int questions = 0;
};

TEST(UpdatePackage, NewFolderGetsTheUpdaterAndAByteCopyOfTheImage) {
    PackageRig rig;
    const PackageResult made = rig.Make(false);
    EXPECT_EQ(made.outcome, PackageOutcome::Made) << made.detail;
    EXPECT_FALSE(made.updaterKept);
    EXPECT_FALSE(made.imageReplaced);
    // A new folder has no image to replace, so the question is never asked.
    EXPECT_EQ(rig.questions, 0);
    EXPECT_TRUE(ReadTestFile(rig.folder + "/Update.Da2") == ImageBytes(1));
    EXPECT_EQ(ReadTestFile(rig.folder + "/Update.exe"), ReadTestFile(rig.updater));
    EXPECT_TRUE(Executable(rig.folder + "/Update.exe")) << "the copy still runs";
    // Exactly two entries remain: Update.Da2 and Update.exe.
    EXPECT_EQ(std::distance(fs::directory_iterator(rig.folder), fs::directory_iterator()), 2)
        << "no temporary file is left";
}

TEST(UpdatePackage, UpdaterInTheFolderIsKeptAndAMissingImageStillCopied) {
    PackageRig rig;
    fs::create_directories(rig.folder);
    // An updater already in the folder is left as it is, so its text differs from rig.updater's.
    WriteTestFile(rig.folder + "/Update.exe", "older updater");
    const PackageResult made = rig.Make(false);
    EXPECT_EQ(made.outcome, PackageOutcome::Made);
    EXPECT_TRUE(made.updaterKept);
    EXPECT_EQ(ReadTestFile(rig.folder + "/Update.exe"), "older updater");
    EXPECT_TRUE(ReadTestFile(rig.folder + "/Update.Da2") == ImageBytes(1));
}

// An old image in the folder was kept silently and the package reported as
// made: the customer would have flashed the old program.
TEST(UpdatePackage, ImageInTheFolderIsReplacedOnlyWhenTheAnswerIsYes) {
    PackageRig rig;
    fs::create_directories(rig.folder);
    // Salt 9 makes the folder's image differ from the target's, which uses salt 1.
    WriteTestFile(rig.folder + "/Update.Da2", ImageBytes(9));

    // Answering no keeps the old image, and the outcome is ImageKept rather than Made.
    PackageResult kept = rig.Make(false);
    EXPECT_EQ(rig.questions, 1);
    EXPECT_EQ(kept.outcome, PackageOutcome::ImageKept);
    EXPECT_TRUE(ReadTestFile(rig.folder + "/Update.Da2") == ImageBytes(9));

    PackageResult replaced = rig.Make(true);
    EXPECT_EQ(rig.questions, 2);
    EXPECT_EQ(replaced.outcome, PackageOutcome::Made);
    EXPECT_TRUE(replaced.imageReplaced);
    EXPECT_TRUE(replaced.updaterKept) << "the first run copied it";
    EXPECT_TRUE(ReadTestFile(rig.folder + "/Update.Da2") == ImageBytes(1));
}

TEST(UpdatePackage, FailuresMakeNothingTheyCannotFinish) {
    {
        PackageRig rig;
        // Without the image the package fails before any folder is made.
        fs::remove(rig.target);
        EXPECT_EQ(rig.Make(true).outcome, PackageOutcome::NoImage);
        EXPECT_FALSE(fs::exists(rig.folder)) << "no folder for a missing image";
    }
    {
        PackageRig rig;
        fs::remove(rig.updater);
        const PackageResult made = rig.Make(true);
        EXPECT_EQ(made.outcome, PackageOutcome::NoUpdater);
        // The detail names the missing updater's path, and the image is not copied either.
        EXPECT_EQ(made.detail, rig.updater);
        EXPECT_FALSE(fs::exists(rig.folder + "/Update.Da2"));
    }
    {
        PackageRig rig;
        // Only the parent exists, and a plain file stands at the folder's own path; that file must
        // come through the failed attempt unchanged.
        fs::create_directories(rig.parent / "客户 A");
        WriteTestFile(rig.folder, "a file where the folder should go");
        EXPECT_EQ(rig.Make(true).outcome, PackageOutcome::FolderFailed);
        EXPECT_EQ(ReadTestFile(rig.folder), "a file where the folder should go");
    }
}

// The updater as a shell script that notes, when it starts, its folder and
// the registry store as the tool left it.
struct LaunchRig {
    LaunchRig() {
        WriteUpdater(program / "Update", "beside the tool");
        WriteUpdater(elsewhere / "Update", "from the current folder");
    }
    void WriteUpdater(const std::string& path, const std::string& which) {
        // The script first copies the registry store, registry.ini in the windows folder, to
        // record.ini. It then writes which updater it is to a temporary file and renames that to
        // record, so record only appears once the snapshot and its text are complete.
        WriteTestFile(path, "#!/bin/sh\ncp \"" + windows / "registry.ini" + "\" \"" + record +
                                ".ini\"\necho '" + which + "' > \"" + record + ".tmp\" && mv \"" +
                                record + ".tmp\" \"" + record + "\"\n");
        chmod(path.c_str(), 0755);
    }
    bool WaitForStart() const {
        // Polls every 10 ms for up to 3000 tries, about 30 seconds, because the updater runs apart
        // from the test.
        for (int i = 0; i < 3000 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(record);
    }
    static std::optional<std::int32_t> Flag(const std::string& store) {
        // Both readers open the updater key in the given store without creating it, and give
        // nullopt when the key cannot be opened.
        Registry registry(RootKey::LocalMachine, store);
        if (registry.OpenKey(kUpdaterKey, false) != RegOutcome::Ok) return std::nullopt;
        return registry.ReadInteger("Flag");
    }
    static std::optional<bool> ChineseValue(const std::string& store) {
        Registry registry(RootKey::LocalMachine, store);
        if (registry.OpenKey(kUpdaterKey, false) != RegOutcome::Ok) return std::nullopt;
        return registry.ReadBool("Chinese");
    }

    TempFolder windows;
    TempFolder program;
    TempFolder elsewhere;
    // Points the tool's Windows and program folders at the temporary folders. Those are declared
    // first, so their paths exist when these members are built.
    ScopedEnv windir{"VXTORVIN_WINDIR", windows.Path().c_str()};
    ScopedEnv progdir{"VXTORVIN_PROGDIR", program.Path().c_str()};
    ScopedEnv configured{"VXTORVIN_LAUNCH_UPDATE", nullptr};
    std::string record = elsewhere / "started";
};

TEST(FirmwareLaunch, FirstClickOnAFreshMachineCreatesTheKeyAndStartsTheUpdater) {
    LaunchRig rig;
    // The fresh windows folder holds the store, so the updater key must not exist yet.
    ASSERT_FALSE(Registry(RootKey::LocalMachine).KeyExists(kUpdaterKey));
    const FirmwareLaunchResult launched = LaunchFirmwareUpdate(false);
    EXPECT_EQ(launched.outcome, FirmwareLaunchOutcome::Started) << launched.problem;
    ASSERT_TRUE(rig.WaitForStart());
    EXPECT_EQ(ReadTestFile(rig.record), "beside the tool\n");
    const std::string atStart = rig.record + ".ini";
    EXPECT_EQ(LaunchRig::Flag(atStart), 1) << "written before the updater starts";
    // A launch with false stores Chinese as false; the next test launches with true and finds
    // true.
    EXPECT_EQ(LaunchRig::ChineseValue(atStart), false);
}

TEST(FirmwareLaunch, UpdaterBesideTheToolIsStartedNotOneInTheCurrentFolder) {
    LaunchRig rig;
    const fs::path before = fs::current_path();
    // The current folder holds its own Update script, and the record shows which of the two ran.
    fs::current_path(rig.elsewhere.Path());
    const FirmwareLaunchResult launched = LaunchFirmwareUpdate(true);
    // Restored before any check, so a failing check cannot leave the test in the other folder.
    fs::current_path(before);
    EXPECT_EQ(launched.outcome, FirmwareLaunchOutcome::Started);
    ASSERT_TRUE(rig.WaitForStart());
    EXPECT_EQ(ReadTestFile(rig.record), "beside the tool\n");
    EXPECT_EQ(LaunchRig::ChineseValue(rig.record + ".ini"), true);
}

// While the tool runs a virtual controller, the updater's every port leads
// there, whatever the tool's own environment says; then again as it says.
TEST(FirmwareLaunch, TheUpdatersPortsLeadToTheVirtualControllerWhileItRuns) {
    LaunchRig rig;
    // COM1 and COM8 are given nullptr and COM3 a device; in the plain case the updater sees COM1
    // and COM8 empty.
    ScopedEnv com1("VXTORVIN_COM1", nullptr);
    ScopedEnv com3("VXTORVIN_COM3", "/dev/ttyS3");
    ScopedEnv com8("VXTORVIN_COM8", nullptr);
    const std::string updater = rig.program / "Update";
    // This updater only records its three port variables, using the same temporary-file rename as
    // WriteUpdater.
    WriteTestFile(updater, "#!/bin/sh\necho \"$VXTORVIN_COM1 $VXTORVIN_COM3 $VXTORVIN_COM8\" > \"" +
                               rig.record + ".tmp\" && mv \"" + rig.record + ".tmp\" \"" +
                               rig.record + "\"\n");
    chmod(updater.c_str(), 0755);
    struct Case {
        const char* link;
        const char* ports;
    };
    for (const Case& c :
         {Case{"/run/vx/ttyVirtual", "/run/vx/ttyVirtual /run/vx/ttyVirtual /run/vx/ttyVirtual\n"},
          Case{"", " /dev/ttyS3 \n"}}) {
        // Removing the last record makes WaitForStart wait for this launch's own.
        fs::remove(rig.record);
        SetVirtualControllerLink(c.link);
        EXPECT_EQ(LaunchFirmwareUpdate(false).outcome, FirmwareLaunchOutcome::Started);
        // The link is cleared right after the launch, so the next case starts without it.
        SetVirtualControllerLink("");
        ASSERT_TRUE(rig.WaitForStart());
        EXPECT_EQ(ReadTestFile(rig.record), c.ports) << c.link;
    }
}

TEST(FirmwareLaunch, WithoutAnUpdaterBesideTheToolItIsSaidAndTheFlagTakenBack) {
    LaunchRig rig;
    fs::remove(rig.program / "Update");
    TempFolder emptyPath;
    // An empty PATH, plus a current folder holding another Update, leaves no updater to find
    // except one beside the tool.
    ScopedEnv path("PATH", emptyPath.Path().c_str());
    const fs::path before = fs::current_path();
    fs::current_path(rig.elsewhere.Path());  // holds an "Update", which is not the tool's
    const FirmwareLaunchResult launched = LaunchFirmwareUpdate(true);
    fs::current_path(before);
    EXPECT_EQ(launched.outcome, FirmwareLaunchOutcome::NotStarted);
    EXPECT_NE(launched.problem.find("Update.exe"), std::string::npos) << launched.problem;
    // Flag reads 0 once the start has failed, although the first test shows it set to 1 before a
    // start.
    EXPECT_EQ(LaunchRig::Flag(rig.windows / "registry.ini"), 0)
        << "a later start by hand is not taken for the tool's";
}

TEST(FirmwareLaunch, RegistryThatCannotBeWrittenIsAFailure) {
    LaunchRig rig;
    fs::create_directory(rig.windows / "registry.ini");  // the store is a folder
    EXPECT_EQ(LaunchFirmwareUpdate(true).outcome, FirmwareLaunchOutcome::RegistryFailed);
}

}  // namespace
}  // namespace vx
