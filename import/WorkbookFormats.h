#pragma once
// Which reader a file goes to, and the readers of the formats other than Excel 97-2003.
#include "import/SheetTypes.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vantu::import {

enum class WorkbookFormat { Xls, Package, FlatOds, Csv };

// By content first (an OLE compound file is .xls, a zip archive is .xlsx or .ods, whatever the
// name says), then by extension (.fods is one XML file); anything else goes to the .xls reader,
// whose message names what it expected.
WorkbookFormat DetectWorkbookFormat(const QString& path, QByteArrayView head);

// A zip package (.xlsx or .ods, told apart by its parts) as tables. Throws ImportError.
std::vector<SheetCells> ReadPackage(QByteArray bytes);

// A flat OpenDocument spreadsheet (.fods), one XML file. Throws ImportError.
std::vector<SheetCells> ReadFlatOds(QByteArrayView bytes);

// The file's bytes as tables for a package, a flat OpenDocument file or a text file; `path` names a
// text file's table. Throws ImportError.
std::vector<SheetCells> ReadWorkbookBytes(const QString& path, QByteArray bytes);

} // namespace vantu::import
