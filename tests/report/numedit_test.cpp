/*
 * Drives the numeric edit through real focus changes, key presses and clicks, and checks its text,
 * value, caret and beeps. Screen provides an active window with a second edit to move the focus
 * to, since display format, range check and exit events all depend on gaining or losing the focus.
 * Edit counts beeps, which is how a refused key or value is noticed. Expected texts use the comma
 * for decimals and the point for thousands.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "qt_printers.h"
#include "reports/NumEdit.h"
#include "ui/exit_events.h"

using zanto::module::TAlignment;
using zanto::module::TNumEdit;

namespace {

// Replaces the beep with a counter, so tests are silent and can tell a refused key from one that
// merely changed nothing.
class Edit : public TNumEdit {
  public:
    using TNumEdit::TNumEdit;
    int beeps = 0;

  protected:
    void beep() override { ++beeps; }
};

// A shown, active window with the numeric edit and a plain edit after it.
struct Screen {
    // Declared first because both edits are created with it as parent. The window also deletes
    // them, so the raw pointers must not be deleted elsewhere.
    QWidget window;
    Edit* edit = new Edit(&window);
    QLineEdit* other = new QLineEdit(&window);

    Screen() {
        auto* l = new QVBoxLayout(&window);
        l->addWidget(edit);
        l->addWidget(other);
        edit->setObjectName(QStringLiteral("NumEdit1"));
        window.resize(300, 100);
        window.show();
        // Widgets get the keyboard focus only in an active window; without this wait the focus
        // tests would depend on the window system's timing.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        // Running the pending events lets a focus change settle, including one that the edit
        // answers by taking the focus back.
        QApplication::processEvents();
    }
};

struct DisplayCase {
    int decimals;
    double value;
    bool separator;
    const char* unfocused;
    const char* focused;
};

class NumEditDisplay : public ::testing::TestWithParam<DisplayCase> {};

}  // namespace

TEST_P(NumEditDisplay, ShowsSeparatorsOnlyWithoutTheFocus) {
    const DisplayCase& c = GetParam();
    Screen s;
    // The edit is first in the window and could hold the focus already, so it is moved away to see
    // the unfocused text.
    s.focus(s.other);
    s.edit->setDecimals(c.decimals);
    s.edit->setShowSeparator(c.separator);
    s.edit->setValue(c.value);
    EXPECT_EQ(s.edit->DisplayText(), QString::fromUtf8(c.unfocused));

    s.focus(s.edit);
    EXPECT_EQ(s.edit->text(), QString::fromUtf8(c.focused));
    // Gaining the focus selects the whole text, so typing replaces it.
    EXPECT_EQ(s.edit->selectedText(), s.edit->text());
    EXPECT_DOUBLE_EQ(s.edit->Value(), c.value);
}

// With separators on, 1234.5 shows as "1.234,50" and becomes "1234,50" for editing. In the last
// case they are off, so both texts are the same.
INSTANTIATE_TEST_SUITE_P(PortugueseWorkstation, NumEditDisplay,
                         ::testing::Values(DisplayCase{2, 1234.5, true, "1.234,50", "1234,50"},
                                           DisplayCase{2, -1234.5, true, "-1.234,50", "-1234,50"},
                                           DisplayCase{0, 1234567, true, "1.234.567", "1234567"},
                                           DisplayCase{3, 1234.5, false, "1234,500", "1234,500"}));

namespace {

struct ReadCase {
    const char* text;
    double value;
};

class NumEditRead : public ::testing::TestWithParam<ReadCase> {};

}  // namespace

TEST_P(NumEditRead, KeepsDigitsTheFirstSeparatorAndALeadingMinus) {
    Edit edit;
    // The case "Edit1" equals this object name and must read as 0, not as the 1 it contains.
    edit.setObjectName(QStringLiteral("Edit1"));
    edit.setText(QString::fromUtf8(GetParam().text));
    EXPECT_DOUBLE_EQ(edit.Value(), GetParam().value) << GetParam().text;
}

// Points are dropped, so "1.234,5" is 1234.5. Other foreign characters are skipped without ending
// the number: "-12,5x3" is -12.53, and the second comma in "12,3,4" leaves 12.34. A minus counts
// only in front, so "7-" is 7.
INSTANTIATE_TEST_SUITE_P(Texts, NumEditRead,
                         ::testing::Values(ReadCase{"abc", 0}, ReadCase{"-", 0}, ReadCase{"", 0},
                                           ReadCase{"Edit1", 0}, ReadCase{"1.234,5", 1234.5},
                                           ReadCase{"-12,5x3", -12.53}, ReadCase{"12,3,4", 12.34},
                                           ReadCase{",5", 0.5}, ReadCase{"-a", 0},
                                           ReadCase{"7-", 7}));

namespace {

// One key press: the text and caret before it, and the text, caret and number of beeps after it.
struct KeyCase {
    const char* name;
    int decimals;
    const char* text;
    int caret;  // -1: the whole text selected
    QChar key;  // backspace as '\b'
    const char* after;
    int caretAfter;  // -1: not checked
    int beeps;
};

class NumEditKeys : public ::testing::TestWithParam<KeyCase> {};

}  // namespace

TEST_P(NumEditKeys, FilterTypedCharacters) {
    const KeyCase& c = GetParam();
    Screen s;
    // The focus comes first, because gaining it rewrites and selects the text and would undo the
    // caret set below.
    s.focus(s.edit);
    // Decimals are set before the text, since changing them reformats whatever the edit holds.
    s.edit->setDecimals(c.decimals);
    s.edit->setText(QString::fromUtf8(c.text));
    if (c.caret < 0)
        s.edit->selectAll();
    else
        s.edit->setCursorPosition(c.caret);
    if (c.key == QLatin1Char('\b'))
        QTest::keyClick(s.edit, Qt::Key_Backspace);
    else
        QTest::keyClick(s.edit, c.key.toLatin1());
    EXPECT_EQ(s.edit->text(), QString::fromUtf8(c.after));
    if (c.caretAfter >= 0) {
        EXPECT_EQ(s.edit->cursorPosition(), c.caretAfter);
    }
    EXPECT_EQ(s.edit->beeps, c.beeps);
}

// Refused keys beep and leave the text alone. Typing 5 at caret 4 of "12,34" makes "12,354", which
// is cut back to two decimals as "12,35"; at the end of the text the same key is refused. A comma
// at caret 1 of "12345" gives "1,2345", cut to "1,23". Adding or removing the minus shifts the
// caret by one, so it stays beside the same digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumEditKeys,
    ::testing::Values(
        KeyCase{"PointBecomesComma", 2, "12", 2, '.', "12,", 3, 0},
        KeyCase{"CommaStaysComma", 2, "12", 2, ',', "12,", 3, 0},
        KeyCase{"LetterRefused", 2, "12", 2, 'a', "12", 2, 1},
        KeyCase{"SeparatorWithoutDecimals", 0, "12", 2, ',', "12", 2, 1},
        KeyCase{"MinusNegatesKeepingTheCaret", 2, "15", 1, '-', "-15", 2, 0},
        KeyCase{"MinusAgainMakesItPositive", 2, "-15", 2, '-', "15", 1, 0},
        KeyCase{"MinusOnZeroDoesNothing", 2, "0", 1, '-', "0", -1, 0},
        KeyCase{"MinusOverTheWholeTextIsTyped", 2, "15", -1, '-', "-", 1, 0},
        KeyCase{"NothingInFrontOfTheMinus", 2, "-15", 0, '7', "-15", 0, 1},
        KeyCase{"FullDecimalsAtTheEndRefused", 2, "12,34", 5, '5', "12,34", 5, 1},
        KeyCase{"FullDecimalsInsideDropsTheLast", 2, "12,34", 4, '5', "12,35", 5, 0},
        KeyCase{"BackspaceRemovesOneDigit", 2, "12,34", 4, '\b', "12,4", 3, 0},
        KeyCase{"SecondSeparatorJumpsPastTheFirst", 2, "12,34", 1, ',', "12,34", 3, 0},
        KeyCase{"SeparatorCutsTheDecimalsAfterIt", 2, "12345", 1, ',', "1,23", 2, 0},
        KeyCase{"SeparatorOverTheWholeText", 2, "12,34", -1, ',', ",", 1, 0},
        KeyCase{"DigitsBeforeTheSeparatorAreFree", 2, "12,34", 1, '9', "192,34", 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumEditBounds, OutOfRangeKeepsTheFocusAndSkipsTheExit) {
    Screen s;
    s.edit->setMinValue(1);
    s.edit->setMaxValue(99);
    int exits = 0, moduleExits = 0, outOfRange = 0;
    // The edit's own handler and the one registered through onExit are counted apart, as both must
    // be held back while the value is out of range.
    s.edit->OnExit = [&] { ++exits; };
    zanto::ui::onExit(s.edit, [&] { ++moduleExits; });

    s.focus(s.edit);
    s.edit->setValue(100);
    s.focus(s.other);
    EXPECT_EQ(s.edit->beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), s.edit);
    EXPECT_EQ(s.edit->selectedText(), s.edit->text());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(moduleExits, 0);

    // The event replaces the beep.
    s.edit->OnOutOfRange = [&] { ++outOfRange; };
    // The edit took the focus back after the first attempt, so this is a second attempt to leave
    // with the same 100.
    s.focus(s.other);
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(s.edit->beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), s.edit);

    // The maximum itself is allowed. Both counters then reach 1, for the only exit that succeeded.
    s.edit->setValue(99);
    s.focus(s.other);
    EXPECT_EQ(QApplication::focusWidget(), s.other);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(moduleExits, 1);
}

// No bounds are set here, so both are at their default of 0, which must not be taken as a range
// holding only 0.
TEST(NumEditBounds, BothBoundsZeroMeanNoBounds) {
    Screen s;
    s.focus(s.edit);
    s.edit->setValue(-5000);
    s.focus(s.other);
    EXPECT_EQ(QApplication::focusWidget(), s.other);
    EXPECT_EQ(s.edit->beeps, 0);
}

TEST(NumEditFocus, AClickIntoTheUnfocusedEditSelectsItAll) {
    Screen s;
    s.focus(s.other);
    s.edit->setValue(1234.5);
    // A plain line edit would just put the caret near the click; here the click that brings the
    // focus must leave everything selected.
    QTest::mouseClick(s.edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, s.edit->height() / 2));
    EXPECT_EQ(QApplication::focusWidget(), s.edit);
    EXPECT_EQ(s.edit->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(s.edit->selectedText(), QStringLiteral("1234,50"));
}

TEST(NumEditFocus, ChangingTheDecimalsRewritesTheText) {
    Edit edit;
    edit.setValue(12.5);
    EXPECT_EQ(edit.text(), QStringLiteral("12,50"));
    edit.setDecimals(0);
    // The half is rounded up, and the edit keeps the rounded number: going to three decimals
    // afterwards gives "13,000", not "12,500".
    EXPECT_EQ(edit.text(), QStringLiteral("13"));
    edit.setDecimals(3);
    EXPECT_EQ(edit.text(), QStringLiteral("13,000"));
}

TEST(NumEditFocus, TypingStopsWhenTheBoxIsFull) {
    Screen s;
    // At 40 pixels the box cannot show all 20 digits. How many fit depends on the font, so the
    // test checks only that some were taken and some refused.
    s.edit->setFixedWidth(40);
    QApplication::processEvents();
    s.focus(s.edit);
    s.edit->setDecimals(0);
    s.edit->setText(QString());
    QTest::keyClicks(s.edit, QStringLiteral("12345678901234567890"));
    EXPECT_GT(s.edit->text().size(), 0);
    EXPECT_LT(s.edit->text().size(), 20);
    EXPECT_GT(s.edit->beeps, 0);
    // What was accepted must be the start of what was typed: digits that no longer fit are
    // refused, and earlier ones are not pushed out.
    EXPECT_TRUE(QStringLiteral("12345678901234567890").startsWith(s.edit->text()));
}
