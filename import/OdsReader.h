#pragma once
// OpenDocument spreadsheets (.ods). The parsing takes the parts as bytes, apart from the zip
// container, so it can be tested and fuzzed on its own.
#include "import/SheetTypes.h"
#include "import/ZipPackage.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vantu::import {

// The tables of content.xml (or of a flat document, .fods) in document order; styles.xml (may be empty) adds the common
// number styles cells can refer to. Repeated rows and cells count toward the sheet bounds
// only where they hold text. Throws ImportError.
std::vector<SheetCells> ParseOdsContent(QByteArrayView contentXml, QByteArrayView stylesXml);

// A whole document from its parts. Throws ImportError.
std::vector<SheetCells> ReadOds(const PartReader& parts);

} // namespace vantu::import
