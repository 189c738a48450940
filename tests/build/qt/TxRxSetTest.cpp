// The system parameter dialog driven through its controls: loading, OK and
// cancel, the rebuild of an unset retentive string, the relay snap, the
// series, CAN, COM3 and C-language rules, and values its lists lack.
#include "build/qt/TxRxSet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "styling/skin/qt/FlatSkin.h"
#include "support/ObjectPath.h"
#include "widgets/qt/WgPageControl.h"

namespace vx {
namespace {

// Stored system and retentive strings, loaded before each test; the tests read their fields by
// 1-based position and width through Field. kNewHold has 26 characters, while the dialog writes
// 23.
constexpr const char* kNewSys = "0200000000136429200005000100640640650660670C80C9000";
constexpr const char* kNewHold = "0000213025700A90FA008FC000";

class TxRxSetTest : public testing::Test {
  protected:
    // Runs after frm_ is built and before each test, so every test starts from these two strings.
    void SetUp() override {
        program_.sysParamString = kNewSys;
        program_.holdParamString = kNewHold;
    }

    template <typename T>
    T* Get(const char* name) {
        // Looks the control up on the dialog by name. A missing name or another type fails the
        // test, and nullptr is returned.
        auto* control = qobject_cast<T*>(frm_.Control(QString::fromUtf8(name)));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // Runs the dialog modally; `answer` works the open dialog, then presses a button.
    int Run(const std::function<void()>& answer, const char* button) {
        // The zero timer fires only once Execute's modal loop runs, so the checks see the open
        // dialog. Clicking the button ends Execute, and Run returns its result: BitBtn1 is OK and
        // gives kResultYes, BitBtn2 cancels and gives kResultNo.
        QTimer::singleShot(0, &frm_, [this, answer, button] {
            EXPECT_EQ(QApplication::activeModalWidget(), &frm_);
            if (answer) answer();
            Get<QPushButton>(button)->click();
        });
        return frm_.Execute(program_);
    }

    static std::string Field(const std::string& text, int position, int width) {
        // Position is 1-based: Field(s, 10, 2) is substr(9, 2), the tenth and eleventh characters.
        return text.substr(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(width));
    }

    LadderProgram program_;
    TSystemSetFrm frm_;
};

TEST_F(TxRxSetTest, ConfirmedUnchangedKeepsTheStringsAndSaysYes) {
    int confirmed = 0;
    QObject::connect(&frm_, &TSystemSetFrm::Confirmed, [&] { ++confirmed; });
    EXPECT_EQ(Run(nullptr, "BitBtn1"), TSystemSetFrm::kResultYes);
    EXPECT_EQ(program_.sysParamString, kNewSys);
    // OK writes the retentive string back as its first 23 characters, dropping the last three of
    // kNewHold.
    EXPECT_EQ(program_.holdParamString, std::string(kNewHold).substr(0, 23));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(frm_.windowTitle(), QString("系统参数"));
    // The dialog carries a flat skin among its children.
    EXPECT_NE(frm_.findChild<TFlatSkin*>(), nullptr);
}

TEST(TxRxSetPlaceTest, TheWholeDialogStandsOnTheScreen) {
    // The test screen is 800 pixels high: the dialog is too high for its
    // top edge at 180 and rises until its buttons show, frame and all. The
    // frame it counts is a dialog's, whatever frame the main window it
    // belongs to has: a maximised main window may have none.
    struct Main {
        const char* what;
        Qt::WindowFlags flags;
        Qt::WindowState state;
        bool framed;  // whether the main window has a frame of its own
    };
    const Main mains[] = {
        {"a normal main window", Qt::Window, Qt::WindowNoState, true},
        {"a maximised main window without a frame", Qt::Window | Qt::FramelessWindowHint,
         Qt::WindowMaximized, false},
        {"a full-screen main window", Qt::Window, Qt::WindowFullScreen, false},
    };
    // Positions are checked against the available geometry of the primary screen.
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    for (const Main& m : mains) {
        QWidget main(nullptr, m.flags);
        main.setWindowState(m.state);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main)) << m.what;
        // Each main window must have, or lack, a frame as the table says before the dialog is
        // placed over it.
        ASSERT_EQ(main.frameGeometry().size() != main.size(), m.framed) << m.what;
        TSystemSetFrm frm(&main);
        // The dialog is too high to start 180 pixels from the top, so it must rise.
        ASSERT_GT(frm.height() + 180, screen.height()) << m.what;
        frm.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm)) << m.what;
        const QRect whole = frm.frameGeometry();
        ASSERT_NE(whole.size(), frm.size()) << m.what << ": the dialog has a frame";
        // Centred across, with the bottom frame edge on the screen's last row. For example, on an
        // 800 high screen at 0 with a 700 high frame, the top is 799 + 1 - 700 = 100.
        EXPECT_EQ(whole.topLeft(), QPoint(screen.left() + (screen.width() - whole.width()) / 2,
                                          screen.bottom() + 1 - whole.height()))
            << m.what;
        EXPECT_TRUE(screen.contains(whole)) << m.what;
        // Both buttons, mapped to global coordinates, must lie inside the screen.
        for (const char* button : {"BitBtn1", "BitBtn2"}) {
            auto* b = qobject_cast<QPushButton*>(frm.Control(button));
            ASSERT_NE(b, nullptr) << button;
            EXPECT_TRUE(screen.contains(QRect(b->mapToGlobal(QPoint()), b->size())))
                << m.what << ' ' << button;
        }
    }
}

// The first showing places the dialog; a later one leaves it where the user
// moved it. Showing it makes no native window among the controls of the
// window it belongs to.
TEST(TxRxSetPlaceTest, PlacedOnceAndNoNativeWindowsInItsOwner) {
    // A plain child control whose native-window state is watched across the showings.
    QWidget main;
    auto* control = new QPushButton("x", &main);
    main.show();
    TSystemSetFrm frm(&main);
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    struct Showing {
        const char* what;
        QPoint movedTo;  // by the user before it is closed
    };
    const Showing showings[] = {{"first", {40, 30}}, {"second", {70, 50}}, {"third", {0, 0}}};
    std::optional<QPoint> expected;  // the first showing's place: counted once it fits its tabs
    for (const Showing& s : showings) {
        frm.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm)) << s.what;
        const QSize whole = frm.frameGeometry().size();
        // Only the first showing is computed: centred across, and down by 180 or by as much as the
        // frame leaves room for. On an 800 high screen, a 500 high frame gives 180 and a 700 high
        // frame gives 100.
        if (!expected)
            expected = QPoint(screen.left() + (screen.width() - whole.width()) / 2,
                              screen.top() + std::clamp(screen.height() - whole.height(), 0, 180));
        EXPECT_EQ(frm.frameGeometry().topLeft(), *expected) << s.what;
        EXPECT_FALSE(control->testAttribute(Qt::WA_NativeWindow)) << s.what;
        EXPECT_EQ(control->internalWinId(), 0U) << s.what;
        frm.move(s.movedTo);
        // The next showing must open where the user moved this one.
        expected = s.movedTo;
        frm.hide();
    }
}

TEST_F(TxRxSetTest, SettingsOnFivePagesUnderTheModel) {
    auto* pages = test::FindByPath<TWgPageControl>(&frm_, "WgPageControl1");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->TabStyle(), TWgTabStyle::tsRoundCorners);
    EXPECT_TRUE(pages->Transparent());
    EXPECT_TRUE(pages->BoldCurrentTab());
    EXPECT_EQ(pages->TextColors().Unselected(), clNavy);
    EXPECT_EQ(pages->PageCount(), 5);
    EXPECT_EQ(pages->ActivePageIndex(), 0);
    // Series and version sit outside every page.
    EXPECT_FALSE(pages->isAncestorOf(Get<QWidget>("PlcSeries")));
    EXPECT_FALSE(pages->isAncestorOf(Get<QWidget>("PlcVersion")));
    struct Page {
        const char* caption;
        std::vector<const char*> controls;
    };
    const Page table[] = {
        {" 通讯口 ",
         {"SpinEdit1", "Baud_rate", "SpinEdit2", "ComboBox1", "ComboBox4", "LabelCOM3Model",
          "ComboBox2", "ComboBox3"}},
        {" CAN ",
         {"CAN_Use", "ComboBox5", "ComboBox6", "ComboBox7", "CAN_ID1a", "NMT_Master",
          "TPDO_INHIBIT", "CAN_ID2a", "CAN_ID2b", "CAN_ID2c", "CAN_ID2d", "CAN_ID3a", "CAN_ID3b"}},
        {" 程序/模拟量 ", {"H_Fun1", "H_Fun2", "ADbit", "Fun2", "Fun6"}},
        {" 中断 ", {"Fun3s", "Fun4s", "Fun5s", "FunT"}},
        {" 停电保持 ",
         {"SpinEdit4", "SpinEdit5", "SpinEdit6", "SpinEdit7", "Label7", "SpinEdit8", "Label8"}},
    };
    frm_.show();
    // Each page is made current in turn, since controls on the other pages are hidden.
    for (int p = 0; p < 5; ++p) {
        const QString sheetPath = QString("WgPageControl1.TabSheet%1").arg(p + 1);
        auto* sheet = test::FindByPath<TWgTabSheet>(&frm_, sheetPath);
        ASSERT_NE(sheet, nullptr) << p;
        EXPECT_EQ(sheet->Caption(), QString::fromUtf8(table[p].caption));
        pages->SetActivePageIndex(p);
        for (const char* name : table[p].controls) {
            auto* control = test::FindByPath<QWidget>(sheet, name);
            ASSERT_NE(control, nullptr) << name;
            EXPECT_TRUE(control->isVisible()) << name;
            const QRect place(control->mapTo(sheet, QPoint(0, 0)), control->size());
            EXPECT_TRUE(sheet->rect().contains(place)) << name << " lies wholly on its page";
        }
    }
    frm_.hide();

    // Longer captions, as another language gives them: the pages widen so
    // that every tab stays in view.
    for (int p = 0; p < 5; ++p)
        pages->Pages(p)->SetCaption(QString(" Page %1 of the settings ").arg(p + 1));
    frm_.show();
    // Lays the tabs out at once, so the checks see the widened pages.
    pages->LayoutNow();
    for (int t = 0; t < 5; ++t)
        EXPECT_TRUE(pages->TabInView(t)) << t;
    // The last tab's right edge stays within the page control.
    EXPECT_LE(pages->TabRect(4).right, pages->width());
    frm_.hide();
}

TEST_F(TxRxSetTest, ControlsWriteTheirFields) {
    const int result = Run(
        [this] {
            Get<QSpinBox>("SpinEdit1")->setValue(7);
            Get<QComboBox>("Baud_rate")->setCurrentIndex(4);
            Get<QSpinBox>("SpinEdit2")->setValue(200);
            Get<QComboBox>("CAN_Use")->setCurrentIndex(2);
            Get<QSpinBox>("TPDO_INHIBIT")->setValue(4000);
            Get<QComboBox>("Fun3s")->setCurrentIndex(3);
            Get<QComboBox>("FunT")->setCurrentIndex(1);
            Get<QComboBox>("Fun6")->setCurrentIndex(1);
            Get<QSpinBox>("SpinEdit7")->setValue(100);
            Get<QSpinBox>("SpinEdit8")->setValue(5000);
        },
        "BitBtn1");
    ASSERT_EQ(result, TSystemSetFrm::kResultYes);
    const std::string& sys = program_.sysParamString;
    ASSERT_EQ(sys.size(), 51u);
    // Spin values are stored in hex: 7 is 07 at position 10, 200 is C8 at 13, and 4000 is FA0 at
    // 28. The baud index 4 and the CAN_Use index 2 are single digits at 12 and 21.
    EXPECT_EQ(Field(sys, 10, 2), "07");
    EXPECT_EQ(Field(sys, 12, 1), "4");
    EXPECT_EQ(Field(sys, 13, 2), "C8");
    EXPECT_EQ(Field(sys, 21, 1), "2");
    EXPECT_EQ(Field(sys, 28, 3), "FA0");
    EXPECT_EQ(Field(sys, 50, 2), "50");  // timer interrupt 1, encoder 1 in A mode
    // The first three characters start with Fun3s's index 3; five 4-digit hex fields follow.
    // SpinEdit7's 100 is 0064 and SpinEdit8's 5000 is 1388, while the three fields before them
    // keep kNewHold's values.
    EXPECT_EQ(program_.holdParamString,
              "300"
              "0213"
              "0257"
              "00A9"
              "0064"
              "1388");
}

TEST_F(TxRxSetTest, CancelChangesNothing) {
    EXPECT_EQ(Run([this] { Get<QSpinBox>("SpinEdit1")->setValue(9); }, "BitBtn2"),
              TSystemSetFrm::kResultNo);
    // Cancel leaves both strings whole, including the three characters of kNewHold past the 23rd.
    EXPECT_EQ(program_.sysParamString, kNewSys);
    EXPECT_EQ(program_.holdParamString, kNewHold);
}

TEST_F(TxRxSetTest, UnsetRetentiveStringIsRebuiltAtOnceEvenWhenCancelled) {
    // 23 characters, in which the fields 01F3 and 0FA0 are the ones the dialog rebuilds.
    program_.holdParamString =
        "2100213"
        "01F3"
        "00A90FA008FC";
    frm_.FormShow(program_);
    // FormShow alone rewrites program_'s string: 01F3 (499) comes back as 0513 (1299) and 0FA0
    // (4000) as 0032 (50), while the other fields are kept.
    EXPECT_EQ(program_.holdParamString,
              "210"
              "0213"
              "0513"
              "00A9"
              "0032"
              "08FC");
    // The first two characters, 2 and 1, are loaded as the Fun3s and Fun4s indices.
    EXPECT_EQ(Get<QComboBox>("Fun3s")->currentIndex(), 2);
    EXPECT_EQ(Get<QComboBox>("Fun4s")->currentIndex(), 1);
    // Cancel does not undo the rebuild done on showing.
    Run(nullptr, "BitBtn2");
    EXPECT_EQ(program_.holdParamString,
              "210"
              "0213"
              "0513"
              "00A9"
              "0032"
              "08FC");
}

TEST_F(TxRxSetTest, RelayStartSnapsOnLeavingAndOnOk) {
    frm_.FormShow(program_);
    QSpinBox* relay = Get<QSpinBox>("SpinEdit4");
    // The pairs fit an upward snap to the next 515 plus a multiple of 16. 500 gives the least
    // value, 515; 530 gives 531; 531 and 1299 already fit.
    for (const auto& [typed, snapped] :
         {std::pair{500, 515}, std::pair{530, 531}, std::pair{531, 531}, std::pair{1299, 1299}}) {
        relay->setValue(typed);
        // Emitting editingFinished stands for the user leaving the box, where the snap is made.
        emit relay->editingFinished();
        EXPECT_EQ(relay->value(), snapped) << typed;
    }
    // 600 is not snapped by leaving the box; OK snaps it to 611, stored as hex 0263 at positions 4
    // to 7.
    Run([relay] { relay->setValue(600); }, "BitBtn1");
    EXPECT_EQ(Field(program_.holdParamString, 4, 4), "0263");  // 611
}

TEST_F(TxRxSetTest, SeriesChangeKeepsTheVersionOrTakesTheLast) {
    program_.sysParamString.replace(0, 4, "0502");  // series 5, version 2
    frm_.FormShow(program_);
    QComboBox* series = Get<QComboBox>("PlcSeries");
    QComboBox* version = Get<QComboBox>("PlcVersion");
    EXPECT_EQ(version->currentIndex(), 2);
    series->setCurrentIndex(1);  // two versions
    EXPECT_EQ(version->count(), 2);
    // Series 1 has only two versions, so the version falls to the last one, index 1.
    EXPECT_EQ(version->currentIndex(), 1);
    series->setCurrentIndex(4);
    EXPECT_EQ(version->count(), 3);
    // Series 4 has three versions, so index 1 is kept and shows as V2.0.
    EXPECT_EQ(version->currentIndex(), 1);
    EXPECT_EQ(frm_.ModelText().toStdString(), PlcSeriesNames()[4]);
    EXPECT_EQ(frm_.VersionText(), QString("V2.0"));

    // A stored series outside the list shows series 8.
    program_.sysParamString.replace(0, 4, "2000");
    frm_.FormShow(program_);
    // FormShow reloads the same controls: series index 8, and the version back at its first.
    EXPECT_EQ(series->currentIndex(), 8);
    EXPECT_EQ(version->currentIndex(), 0);
}

TEST_F(TxRxSetTest, CanChoiceEnablesItsOwnSettings) {
    frm_.FormShow(program_);
    QWidget* nodeId = Get<QSpinBox>("CAN_ID1a");
    QWidget* shareId = Get<QSpinBox>("CAN_ID2a");
    // With kNewSys's CAN setting the node ID is off and the shared ID is on; index 2 reverses
    // both.
    EXPECT_FALSE(nodeId->isEnabled());
    EXPECT_TRUE(shareId->isEnabled());
    Get<QComboBox>("CAN_Use")->setCurrentIndex(2);
    EXPECT_TRUE(nodeId->isEnabled());
    EXPECT_FALSE(shareId->isEnabled());
    Get<QComboBox>("CAN_Use")->setCurrentIndex(1);
    EXPECT_FALSE(nodeId->isEnabled());
}

TEST_F(TxRxSetTest, Com3RoleTogglesOnAClickOfItsCaption) {
    frm_.show();
    frm_.FormShow(program_);
    QLabel* role = Get<QLabel>("LabelCOM3Model");
    EXPECT_EQ(role->text(), QString("(Modbus Slave)"));
    EXPECT_TRUE(role->toolTip().startsWith("Click To (Slave/Master)"));
    QTest::mouseClick(role, Qt::LeftButton);
    EXPECT_EQ(role->text(), QString("(Modbus Master)"));
    // SysParamText gives the string as the controls stand, without OK; the role is the field at
    // positions 19 and 20.
    EXPECT_EQ(Field(frm_.SysParamText(), 19, 2), "01");
    QTest::mouseClick(role, Qt::LeftButton);
    EXPECT_EQ(Field(frm_.SysParamText(), 19, 2), "00");
    frm_.hide();
}

TEST_F(TxRxSetTest, OnlyOneCLanguageBoxStaysTicked) {
    frm_.show();
    frm_.FormShow(program_);
    auto* block = Get<QCheckBox>("H_Fun1");
    auto* library = Get<QCheckBox>("H_Fun2");
    // Each click in turn, with the two boxes and the flag byte after it.
    struct Step {
        QCheckBox* clicked;
        bool block, library;
        const char* flags;
    };
    // Ticking one box unticks the other, and clicking a ticked box clears it, giving 00. Block
    // alone gives 01, library alone 08.
    const Step steps[] = {
        {block, true, false, "01"},   {library, false, true, "08"}, {library, false, false, "00"},
        {library, false, true, "08"}, {block, true, false, "01"},
    };
    for (const Step& step : steps) {
        QTest::mouseClick(step.clicked, Qt::LeftButton);
        EXPECT_EQ(block->isChecked(), step.block);
        EXPECT_EQ(library->isChecked(), step.library);
        EXPECT_EQ(Field(frm_.SysParamText(), 50, 2), step.flags);
    }
    frm_.hide();
}

TEST_F(TxRxSetTest, BlockBLabelsFollowTheirSpinBoxes) {
    frm_.FormShow(program_);
    // Label7 shows SpinEdit7 plus 39: the loaded hex 0FA0 (4000) gives D4039, and 10 gives D49.
    // Label8 shows D2303 for SpinEdit8's loaded 08FC (2300).
    EXPECT_EQ(Get<QLabel>("Label7")->text(), QString("-->D4039"));
    EXPECT_EQ(Get<QLabel>("Label8")->text(), QString("-->D2303"));
    Get<QSpinBox>("SpinEdit7")->setValue(10);
    EXPECT_EQ(Get<QLabel>("Label7")->text(), QString("-->D49"));
}

// A stored value that a list does not offer leaves the list without a choice;
// OK writes the stored value back instead of a corrupt field.
TEST_F(TxRxSetTest, ValuesTheListsLackAreKept) {
    // These offsets are 0-based: offset 11 is field position 12, offset 49 is position 50, and
    // retentive offset 1 is position 2.
    program_.sysParamString.replace(11, 1, "7");   // COM1 baud 7
    program_.sysParamString.replace(49, 2, "20");  // timer interrupt 2
    program_.holdParamString.replace(1, 1, "9");   // X01 mode 9
    frm_.FormShow(program_);
    // No list entry matches baud 7, so no item is chosen, yet the timer tooltip still reports the
    // stored rate.
    EXPECT_EQ(Get<QComboBox>("Baud_rate")->currentIndex(), -1);
    EXPECT_EQ(Get<QComboBox>("FunT")->toolTip(), QString("每秒钟 10000次"));
    Run(nullptr, "BitBtn1");
    EXPECT_EQ(program_.sysParamString.size(), 51u);
    // Each unmatched field keeps its stored characters, and both strings keep their full lengths.
    EXPECT_EQ(Field(program_.sysParamString, 12, 1), "7");
    EXPECT_EQ(Field(program_.sysParamString, 50, 2), "20");
    EXPECT_EQ(Field(program_.holdParamString, 2, 1), "9");
    EXPECT_EQ(program_.holdParamString.size(), 23u);
}

TEST_F(TxRxSetTest, ShortStringsLoadAndWriteWholeStrings) {
    // Only the first two characters, with an empty retentive string; OK fills every missing field.
    program_.sysParamString = "03";
    program_.holdParamString.clear();
    Run(nullptr, "BitBtn1");
    EXPECT_EQ(program_.sysParamString.size(), 51u);
    EXPECT_EQ(Field(program_.sysParamString, 1, 2), "03");
    EXPECT_EQ(Field(program_.sysParamString, 13, 2), "0A") << "time-out held to its least, 10";
    EXPECT_EQ(program_.holdParamString.size(), 23u);
}

}  // namespace
}  // namespace vx
