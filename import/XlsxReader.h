#pragma once
// Office Open XML workbooks (.xlsx). Each function reads one part as bytes, so the parsing is
// apart from the zip container and can be tested and fuzzed on its own.
#include "import/CellText.h"
#include "import/SheetTypes.h"
#include "import/ZipPackage.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vantu::import {

struct XlsxSheetPart {
    QString name;
    QString part; // "xl/worksheets/sheet1.xml"
};

struct XlsxWorkbookInfo {
    std::vector<XlsxSheetPart> sheets; // in workbook order
    QString sharedStringsPart;
    QString stylesPart;
    bool date1904 = false;
};

// "xl/worksheets/sheet1.xml" from a target relative to the part `from` ("xl/workbook.xml").
QString ResolvePartName(const QString& from, const QString& target);
// "xl/_rels/workbook.xml.rels" for "xl/workbook.xml".
QString RelationshipsPartOf(const QString& part);

// The workbook part and its relationships. Throws ImportError.
XlsxWorkbookInfo ParseXlsxWorkbook(QByteArrayView workbookXml, QByteArrayView relationshipsXml,
                                   const QString& workbookPart);
// Plain and rich strings, in order; phonetic runs are left out.
std::vector<QString> ParseXlsxSharedStrings(QByteArrayView xml);
// The number format of every cell style (cellXfs), in order.
std::vector<NumberFormat> ParseXlsxCellFormats(QByteArrayView xml);
// One worksheet's cells as text.
SheetCells ParseXlsxWorksheet(QByteArrayView xml, const QString& name,
                              const std::vector<QString>& sharedStrings,
                              const std::vector<NumberFormat>& cellFormats, bool date1904);

// A whole workbook from its parts. Throws ImportError.
std::vector<SheetCells> ReadXlsx(const PartReader& parts);

} // namespace vantu::import
