// Copies of the sets filling rows, columns and sheets; paper, margins and gaps from the
// fields as typed.
#include "printing/SheetLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vantu::printing {
namespace {

// Report units per millimetre, the factor ReportUnitsPerMillimetre expects from MMToReportUnits;
// every expected position and size below is millimetres times this.
constexpr double kUnits = 3.77953;

// Grid of columns × rows with box size and gaps in millimetres; the defaults give 51 × 34 mm boxes
// 5 mm apart, and printBorder keeps whatever TSheetGrid starts with.
TSheetGrid Grid(int columns, int rows, double boxWidth = 51, double boxHeight = 34, double hGap = 5,
                double vGap = 5)
{
    TSheetGrid g;
    g.columns = columns;
    g.rows = rows;
    g.boxWidth = boxWidth;
    g.boxHeight = boxHeight;
    g.horizontalGap = hGap;
    g.verticalGap = vGap;
    return g;
}

// sheet, set, copy, column, row of one expected label.
struct Expected {
    // column and row are zero-based cell indices: cell (0, 0) is expected at left 0 and top 0.
    int sheet, set, copy, column, row;
};

// copies holds each set's copy count in set order, labels the placements in the order LayOutLabels
// returns them, and sheets what SheetCount must give for the same input.
struct LayoutRow {
    const char* name;
    TSheetGrid grid;
    std::vector<int> copies;
    std::vector<Expected> labels;
    int sheets;
};

class LayoutTable : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(LayoutTable, CopiesFillRowsThenSheets)
{
    const LayoutRow& row = GetParam();
    // The size check is an ASSERT so the loop never indexes row.labels past its end.
    const std::vector<TLabelPlacement> placed = LayOutLabels(row.grid, row.copies);
    ASSERT_EQ(placed.size(), row.labels.size());
    EXPECT_EQ(SheetCount(row.grid, row.copies), row.sheets);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE("label " + std::to_string(i));
        const Expected& e = row.labels[i];
        const TLabelPlacement& p = placed[i];
        EXPECT_EQ(p.sheet, e.sheet);
        EXPECT_EQ(p.set, e.set);
        EXPECT_EQ(p.copy, e.copy);
        // No gap before the first column or row; one box and one gap per step.
        EXPECT_NEAR(p.left, e.column * (row.grid.boxWidth + row.grid.horizontalGap) * kUnits, 1e-6);
        // Example: row 1 of Grid(2, 2) is expected at (34 + 5) × 3.77953 = 147.40167 report units.
        EXPECT_NEAR(p.top, e.row * (row.grid.boxHeight + row.grid.verticalGap) * kUnits, 1e-6);
        EXPECT_NEAR(p.width, row.grid.boxWidth * kUnits, 1e-9);
        EXPECT_NEAR(p.height, row.grid.boxHeight * kUnits, 1e-9);
    }
}

// Cells fill left to right, then down, then a new sheet: with 2 × 2 = 4 cells, copy 4 of the first
// case lands on sheet 4 / 4 = 1, cell 4 % 4 = 0. The second case shows the cell count runs on
// across sets, so set 1 starts in cell 3. In the third, counts of 0 and -4 place nothing but still
// keep their set index, so the last labels are set 3.
INSTANTIATE_TEST_SUITE_P(
    Sheets, LayoutTable,
    ::testing::Values(
        LayoutRow{
            "OneSetOfFiveOnTwoByTwo",
            Grid(2, 2),
            {5},
            {{0, 0, 0, 0, 0}, {0, 0, 1, 1, 0}, {0, 0, 2, 0, 1}, {0, 0, 3, 1, 1}, {1, 0, 4, 0, 0}},
            2},
        LayoutRow{
            "SecondSetContinuesWhereTheFirstEnded",
            Grid(2, 2),
            {3, 2},
            {{0, 0, 0, 0, 0}, {0, 0, 1, 1, 0}, {0, 0, 2, 0, 1}, {0, 1, 0, 1, 1}, {1, 1, 1, 0, 0}},
            2},
        LayoutRow{"SetsWithoutCopiesAreSkipped",
                  Grid(3, 1),
                  {0, 2, -4, 2},
                  {{0, 1, 0, 0, 0}, {0, 1, 1, 1, 0}, {0, 3, 0, 2, 0}, {1, 3, 1, 0, 0}},
                  2},
        LayoutRow{"NoCopiesNoSheets", Grid(2, 2), {0, 0}, {}, 0},
        LayoutRow{"OneColumnGoesDown",
                  Grid(1, 3, 40, 20, 7, 2.5),
                  {4},
                  {{0, 0, 0, 0, 0}, {0, 0, 1, 0, 1}, {0, 0, 2, 0, 2}, {1, 0, 3, 0, 0}},
                  2},
        LayoutRow{"FractionalGapsAndNoGaps",
                  Grid(3, 2, 25.5, 12, 0, 0.5),
                  {7},
                  {{0, 0, 0, 0, 0},
                   {0, 0, 1, 1, 0},
                   {0, 0, 2, 2, 0},
                   {0, 0, 3, 0, 1},
                   {0, 0, 4, 1, 1},
                   {0, 0, 5, 2, 1},
                   {1, 0, 6, 0, 0}},
                  2},
        // Roll paper: one row per page.
        LayoutRow{"RollHoldsOneRowPerPage",
                  Grid(2, 1),
                  {3},
                  {{0, 0, 0, 0, 0}, {0, 0, 1, 1, 0}, {1, 0, 2, 0, 0}},
                  2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetLayout, GridIsNotComparedWithThePaper)
{
    // Four columns of 100 mm do not fit on A4; they are placed where the arithmetic puts them.
    const auto placed = LayOutLabels(Grid(4, 1, 100, 30, 5, 5), {4});
    // Copy 3 sits 3 × (100 + 5) = 315 mm from the first column and stays on sheet 0; LayOutLabels
    // takes no paper size at all.
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_NEAR(placed[3].left, 3 * 105 * kUnits, 1e-6);
    EXPECT_EQ(placed[3].sheet, 0);
}

TEST(SheetLayout, ReportUnitsPerMillimetre)
{
    // EXPECT_DOUBLE_EQ allows only four ulps, so the conversion has to give the plain product with
    // this very constant.
    EXPECT_DOUBLE_EQ(MMToReportUnits(1), 3.77953);
    EXPECT_DOUBLE_EQ(MMToReportUnits(51), 51 * 3.77953);
}

// Field texts for an A4 sheet of 3 × 8 labels; every margin differs, so reading one field into
// another would show. Tests copy this and edit single fields.
TSheetTexts A4Texts()
{
    TSheetTexts t;
    t.paperWidth = QStringLiteral("210");
    t.paperHeight = QStringLiteral("297");
    t.topMargin = QStringLiteral("10");
    t.bottomMargin = QStringLiteral("12");
    t.leftMargin = QStringLiteral("7.5");
    t.rightMargin = QStringLiteral("8");
    t.columns = QStringLiteral("3");
    t.rows = QStringLiteral("8");
    t.boxWidth = QStringLiteral("64");
    t.boxHeight = QStringLiteral("34");
    t.horizontalGap = QStringLiteral("2");
    t.verticalGap = QStringLiteral("0");
    return t;
}

TEST(SheetPage, PaperAndMarginsInMillimetres)
{
    // The C locale, so 7.5 is read with a dot.
    const TSheetPage p = SheetPageOf(A4Texts(), QLocale::c());
    EXPECT_DOUBLE_EQ(p.paperWidth, 210);
    EXPECT_DOUBLE_EQ(p.paperHeight, 297);
    EXPECT_DOUBLE_EQ(p.topMargin, 10);
    EXPECT_DOUBLE_EQ(p.bottomMargin, 12);
    EXPECT_DOUBLE_EQ(p.leftMargin, 7.5);
    EXPECT_DOUBLE_EQ(p.rightMargin, 8);
}

TEST(SheetPage, EmptyMarginIsFiveMillimetres)
{
    TSheetTexts t = A4Texts();
    // Only top and right are cleared: the five-millimetre default applies per field, and bottom
    // keeps its typed 12.
    t.topMargin.clear();
    t.rightMargin.clear();
    const TSheetPage p = SheetPageOf(t, QLocale::c());
    EXPECT_DOUBLE_EQ(p.topMargin, 5);
    EXPECT_DOUBLE_EQ(p.rightMargin, 5);
    EXPECT_DOUBLE_EQ(p.bottomMargin, 12);
}

TEST(SheetPage, RollPageIsOneRowHigh)
{
    TSheetTexts t = A4Texts();
    t.rollPaper = true;
    // For roll paper the typed height of 340 is dropped: the page is one box high plus the top and
    // bottom margins, 34 + 10 + 12 = 56 mm.
    t.paperHeight = QStringLiteral("340");
    const TSheetPage p = SheetPageOf(t, QLocale::c());
    EXPECT_DOUBLE_EQ(p.paperHeight, 34 + 10 + 12);
    EXPECT_DOUBLE_EQ(p.paperWidth, 210);
}

TEST(SheetPage, LocaleDecimalSeparatorAndDotBothRead)
{
    TSheetTexts t = A4Texts();
    // German uses the comma, so 7,5 is read as 7.5; the dot in 8.25 is accepted as well.
    t.leftMargin = QStringLiteral("7,5");
    t.rightMargin = QStringLiteral("8.25");
    const TSheetPage p = SheetPageOf(t, QLocale(QLocale::German));
    EXPECT_DOUBLE_EQ(p.leftMargin, 7.5);
    EXPECT_DOUBLE_EQ(p.rightMargin, 8.25);
}

// A pointer to the TSheetTexts member to overwrite, the text put there, and the exact message
// SheetValueError must carry.
struct BadField {
    const char* name;
    QString TSheetTexts::*field;
    QString text;
    const char* message;
};

class BadFields : public ::testing::TestWithParam<BadField> {};

TEST_P(BadFields, RaiseAConversionErrorNamingTheText)
{
    TSheetTexts t = A4Texts();
    t.*(GetParam().field) = GetParam().text;
    // Both conversions run inside the try; reaching FAIL means neither threw for the bad field.
    try {
        (void)SheetPageOf(t, QLocale::c());
        (void)SheetGridOf(t, QLocale::c());
        FAIL() << "no error";
    } catch (const SheetValueError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(GetParam().message));
    }
}

// An empty field shows as '' in the message and 2.5 is refused as an integer; 0 columns is a valid
// number but is refused as a grid, the message giving both counts, rows 8 from A4Texts.
INSTANTIATE_TEST_SUITE_P(
    Sheet, BadFields,
    ::testing::Values(
        BadField{"EmptyPaperWidth",
                 &TSheetTexts::paperWidth,
                 {},
                 "'' is not a valid floating point value"},
        BadField{"EmptyPaperHeight",
                 &TSheetTexts::paperHeight,
                 {},
                 "'' is not a valid floating point value"},
        BadField{"EmptyColumns", &TSheetTexts::columns, {}, "'' is not a valid integer value"},
        BadField{"FractionalRows", &TSheetTexts::rows, QStringLiteral("2.5"),
                 "'2.5' is not a valid integer value"},
        BadField{"TextBoxWidth", &TSheetTexts::boxWidth, QStringLiteral("abc"),
                 "'abc' is not a valid floating point value"},
        BadField{"ZeroColumns", &TSheetTexts::columns, QStringLiteral("0"),
                 "A sheet needs at least one column and one row (columns 0, rows 8)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetGrid, FieldsAsTyped)
{
    TSheetTexts t = A4Texts();
    t.printBorder = true;
    const TSheetGrid g = SheetGridOf(t, QLocale::c());
    EXPECT_EQ(g.columns, 3);
    EXPECT_EQ(g.rows, 8);
    // LabelsPerSheet is columns × rows, 3 × 8 = 24.
    EXPECT_EQ(g.LabelsPerSheet(), 24);
    EXPECT_DOUBLE_EQ(g.boxWidth, 64);
    EXPECT_DOUBLE_EQ(g.boxHeight, 34);
    EXPECT_DOUBLE_EQ(g.horizontalGap, 2);
    EXPECT_DOUBLE_EQ(g.verticalGap, 0);
    EXPECT_TRUE(g.printBorder);
}

} // namespace
} // namespace vantu::printing
