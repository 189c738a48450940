// The main window's language refresh: at the first show, from the language
// menu, for the dialogs built later, for Qt's own texts; and a language file
// that is missing or cannot be read.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>

#include "build/qt/PasswordIN.h"
#include "editor/LanguageFile.h"
#include "editor/Settings.h"
#include "editor/qt/CodeConv.h"
#include "editor/qt/Lookup.h"
#include "editor/qt/Main.h"
#include "editor/qt/OrganUse.h"
#include "editor/qt/UiTexts.h"
#include "model/LadderProgram.h"
#include "platform/FileIo.h"
#include "platform/Language.h"
#include "platform/SystemFolders.h"
#include "plcsim/PlcSim.h"
#include "support/MessageRecorder.h"
#include "support/ObjectPath.h"
#include "support/SimulatedController.h"
#include "support/StartedMainWindow.h"
#include "widgets/qt/WgPageControl.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Builds a throwaway Yes/No message box and reads the label Qt gives its Yes button. Qt takes that
// label from its installed translator, so comparing it shows whether Qt's own texts followed the
// language switch.
QString YesButtonText() {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
}

// Each test starts from a reset editor run state. Each ends by deleting the settings file and
// restoring both language files from the data folder, because several tests delete a language file
// or put a folder in its place.
class MainLanguageTest : public testing::Test {
  protected:
    void SetUp() override { test::ResetEditorRunState(); }
    void TearDown() override {
        // With the settings file gone, the next test starts with no saved language. The tests
        // expect Chinese in that case, as the first test's checks show.
        fs::remove(SettingsFilePath());
        // The program folder's language files as the test program found them.
        for (const char* file : {kChineseLanguageFile, kEnglishLanguageFile}) {
            const std::string path = JoinPath(ProgramFolder(), file);
            // remove_all rather than remove, because a test may have left a directory under the
            // file's name. copy_file would fail while that path still exists.
            fs::remove_all(path);
            fs::copy_file(fs::path(VX_DATA_DIR) / file, path);
        }
    }

    // Full path of a language file in the program folder, the same path that the error messages
    // quote.
    static std::string LanguageFile(const char* file) { return JoinPath(ProgramFolder(), file); }

    // Saves settings with chinese off before the window is started, so that its first show picks
    // English. ASSERT_TRUE in this void helper ends only the helper on failure, not the calling
    // test.
    static void StartInEnglish() {
        Settings s;
        s.chinese = false;
        ASSERT_TRUE(SaveSettings(SettingsFilePath(), s, "Torvin0"));
    }

    // Catches what the message presenter would show, so the tests can count the messages and read
    // the last one's text, caption and icon.
    test::MessageRecorder messages_;
};

// With no settings file the window opens in Chinese. Each language item then switches the menu
// texts, the tool button hints, the lookup dialog's title and Qt's button labels, and no message
// is shown along the way.
TEST_F(MainLanguageTest, TheLanguageItemsSwitchEveryFormAndQtsOwnTexts) {
    auto frm = test::StartedMainWindow();
    auto* lookup = frm->findChild<TForLookup*>();
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(frm->Item("FileNewItem")->text(), QString("新建(&N)..."));
    EXPECT_EQ(YesButtonText(), QString("是(&Y)")) << "Qt's catalogue qtbase_zh_CN.qm (Debian "
                                                     "package qt6-translations-l10n) is needed";

    frm->Item("English1")->trigger();
    EXPECT_TRUE(frm->Item("English1")->isChecked());
    EXPECT_FALSE(frm->Item("Chinese1")->isChecked());
    EXPECT_EQ(frm->Item("FileNewItem")->text(), QString("&New..."));
    EXPECT_EQ(frm->Button("NewToolButton")->Hint(), QString("New"));
    EXPECT_EQ(lookup->windowTitle(), QString("Find Device"));
    EXPECT_EQ(YesButtonText(), QString("&Yes"));
    EXPECT_FALSE(frm->CurrentSettings().chinese) << "the settings file keeps the choice";

    frm->Item("Chinese1")->trigger();
    EXPECT_EQ(frm->Item("FileNewItem")->text(), QString("新建(&N)..."));
    EXPECT_EQ(frm->Button("NewToolButton")->Hint(), QString("新建"));
    EXPECT_EQ(lookup->windowTitle(), QString("元件名查找"));
    EXPECT_EQ(YesButtonText(), QString("是(&Y)"));
    EXPECT_TRUE(messages_.Messages().empty());
}

// A toolbar made floating must still be keyed under its dock panel among the collected texts.
// Otherwise its caption would stop being translated once it leaves the main window.
TEST_F(MainLanguageTest, AFloatingToolBarKeepsItsPlaceUnderItsDockPanel) {
    auto frm = test::StartedMainWindow();
    auto* bar = frm->findChild<TFxToolBar*>("FxToolBar2");
    ASSERT_NE(bar, nullptr);
    bar->MakeFloating(frm->mapToGlobal(QPoint(200, 300)));
    ASSERT_NE(bar->FloatingWindow(), nullptr);

    // CollectUiTexts lists the translatable entries by object path. The checked key keeps the dock
    // panel in the path even though the bar now lives in a floating window.
    const auto texts = CollectUiTexts({frm.get()});
    const auto has = [&](const char* key) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const LanguageEntry& e) { return e.name == key; });
    };
    EXPECT_TRUE(has("MainFrm.FxDockPanel1.FxToolBar2.Caption"));
    EXPECT_FALSE(has("MainFrm.FxToolBar2.Caption"));

    frm->Item("English1")->trigger();
    EXPECT_EQ(bar->Caption(), QString("Function Toolbar"));
    frm->Item("Chinese1")->trigger();
    EXPECT_EQ(bar->Caption(), QString("功能工具栏"));
}

TEST_F(MainLanguageTest, TheOptionWindowsAddOrRemoveEntryFollowsTheLanguage) {
    auto frm = test::StartedMainWindow();
    frm->Item("English1")->trigger();
    for (const char* name : {"FxToolBar1", "FxToolBar2"}) {
        auto* bar = frm->findChild<TFxToolBar*>(name);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->TextAutoOptionMenu(), QString("Add or Remove Buttons")) << name;
        frm->Item("Chinese1")->trigger();
        EXPECT_EQ(bar->TextAutoOptionMenu(), QString("添加或移动按钮")) << name;
        // Switches back to English so that the next toolbar's pass starts from English as well.
        frm->Item("English1")->trigger();
    }
}

// Texts the forms write at run time (status panel, the converter's set/clear button, the usage
// memo's heading) must be rebuilt on a switch. The button's text follows its state as well as the
// language.
TEST_F(MainLanguageTest, TextsTheWindowsWriteThemselvesFollowTheLanguage) {
    StartInEnglish();
    auto frm = test::StartedMainWindow();
    EXPECT_EQ(frm->StatusPanel(0)->text(), " Ladder");
    auto* conv = frm->findChild<TCodeConvFrm*>();
    auto* usage = frm->findChild<TOrganUseFrm*>();
    ASSERT_NE(conv, nullptr);
    ASSERT_NE(usage, nullptr);
    frm->Item("N26")->trigger();
    EXPECT_EQ(conv->BitBtn1()->text(), "Set(S)");
    // One click sets the value, so the edit shows 65535 and the button now offers Clear. That
    // state is what must survive the switch to Chinese.
    conv->BitBtn1()->click();
    EXPECT_EQ(conv->BitBtn1()->text(), "Clear(R)");
    EXPECT_EQ(conv->Edit1()->text(), "65535");
    frm->Item("N23")->trigger();
    usage->BitBtn2Click();  // refresh
    ASSERT_GE(usage->MemoLines().size(), 2u);
    // The memo's second line is the X heading followed by 30 equals signs. Only the heading
    // changes with the language; the rule stays.
    EXPECT_EQ(usage->MemoLines()[1], "X device usage" + std::string(30, '='));
    usage->close();

    frm->Item("Chinese1")->trigger();
    frm->Item("N26")->trigger();
    EXPECT_EQ(conv->BitBtn1()->text(), QString("清零(R)")) << "the state stays, its text changes";
    conv->BitBtn1()->click();
    EXPECT_EQ(conv->Edit1()->text(), "0");
    EXPECT_EQ(conv->BitBtn1()->text(), QString("置位(S)"));
    conv->close();
    frm->Item("N23")->trigger();
    usage->BitBtn2Click();
    EXPECT_EQ(usage->MemoLines()[1], "X 接点使用情况" + std::string(30, '='));
    usage->close();
}

TEST_F(MainLanguageTest, PageTabsFollowTheLanguage) {
    auto frm = test::StartedMainWindow();
    struct Tab {
        const char* path;  // from the main window
        const char* chinese;
        const char* english;
    };
    // Each entry gives the path below the main window and the caption expected in either language,
    // spaces included, because the padding is part of the caption.
    const Tab table[] = {
        {"OrganUseFrm.PageControl1.TabSheet1", " 元件使用情况表 ", " Device Usage "},
        {"OrganUseFrm.PageControl1.TabSheet2", " 软元件注释 ", " Device Comments "},
        {"OrganUseFrm.PageControl1.TabSheet3", " 关 闭 ", " Close "},
        {"SystemSetFrm.WgPageControl1.TabSheet1", " 通讯口 ", " Serial ports "},
        {"SystemSetFrm.WgPageControl1.TabSheet2", " CAN ", " CAN "},
        {"SystemSetFrm.WgPageControl1.TabSheet3", " 程序/模拟量 ", " Program / analog "},
        {"SystemSetFrm.WgPageControl1.TabSheet4", " 中断 ", " Interrupts "},
        {"SystemSetFrm.WgPageControl1.TabSheet5", " 停电保持 ", " Retentive areas "},
    };
    // Checks every sheet twice: once for its own caption, and once for the copy the page control
    // keeps in its tab list at the sheet's tab index.
    auto captions = [&](bool chinese) {
        for (const Tab& tab : table) {
            auto* sheet = test::FindByPath<TWgTabSheet>(frm.get(), tab.path);
            ASSERT_NE(sheet, nullptr) << tab.path;
            EXPECT_EQ(sheet->Caption(), QString::fromUtf8(chinese ? tab.chinese : tab.english))
                << tab.path;
            // The tab shows its page's caption.
            const TWgTabDataList& tabs = sheet->PageControl()->Tabs();
            EXPECT_EQ(QString::fromStdString(tabs.Items(sheet->TabIndex()).Caption),
                      sheet->Caption());
        }
    };
    // Chinese, then English, then Chinese again, so that the switch back is covered too.
    captions(true);
    frm->Item("English1")->trigger();
    captions(false);
    frm->Item("Chinese1")->trigger();
    captions(true);
}

TEST_F(MainLanguageTest, TheFirstShowAppliesTheLanguageOfTheSettingsFile) {
    StartInEnglish();
    auto frm = test::StartedMainWindow();
    EXPECT_TRUE(frm->Item("English1")->isChecked());
    EXPECT_EQ(frm->Item("FileNewItem")->text(), QString("&New..."));
    EXPECT_EQ(frm->findChild<TForLookup*>()->windowTitle(), QString("Find Device"));
    EXPECT_EQ(YesButtonText(), QString("&Yes"));
    EXPECT_TRUE(messages_.Messages().empty());
}

// A password dialog built after the switch to English must already show English when first shown,
// without any further switch.
TEST_F(MainLanguageTest, ADialogBuiltAfterASwitchOpensInTheChosenLanguage) {
    auto frm = test::StartedMainWindow();
    frm->Item("English1")->trigger();
    TPasswordFrm password(frm.get());
    password.show();
    EXPECT_EQ(password.windowTitle(), QString("Password"));
    EXPECT_EQ(password.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->text(),
              QString("&Cancel"));
    password.hide();
}

// With the English file removed, the switch is refused. Exactly one exclamation message carries
// the product title and the missing path, and the menu stays in Chinese.
TEST_F(MainLanguageTest, AMissingLanguageFileIsReportedAndTheTextsStay) {
    auto frm = test::StartedMainWindow();
    fs::remove(LanguageFile(kEnglishLanguageFile));
    frm->Item("English1")->trigger();
    ASSERT_EQ(messages_.Count(), 1u);
    EXPECT_EQ(messages_.Last().text,
              "Language file not found: " + LanguageFile(kEnglishLanguageFile) + "!");
    EXPECT_EQ(messages_.Last().caption, kProductTitle);
    EXPECT_EQ(messages_.Last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(frm->Item("FileNewItem")->text(), QString("新建(&N)..."));
}

// A refused switch changes nothing: what the windows show, and what they
// write later (the usage grid's corner, messages, the project tree), stays
// in the language in force; the settings file keeps it.
TEST_F(MainLanguageTest, ARefusedSwitchLeavesEveryTextInTheLanguageInForce) {
    auto frm = test::StartedMainWindow();
    frm->FileNewItemClick();
    auto* usage = frm->findChild<TOrganUseFrm*>();
    ASSERT_NE(usage, nullptr);
    frm->Item("N23")->trigger();  // F4, shown while the switch is refused
    // The first usage grid's header text for column 0, which the form writes itself.
    const auto corner = [usage] {
        return usage->UsageGrid(0)->model()->headerData(0, Qt::Horizontal).toString();
    };
    // Joins eleven texts from menus, settings, Qt, the text helper, the grid, the tree, three
    // status panels and the title. Any one of them changing after the refusal makes the comparison
    // fail. InterfaceText picks one of its two arguments by the language in force.
    const auto state = [&] {
        return QStringList{
            frm->Item("Chinese1")->isChecked() ? "Chinese1" : "English1",
            frm->CurrentSettings().chinese ? "Chinese" : "English",
            YesButtonText(),
            QString::fromUtf8(InterfaceText("中", "en")),
            corner(),
            frm->TreeView1()->topLevelItem(0)->text(0),
            frm->StatusPanel(0)->text(),
            frm->StatusPanel(1)->text(),
            frm->StatusPanel(6)->text(),
            frm->Item("LastFileOpenItem")->text(),
            frm->windowTitle(),
        }
            .join(" | ")
            .toStdString();
    };
    const std::string before = state();
    // The corner must already hold its Chinese heading, which proves the grid was filled in
    // Chinese before the refused switch.
    EXPECT_NE(before.find(" | 元 件 | "), std::string::npos)
        << "the usage grid's corner: " << before;

    fs::remove(LanguageFile(kEnglishLanguageFile));
    frm->Item("English1")->trigger();
    ASSERT_EQ(messages_.Count(), 1u);
    EXPECT_EQ(messages_.Last().text,
              "Language file not found: " + LanguageFile(kEnglishLanguageFile) + "!")
        << "told in the language asked for";
    EXPECT_EQ(state(), before);
    // The settings file must still be absent after the refused switch.
    EXPECT_FALSE(fs::exists(SettingsFilePath())) << "a refused switch writes no settings";
    usage->close();
}

// The language is kept in the settings file at the switch, for a virtual
// controller started meanwhile: that entry alone changes, the rest stays as
// the user's file holds it; a missing file is made with the defaults.
TEST_F(MainLanguageTest, ASwitchFromTheMenuIsKeptInTheSettingsFileAtOnce) {
    // A user's own file: a comment line, CRLF endings, spaces around one value and a foreign
    // section. The switch must rewrite only the Language value and keep every other byte.
    const std::string file =
        "; mine\r\n[configure]\r\nLanguage=1\r\nFigureColor = 255\r\n"
        "[Mine]\r\nkept=yes\r\n";
    auto frm = test::StartedMainWindow();
    frm->FileNewItemClick();  // the Options menu serves a project
    // A click on Options, on its language item, then on the language.
    const auto pick = [&](const char* item) {
        QMenuBar* bar = frm->menuBar();
        auto* options = frm->findChild<QMenu*>("Options1");
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(options->menuAction()).center());
        VX_WAIT_TRUE(options->isVisible(), test::kStateWaitMs);
        auto* language = frm->findChild<QMenu*>("N49");
        QTest::mouseClick(options, Qt::LeftButton, {},
                          options->actionGeometry(language->menuAction()).center());
        VX_WAIT_TRUE(language->isVisible(), test::kStateWaitMs);
        QTest::mouseClick(language, Qt::LeftButton, {},
                          language->actionGeometry(frm->Item(item)).center());
        VX_WAIT_TRUE(!options->isVisible(), test::kStateWaitMs);
    };
    ASSERT_TRUE(WriteFileAtomically(SettingsFilePath(), file));
    pick("English1");
    EXPECT_EQ(frm->Item("FileNewItem")->text(), QString("&New..."));
    std::string english = file;
    // "Language=1" is ten characters. Swapping it for "Language=0" gives the exact bytes expected
    // after choosing English, and picking Chinese must restore the original file.
    english.replace(english.find("Language=1"), 10, "Language=0");
    EXPECT_EQ(ReadWholeFile(SettingsFilePath()), english);
    pick("Chinese1");
    EXPECT_EQ(ReadWholeFile(SettingsFilePath()), file);

    // With no file present, the switch creates one: chinese is off and the other fields hold the
    // Settings defaults.
    fs::remove(SettingsFilePath());
    pick("English1");
    const Settings made = LoadSettings(SettingsFilePath());
    EXPECT_FALSE(made.chinese);
    EXPECT_EQ(made.stakeoutColor, Settings{}.stakeoutColor) << "the defaults beside it";
    EXPECT_EQ(made.autoSavBakInterval, Settings{}.autoSavBakInterval);
    EXPECT_TRUE(messages_.Messages().empty());
}

// When the Chinese file is missing at the first show, the message itself is in Chinese and the
// built-in Chinese texts stay.
TEST_F(MainLanguageTest, AMissingChineseFileIsReportedInChineseAtTheFirstShow) {
    fs::remove(LanguageFile(kChineseLanguageFile));
    auto frm = test::StartedMainWindow();
    ASSERT_EQ(messages_.Count(), 1u);
    EXPECT_EQ(messages_.Last().text,
              "找不到语言文件 " + LanguageFile(kChineseLanguageFile) + " ！");
    EXPECT_EQ(frm->Item("FileNewItem")->text(), QString("新建(&N)..."));
}

TEST_F(MainLanguageTest, AnUnreadableLanguageFileIsReportedAndTheTextsStay) {
    auto frm = test::StartedMainWindow();
    frm->Item("English1")->trigger();
    // Clears what was recorded so far, so that the count below covers only the switch to Chinese.
    messages_.Clear();
    fs::remove(LanguageFile(kChineseLanguageFile));
    // A directory under the file's name makes the path exist but unreadable. That is reported with
    // a message of its own, not the missing-file one.
    fs::create_directory(LanguageFile(kChineseLanguageFile));
    frm->Item("Chinese1")->trigger();
    ASSERT_EQ(messages_.Count(), 1u);
    EXPECT_EQ(messages_.Last().text,
              "无法读取语言文件 " + LanguageFile(kChineseLanguageFile) + " ！");
    EXPECT_EQ(frm->Item("FileNewItem")->text(), QString("&New..."));
}

// Starting the monitor against the simulated controller turns its command into a stop command. The
// switch must translate that stop text, not reset it to the start text; only stopping the monitor
// brings back the start hint.
TEST_F(MainLanguageTest, WhileMonitoringTheMonitorCommandStillSaysStop) {
    plcsim::PlcSim sim{plcsim::SimOptions{1, false, true, 0, {}}};
    ASSERT_TRUE(sim.Ok());
    test::ResetOnlineRunState();
    ASSERT_TRUE(test::UseSimulatorSettings(sim.TcpPort()));
    auto frm = test::StartedMainWindow();
    frm->FileNewItemClick();
    frm->Item("NStakeoutON")->trigger();
    ASSERT_TRUE(frm->Monitoring());
    frm->Item("English1")->trigger();
    EXPECT_EQ(frm->Item("NStakeoutON")->text(), QString("Stop monitor(&T) "));
    EXPECT_EQ(frm->Button("StakeoutON")->Hint(), QString("Stop monitor F8"));
    frm->Item("NStakeoutON")->trigger();
    EXPECT_EQ(frm->Button("StakeoutON")->Hint(), QString("Start monitoring F8"));
}

}  // namespace
}  // namespace vx
