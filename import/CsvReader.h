#pragma once

#include "import/SheetTypes.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vantu::import {

// Text files as one table: UTF-8 (with or without a byte order mark), UTF-16 with a byte order
// mark, anything else as Windows-1256, the encoding Persian text files were saved in before
// Unicode.
QString DecodeCsvText(QByteArrayView bytes);

// The separator among comma, semicolon and tab that splits the first records most evenly;
// comma when none does.
QChar DetectCsvSeparator(const QString& text);

// RFC 4180 records: quoted fields may hold separators, quotes ("") and line breaks; lines end
// in CRLF, LF or CR. Lenient about stray quotes, as spreadsheet programs are. Throws
// ImportError past the sheet bounds.
std::vector<QStringList> SplitCsvRecords(const QString& text, QChar separator);

// The whole file as the table `name`; every value is text as written.
SheetCells ParseCsv(QByteArrayView bytes, const QString& name);

} // namespace vantu::import
