#pragma once

#include "import/SheetTypes.h"

#include <QString>

#include <cstdint>

namespace vantu::import {

// Bounds on what one file may make the reader hold, so that a hostile file (a million
// repeated rows, a cell at the far corner of a sheet, a part that unpacks to gigabytes) ends
// in a message instead of exhausting memory.
inline constexpr std::int64_t kMaxSheetRows = 1048576;
inline constexpr std::int64_t kMaxSheetColumns = 16384;
inline constexpr std::int64_t kMaxSheetCells = 5000000;
inline constexpr std::int64_t kMaxFileBytes = 256LL * 1024 * 1024;
// An XML part is held as a tree that can take many times its size, so parts stay smaller
// than files.
inline constexpr std::int64_t kMaxPartBytes = 128LL * 1024 * 1024;
inline constexpr std::int64_t kMaxPackageBytes = 256LL * 1024 * 1024;
inline constexpr std::int64_t kMaxPackageEntries = 10000;
inline constexpr std::int64_t kMaxSheets = 4096;
// The spreadsheet programs' own limit on one cell's text.
inline constexpr std::int64_t kMaxCellChars = 32767;

// "A", "Z", "AA" for a zero-based column.
QString ColumnLetters(std::int64_t column);
// Throws ImportError naming the cell when text is longer than a cell may hold; for readers that
// hold a sheet's text before it reaches a SheetBuilder.
void CheckCellLength(const QString& sheet, std::int64_t row, std::int64_t column, qsizetype length);

// Collects the cells of one sheet by position. Only cells with text extend the sheet, so
// trailing runs of empty rows and cells (which spreadsheet programs write by the million)
// cost nothing.
class SheetBuilder {
public:
    explicit SheetBuilder(QString name);

    // Places text at a zero-based position; empty text is ignored. Throws ImportError when the
    // position, the sheet's extent or the text's length passes the bounds above.
    void Set(std::int64_t row, std::int64_t column, const QString& text);
    // Every row padded to the sheet's width.
    SheetCells Finish();

private:
    SheetCells sheet_;
};

} // namespace vantu::import
