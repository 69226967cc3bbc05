#pragma once
// Excel 97-2003 (BIFF8) and Excel 5.0/95 (BIFF5/7) workbooks (.xls): the compound file is opened
// with libgsf, the workbook stream is read by our own record reader. Linked only by the reader
// process (vantu-xls-reader) and its fuzz target, so that a damaged file can take down nothing
// but that process.
#include "import/ExcelWorkbook.h"
#include "import/SheetTypes.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace vantu::import::xls {

// The sheets of a workbook stream ("Workbook" or "Book"), worksheets only, in workbook order.
// Throws ImportError naming what is wrong.
std::vector<SheetCells> ReadBiffStream(QByteArrayView stream);

// A whole .xls file held in memory. Throws ImportError: not a compound file, no workbook
// stream, password protected, Excel 4.0 or older, damaged.
std::vector<SheetCells> ReadXlsBytes(const QByteArray& bytes);

// Any workbook file the import reads: .xls through the record reader above, every other format
// through the import's own readers. Throws ImportError.
std::unique_ptr<ExcelWorkbook> OpenWorkbookFile(const QString& path);

} // namespace vantu::import::xls
