/*
 * Turns the page and grid fields the user typed into millimetre values, and lays the copies of
 * each label set onto sheets. SheetPageOf and SheetGridOf parse the texts, and both raise
 * SheetValueError on a bad field. LayOutLabels then drives a TSheetFiller, which keeps the running
 * position and label count of the current sheet. SheetCount reaches the same number of sheets by
 * arithmetic alone.
 */
#include "printing/SheetLayout.h"

namespace vantu::printing {

SheetValueError::SheetValueError(const QString& message) : std::runtime_error(message.toStdString())
{
}

double ParseLength(const QString& text, const QLocale& locale)
{
    // The given locale is tried first, and the C locale (a dot as decimal separator) only when
    // that fails. The error message quotes the text as given, before trimming.
    const QString t = text.trimmed();
    bool ok = false;
    double value = locale.toDouble(t, &ok);
    if (!ok)
        value = QLocale::c().toDouble(t, &ok);
    if (!ok)
        throw SheetValueError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

int ParseCount(const QString& text, const QLocale& locale)
{
    // The same two-step parse as ParseLength, for whole numbers.
    const QString t = text.trimmed();
    bool ok = false;
    int value = locale.toInt(t, &ok);
    if (!ok)
        value = QLocale::c().toInt(t, &ok);
    if (!ok)
        throw SheetValueError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

namespace {

double MarginOf(const QString& text, const QLocale& locale)
{
    // Only a truly empty text takes the default. A text of blanks is not empty here; ParseLength
    // trims it to nothing and raises SheetValueError.
    return ParseLength(text.isEmpty() ? kEmptyMarginText.toString() : text, locale);
}

} // namespace

TSheetPage SheetPageOf(const TSheetTexts& texts, const QLocale& locale)
{
    TSheetPage page;
    page.topMargin = MarginOf(texts.topMargin, locale);
    page.bottomMargin = MarginOf(texts.bottomMargin, locale);
    page.leftMargin = MarginOf(texts.leftMargin, locale);
    page.rightMargin = MarginOf(texts.rightMargin, locale);
    page.paperWidth = ParseLength(texts.paperWidth, locale);
    // Roll paper ignores the paper height field. A 30 mm box with 5 mm top and bottom margins
    // gives a 40 mm page.
    page.paperHeight =
        texts.rollPaper ? ParseLength(texts.boxHeight, locale) + page.topMargin + page.bottomMargin
                        : ParseLength(texts.paperHeight, locale);
    return page;
}

TSheetGrid SheetGridOf(const TSheetTexts& texts, const QLocale& locale)
{
    TSheetGrid grid;
    grid.columns = ParseCount(texts.columns, locale);
    grid.rows = ParseCount(texts.rows, locale);
    // Both counts must be at least 1, because the filler works modulo columns and modulo columns ×
    // rows. They are checked before any length is parsed, and the lengths themselves get no range
    // check.
    if (grid.columns < 1 || grid.rows < 1)
        throw SheetValueError(QStringLiteral("A sheet needs at least one column and one row "
                                             "(columns %1, rows %2)")
                                  .arg(grid.columns)
                                  .arg(grid.rows));
    grid.boxWidth = ParseLength(texts.boxWidth, locale);
    grid.boxHeight = ParseLength(texts.boxHeight, locale);
    grid.horizontalGap = ParseLength(texts.horizontalGap, locale);
    grid.verticalGap = ParseLength(texts.verticalGap, locale);
    grid.printBorder = texts.printBorder;
    return grid;
}

void TSheetFiller::StartSheet()
{
    labelsOnSheet_ = 0;
    x_ = 0;
    y_ = 0;
}

void TSheetFiller::Advance()
{
    ++labelsOnSheet_;
    // Example with 3 columns, 50 mm boxes and 2 mm gaps: after the first label x is 52 × 3.77953 ≈
    // 196.54. After the third label x goes back to 0, and y moves down by one box and one vertical
    // gap.
    if (labelsOnSheet_ % grid_.columns != 0) {
        x_ = x_ + MMToReportUnits(grid_.boxWidth) + MMToReportUnits(grid_.horizontalGap);
    } else {
        x_ = 0;
        y_ = y_ + MMToReportUnits(grid_.boxHeight) + MMToReportUnits(grid_.verticalGap);
    }
}

std::vector<TLabelPlacement> LayOutLabels(const TSheetGrid& grid,
                                          const std::vector<int>& copiesPerSet)
{
    std::vector<TLabelPlacement> placed;
    TSheetFiller filler(grid);
    // Starts at -1 because the filler asks for a new sheet before the very first label. The filler
    // is not restarted between sets, so each set continues on the sheet the previous set left.
    int sheet = -1;
    for (int set = 0; set < int(copiesPerSet.size()); ++set) {
        for (int copy = 0; copy < copiesPerSet[set]; ++copy) {
            if (filler.NeedsNewSheet()) {
                ++sheet;
                filler.StartSheet();
            }
            placed.push_back({sheet, set, copy, filler.X(), filler.Y(),
                              MMToReportUnits(grid.boxWidth), MMToReportUnits(grid.boxHeight)});
            filler.Advance();
        }
    }
    return placed;
}

int SheetCount(const TSheetGrid& grid, const std::vector<int>& copiesPerSet)
{
    // The sum is kept in 64 bits and rounded up. For example, 25 labels on a 3 × 4 grid give (25 +
    // 11) / 12 = 3 sheets, and no positive counts give 0.
    long long labels = 0;
    for (int n : copiesPerSet)
        labels += n > 0 ? n : 0;
    const long long perSheet = grid.LabelsPerSheet();
    return int((labels + perSheet - 1) / perSheet);
}

} // namespace vantu::printing
