/*
 * Checks the number helpers and the smart controls of the wizard: ReadFieldNumber and
 * FormatFieldNumber under changed default locales, and TSmartEdit_VNT's spin steps, range clamping
 * on leaving, validation and Exit and Change signals. It also checks the combo box, check box and
 * radio button signals and the panel's caption layout. Counter links a lambda to a signal to count
 * its emissions. ScopedLocale swaps QLocale's default for one scope, so a row that reads or
 * formats numbers must hold one for as long as it runs. Widgets are built on the stack or under a
 * parent on the stack, so Qt's parent ownership frees the children.
 */
#include "wizard/SmartControls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vantu::wizard;

namespace {

// Counts the emissions of one signal.
struct Counter {
    // Starts at zero and goes up by one for each emission of the connected signal.
    int count = 0;
    template <typename Sender, typename Signal> Counter(Sender* sender, Signal signal)
    {
        // The lambda captures this, so a copy of a Counter would not count: the connection still
        // points at the original object.
        QObject::connect(sender, signal, [this] { ++count; });
    }
};

// Runs with `locale` as the user's locale and puts the previous one back.
class ScopedLocale {
public:
    // QLocale() is read before setDefault runs, so previous_ holds the default that was in force
    // and the destructor can put exactly that one back.
    explicit ScopedLocale(const QLocale& locale) : previous_(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~ScopedLocale() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

// One number case: the locale to install, the field text, and the double that both ReadFieldNumber
// and an edit's Value must give.
struct NumberRow {
    const char* name;
    QLocale::Language language;
    QLocale::Territory territory;
    QString text;
    double expected;
};

// Any text that is not wholly a number reads as 0, including blanks, a lone minus and "inf".
// Blanks around a number are ignored, a point is still read as the decimal separator in a comma
// locale, and Persian digits are read in the Persian locale.
TEST(FieldNumber, ReadsTheTextInTheUsersLocaleAndZeroWhenItIsNoNumber)
{
    const NumberRow rows[] = {
        {"empty", QLocale::English, QLocale::UnitedStates, QString(), 0},
        {"blanks", QLocale::English, QLocale::UnitedStates, QStringLiteral("   "), 0},
        {"letters", QLocale::English, QLocale::UnitedStates, QStringLiteral("abc"), 0},
        {"digits then letters", QLocale::English, QLocale::UnitedStates, QStringLiteral("12a"), 0},
        {"lone minus", QLocale::English, QLocale::UnitedStates, QStringLiteral("-"), 0},
        {"infinity", QLocale::English, QLocale::UnitedStates, QStringLiteral("inf"), 0},
        {"whole", QLocale::English, QLocale::UnitedStates, QStringLiteral("297"), 297},
        {"blanks around", QLocale::English, QLocale::UnitedStates, QStringLiteral(" 45 "), 45},
        {"decimal point", QLocale::English, QLocale::UnitedStates, QStringLiteral("2.5"), 2.5},
        {"negative", QLocale::English, QLocale::UnitedStates, QStringLiteral("-3"), -3},
        {"decimal comma", QLocale::German, QLocale::Germany, QStringLiteral("2,5"), 2.5},
        {"point in a comma locale", QLocale::German, QLocale::Germany, QStringLiteral("2.5"), 2.5},
        {"Persian digits", QLocale::Persian, QLocale::Iran, QStringLiteral("۲۹۷"), 297},
        {"plain digits in Persian", QLocale::Persian, QLocale::Iran, QStringLiteral("210"), 210},
        {"letters in Persian", QLocale::Persian, QLocale::Iran, QStringLiteral("الف"), 0},
    };
    for (const NumberRow& row : rows) {
        // A new ScopedLocale per row gives each row its own locale and restores the previous
        // default at the end of every pass.
        const ScopedLocale locale(QLocale(row.language, row.territory));
        EXPECT_DOUBLE_EQ(ReadFieldNumber(row.text), row.expected) << row.name;
        // The edit is built after the locale is installed, and its Value must agree with the free
        // function for every row.
        TSmartEdit_VNT edit;
        edit.SetText(row.text);
        EXPECT_DOUBLE_EQ(edit.Value(), row.expected) << row.name << " (edit box)";
    }
}

TEST(FieldNumber, WholeNumbersAreWrittenAsPlainDigits)
{
    // Even in a locale with its own digits, whole numbers are written with ASCII digits. A
    // fraction is checked only by reading its text back, so the exact text of 2.5 is left open.
    const ScopedLocale locale(QLocale(QLocale::Persian, QLocale::Iran));
    EXPECT_EQ(FormatFieldNumber(297), QStringLiteral("297"));
    EXPECT_EQ(FormatFieldNumber(0), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(ReadFieldNumber(FormatFieldNumber(2.5)), 2.5);
}

// One spin case: the start text, the range set on the edit, the number of steps to take and the
// text expected afterwards.
struct StepRow {
    const char* name;
    QString start;
    double min;
    double max;
    int steps;
    QString expected;
};

// For example, 205 plus 10 steps would be 215, but the range ends at 210. Empty or non-numeric
// start text counts as 0, so one step up gives 1. The row starting at -7 expects 0 rather than -6,
// so the result is held at the minimum.
TEST(SmartEdit, SpinStepsStayInTheRange)
{
    const StepRow rows[] = {
        {"up", QStringLiteral("4"), 1, 999999, 1, QStringLiteral("5")},
        {"down", QStringLiteral("4"), 1, 999999, -1, QStringLiteral("3")},
        {"down at the minimum", QStringLiteral("1"), 1, 999999, -1, QStringLiteral("1")},
        {"up at the maximum", QStringLiteral("210"), 1, 210, 1, QStringLiteral("210")},
        {"many up past the maximum", QStringLiteral("205"), 1, 210, 10, QStringLiteral("210")},
        {"empty counts as 0", QString(), 0, 999, 1, QStringLiteral("1")},
        {"not a number counts as 0", QStringLiteral("x"), 1, 999, 1, QStringLiteral("1")},
        {"below the range comes up", QStringLiteral("-7"), 0, 999, 1, QStringLiteral("0")},
    };
    for (const StepRow& row : rows) {
        TSmartEdit_VNT edit;
        // The range is set before the start text, so the stepping happens under the row's range.
        edit.SetRange(row.min, row.max);
        edit.SetText(row.start);
        edit.stepBy(row.steps);
        EXPECT_EQ(edit.Text(), row.expected) << row.name;
    }
}

TEST(SmartEdit, LeavingTheFieldRaisesExitAndBringsTypedNumbersIntoTheRange)
{
    // A parent window with two fields, so that focus has somewhere to go when it leaves the edit
    // under check.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new TSmartEdit_VNT(&window);
    // A Text field used only as the focus target; the numeric range does not touch its text.
    auto* other = new TSmartEdit_VNT(&window, TSmartEdit_VNT::EditType::Text);
    layout->addWidget(edit);
    layout->addWidget(other);
    edit->SetRange(1, 210);
    // setFocus gives no focus to a widget in a window that is hidden or inactive, so without these
    // two calls no focus-out, clamping or Exit would happen.
    window.show();
    QApplication::setActiveWindow(&window);
    Counter exits(edit, &TSmartEdit_VNT::Exit);
    // Focuses the edit, sets the text, then moves focus to the other field and runs pending
    // events, so the focus-out is what brings the text into range. With range 1..210, 500 becomes
    // 210 and 0 becomes 1.
    const auto typeAndLeave = [&](const QString& text) {
        edit->setFocus();
        QCoreApplication::processEvents();
        edit->SetText(text);
        other->setFocus();
        QCoreApplication::processEvents();
        return edit->Text();
    };
    EXPECT_EQ(typeAndLeave(QStringLiteral("42")), QStringLiteral("42"));
    EXPECT_EQ(typeAndLeave(QStringLiteral("500")), QStringLiteral("210"));
    EXPECT_EQ(typeAndLeave(QStringLiteral("0")), QStringLiteral("1"));
    // Text that is no number is left as typed; it reads as 0.
    EXPECT_EQ(typeAndLeave(QStringLiteral("abc")), QStringLiteral("abc"));
    // Exit is raised on each of the four leaves, including the one where "abc" was left unchanged.
    EXPECT_EQ(exits.count, 4);
    // A text field with the same range takes its text as typed.
    other->SetRange(1, 210);
    other->SetText(QStringLiteral("500"));
    // Moving focus back to the first edit makes the text field lose focus with 500 set outside its
    // range.
    edit->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(other->Text(), QStringLiteral("500"));
}

TEST(SmartEdit, NumericFieldsRefuseLettersWhileTextFieldsTakeThem)
{
    TSmartEdit_VNT numeric(nullptr, TSmartEdit_VNT::EditType::Numeric);
    TSmartEdit_VNT text(nullptr, TSmartEdit_VNT::EditType::Text);
    // validate takes the cursor position by reference; 0 is enough for these whole-text checks.
    int pos = 0;
    QString typed = QStringLiteral("12a");
    EXPECT_EQ(numeric.validate(typed, pos), QValidator::Invalid);
    EXPECT_EQ(text.validate(typed, pos), QValidator::Acceptable);
    // Persian digits mixed with a point and an ASCII digit are still a valid number.
    typed = QStringLiteral("۱۲.5");
    EXPECT_EQ(numeric.validate(typed, pos), QValidator::Acceptable);
}

TEST(SmartEdit, ChangeFollowsEveryTextChangeAlsoInCode)
{
    TSmartEdit_VNT edit;
    edit.SetRange(0, 10);
    Counter changes(&edit, &TSmartEdit_VNT::Change);
    // SetText to 3 and the step to 4 each change the text. SetValue(4) gives the text it already
    // has, so Change fires twice, not three times.
    edit.SetText(QStringLiteral("3"));
    edit.stepBy(1);
    edit.SetValue(4); // the same text: no change
    EXPECT_EQ(changes.count, 2);
}

TEST(SmartEdit, SpinButtonsShowAndHide)
{
    TSmartEdit_VNT edit;
    // Spin buttons start hidden; once shown, they are drawn as up and down arrows.
    EXPECT_FALSE(edit.SpinButtonsVisible());
    edit.SetSpinButtonsVisible(true);
    EXPECT_TRUE(edit.SpinButtonsVisible());
    EXPECT_EQ(edit.buttonSymbols(), QAbstractSpinBox::UpDownArrows);
}

TEST(SmartComboBox, ListSelectsByTextOrShowsTheTextWithNoEntry)
{
    TSmartComboBox_VNT list;
    // Persian entries; the first carries blanks at both ends. Counting starts only after they are
    // added.
    list.addItems({QStringLiteral(" انتخاب نشده "), QStringLiteral("ستون ۱")});
    Counter changes(&list, &TSmartComboBox_VNT::Change);
    // Setting an entry's text selects that entry. Text with no matching entry gives index -1, yet
    // Text returns it, and both calls raise Change.
    list.SetText(QStringLiteral("ستون ۱"));
    EXPECT_EQ(list.ItemIndex(), 1);
    list.SetText(QStringLiteral("دیگر"));
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Text(), QStringLiteral("دیگر"));
    EXPECT_EQ(changes.count, 2);

    // A DropDown-style box with entries that do not match must also show the text it was given.
    TSmartComboBox_VNT dropDown(nullptr, TSmartComboBox_VNT::ComboStyle::DropDown);
    dropDown.addItems({QStringLiteral("a"), QStringLiteral("b")});
    dropDown.SetText(QStringLiteral("typed"));
    EXPECT_EQ(dropDown.Text(), QStringLiteral("typed"));
}

TEST(SmartCheckAndRadio, ClickFollowsChangesAlsoInCode)
{
    TSmartCheckBox_VNT check;
    Counter checkClicks(&check, &TSmartCheckBox_VNT::Click);
    // Setting the state from code raises Click on every change, not only on a user's click.
    check.SetChecked(true);
    check.SetChecked(false);
    EXPECT_EQ(checkClicks.count, 2);

    // Radio buttons that share a parent are exclusive by default in Qt, so checking the second one
    // unchecks the first.
    QWidget group;
    auto* fixed = new TSmartRadioButton_VNT(QStringLiteral("ثابت"), &group);
    auto* variable = new TSmartRadioButton_VNT(QStringLiteral("متغیر"), &group);
    Counter fixedClicks(fixed, &TSmartRadioButton_VNT::Click);
    Counter variableClicks(variable, &TSmartRadioButton_VNT::Click);
    fixed->SetChecked(true);
    variable->SetChecked(true); // unchecks the other one, which raises nothing
    EXPECT_EQ(fixedClicks.count, 1);
    EXPECT_EQ(variableClicks.count, 1);
    EXPECT_FALSE(fixed->Checked());
}

TEST(SmartControls, TakeTheManagersFontRightToLeft)
{
    TSmartLabel_VNT label(QStringLiteral("عرض :"));
    TSmartPanel_VNT panel(nullptr, QStringLiteral(" ابعاد کاغذ "));
    // Neither control has a parent to inherit from, so the right-to-left direction and the font
    // family must come from the controls themselves.
    for (QWidget* w : std::initializer_list<QWidget*>{&label, &panel}) {
        EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(w->font().family(), QStringLiteral("Vantu"));
    }
}

TEST(SmartPanel, FieldsOfAGroupStayBelowItsCaptionAlsoAfterAFontChange)
{
    TSmartPanel_VNT panel(nullptr, QStringLiteral(" حاشیه کاغذ "));
    // The layout has no margins, so only the panel itself can keep the field clear of the caption
    // strip.
    auto* layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* field = new TSmartEdit_VNT(&panel);
    layout->addWidget(field);
    layout->addStretch(1);
    panel.resize(300, 120);
    QFont large = panel.font();
    // Raised after the field is placed, so the panel must move the field down again once the
    // caption grows.
    large.setPointSize(24); // a taller caption strip
    panel.setFont(large);
    panel.show();
    // Lets the layout run after show, so field->y() reflects the panel's final geometry.
    QCoreApplication::processEvents();
    ASSERT_GT(panel.CaptionHeight(), 0);
    EXPECT_GE(field->y(), panel.CaptionHeight());
}

} // namespace
