// The controller's own settings file: the push buttons of each flash file
// and the window's stay-on-top, kept beside what the file holds besides.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "controller/ControllerSettings.h"
#include "platform/FileIo.h"
#include "support/TempFolder.h"

namespace vx::controller {
namespace {

using Points = std::set<int>;

TEST(ControllerSettings, PushButtonsAreKeptPerFlashFile) {
    test::TempFolder folder;
    const std::string f = folder.Path();
    ASSERT_EQ(symlink((f + "/a.flash").c_str(), (f + "/link.flash").c_str()), 0);
    const ControllerSettings settings(f + "/vxController.ini");
    struct Step {
        const char* set;  // the flash file changed, nullptr: none
        Points points;
        const char* read;  // the flash file read back
        Points expected;
    };
    const Step table[] = {
        {nullptr, {}, "a.flash", {}},              // no file yet
        {"a.flash", {0, 15}, "a.flash", {0, 15}},  // X0 and X17
        {"b.flash", {3}, "a.flash", {0, 15}},      // another flash file leaves a's
        {nullptr, {}, "b.flash", {3}},
        {nullptr, {}, "link.flash", {0, 15}},                 // a link reaches a's
        {nullptr, {}, "sub/../a.flash", {0, 15}},             // so does a roundabout name
        {"link.flash", {1}, "a.flash", {1}},                  // and changes them
        {"a.flash", {0, 255, 256, -1}, "a.flash", {0, 255}},  // X377 is the last input
        {"a.flash", {}, "a.flash", {}},                       // forgotten
        {nullptr, {}, "b.flash", {3}},
    };
    mkdir((f + "/sub").c_str(), 0700);
    for (const Step& step : table) {
        if (step.set) ASSERT_TRUE(settings.SetPushButtons(f + "/" + step.set, step.points));
        EXPECT_EQ(settings.PushButtons(f + "/" + step.read), step.expected)
            << (step.set ? step.set : "-") << " then " << step.read;
    }
    EXPECT_EQ(ReadWholeFile(settings.Path())->find("a.flash"), std::string::npos)
        << "a forgotten flash file leaves no section behind";
}

TEST(ControllerSettings, WhatTheFileHoldsBesidesIsKeptAndBadNamesArePassedOver) {
    test::TempFolder folder;
    const std::string path = folder / "vxController.ini", flash = folder / "a.flash";
    const std::string before = "; kept\r\n[Other]\r\nKey = value\r\n[Flash1]\r\nFile=" + flash +
                               "\r\nPushButtons=X0 X8 x7 Y1 X400 X 5 X0017\r\n";
    ASSERT_TRUE(WriteFileAtomically(path, before));
    const ControllerSettings settings(path);
    EXPECT_EQ(settings.PushButtons(flash), (Points{0, 7})) << "octal X names of inputs only";
    EXPECT_FALSE(settings.StayOnTop());
    ASSERT_TRUE(settings.SetStayOnTop(true));
    EXPECT_TRUE(settings.StayOnTop());
    ASSERT_TRUE(settings.SetPushButtons(flash, {8}));
    EXPECT_EQ(*ReadWholeFile(path),
              "; kept\r\n[Other]\r\nKey = value\r\n[Flash1]\r\nFile=" + flash +
                  "\r\nPushButtons=X10\r\n[Window]\r\nStayOnTop=1\r\n");
    ASSERT_TRUE(settings.SetStayOnTop(false));
    EXPECT_FALSE(settings.StayOnTop());
}

TEST(ControllerSettings, AFlashNameTheFileCannotKeepIsRefusedWithNothingWritten) {
    test::TempFolder folder;
    const std::string path = folder / "vxController.ini";
    const ControllerSettings settings(path);
    ASSERT_TRUE(settings.SetStayOnTop(true));
    const auto before = ReadWholeFile(path);
    EXPECT_FALSE(settings.SetPushButtons(folder / "two\nlines.flash", {1}));
    EXPECT_EQ(ReadWholeFile(path), before);
    const ControllerSettings unwritable(folder / "none/vxController.ini");
    EXPECT_FALSE(unwritable.SetStayOnTop(true));
    EXPECT_FALSE(unwritable.StayOnTop());
}

}  // namespace
}  // namespace vx::controller
