/*
 * Builds one sheet's table of text cell by cell and enforces the size bounds of SheetBuilder.h,
 * turning any breach into an ImportError that names the sheet. Set grows the row list, and each
 * row, only as far as the cells placed. Finish pads every row to the widest column seen and hands
 * the sheet over.
 */
#include "SheetBuilder.h"

namespace vantu::import {

namespace {

[[noreturn]] void TooLarge(const QString& sheet, const QString& what)
{
    throw ImportError(QStringLiteral("The sheet \"%1\" is too large to read: %2.")
                          .arg(sheet, what)
                          .toStdString());
}

} // namespace

QString ColumnLetters(std::int64_t column)
{
    QString letters;
    // Bijective base 26: column 27 gives n=28, then (28-1)%26=1 → "B", then n=1 → "A", so "AB".
    // Column 0 gives "A".
    for (std::int64_t n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + static_cast<char16_t>((n - 1) % 26)));
    return letters;
}

void CheckCellLength(const QString& sheet, std::int64_t row, std::int64_t column, qsizetype length)
{
    // The row and column appear as a spreadsheet shows them, one-based and lettered.
    if (length > kMaxCellChars)
        throw ImportError(QStringLiteral("The sheet \"%1\" has a cell longer than %2 characters "
                                         "(row %3, column %4); it is not read.")
                              .arg(sheet)
                              .arg(kMaxCellChars)
                              .arg(row + 1)
                              .arg(ColumnLetters(column))
                              .toStdString());
}

SheetBuilder::SheetBuilder(QString name)
{
    sheet_.name = std::move(name);
}

void SheetBuilder::Set(std::int64_t row, std::int64_t column, const QString& text)
{
    if (text.isEmpty())
        return;
    if (row < 0 || column < 0)
        throw ImportError("The workbook is damaged: a cell has a negative position.");
    CheckCellLength(sheet_.name, row, column, text.size());
    if (row >= kMaxSheetRows)
        TooLarge(sheet_.name, QStringLiteral("more than %1 rows").arg(kMaxSheetRows));
    if (column >= kMaxSheetColumns)
        TooLarge(sheet_.name, QStringLiteral("more than %1 columns").arg(kMaxSheetColumns));
    // The check counts the bounding box, not the filled cells: a single cell at row 999, column
    // 9999 makes 1000 × 10000 cells and throws.
    const std::int64_t rows = std::max<std::int64_t>(row + 1, std::ssize(sheet_.rows));
    const std::int64_t columns = std::max<std::int64_t>(column + 1, sheet_.columnCount);
    if (rows * columns > kMaxSheetCells)
        TooLarge(sheet_.name, QStringLiteral("more than %1 cells").arg(kMaxSheetCells));
    if (row >= std::ssize(sheet_.rows))
        sheet_.rows.resize(static_cast<std::size_t>(row + 1));
    sheet_.columnCount = static_cast<int>(columns);
    QStringList& cells = sheet_.rows[static_cast<std::size_t>(row)];
    // A row stays as short as its last placed cell until Finish pads it.
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
}

SheetCells SheetBuilder::Finish()
{
    for (QStringList& cells : sheet_.rows)
        while (cells.size() < sheet_.columnCount)
            cells.append(QString());
    // The sheet is moved out, so Finish is called once, after the last Set.
    return std::move(sheet_);
}

} // namespace vantu::import
