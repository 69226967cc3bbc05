/*
 * Routes a workbook's bytes to the reader for its format. DetectWorkbookFormat decides from the
 * first bytes, then from the file extension. ReadWorkbookBytes sends flat OpenDocument files to
 * ParseOdsContent and text files to ParseCsv. Any other format, .xls included, goes to
 * ReadPackage, which refuses bytes that are not a zip archive and tells .xlsx from .ods by the
 * parts the archive holds.
 */
#include "WorkbookFormats.h"

#include "import/CsvReader.h"
#include "import/OdsReader.h"
#include "import/XlsxReader.h"
#include "import/ZipPackage.h"

#include <QFileInfo>

namespace vantu::import {

WorkbookFormat DetectWorkbookFormat(const QString& path, QByteArrayView head)
{
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return WorkbookFormat::Xls;
    if (ZipPackage::LooksLikeZip(head))
        return WorkbookFormat::Package;
    // Only bytes that match neither signature reach this step. The suffix is lowercased, so
    // "Data.XLSX" counts as .xlsx.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("ods") ||
        suffix == QLatin1String("xlsb"))
        return WorkbookFormat::Package;
    if (suffix == QLatin1String("fods"))
        return WorkbookFormat::FlatOds;
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt") ||
        suffix == QLatin1String("tsv"))
        return WorkbookFormat::Csv;
    return WorkbookFormat::Xls;
}

std::vector<SheetCells> ReadPackage(QByteArray bytes)
{
    if (!ZipPackage::LooksLikeZip(bytes))
        throw ImportError("The file is not an Excel workbook (.xlsx) or OpenDocument spreadsheet "
                          "(.ods), or is damaged.");
    ZipPackage package(std::move(bytes));
    // Checked before the .xlsx parts because such a package also holds _rels/.rels.
    if (package.Contains(QStringLiteral("xl/workbook.bin")))
        throw ImportError("Excel binary workbooks (.xlsb) are not read; save the file as .xlsx");
    if (package.Contains(QStringLiteral("_rels/.rels")) ||
        package.Contains(QStringLiteral("xl/workbook.xml")))
        return ReadXlsx(package.Reader());
    if (package.Contains(QStringLiteral("content.xml")))
        return ReadOds(package.Reader());
    throw ImportError("The file is a zip archive but neither an Excel workbook (.xlsx) nor an "
                      "OpenDocument spreadsheet (.ods).");
}

std::vector<SheetCells> ReadFlatOds(QByteArrayView bytes)
{
    return ParseOdsContent(bytes, {});
}

std::vector<SheetCells> ReadWorkbookBytes(const QString& path, QByteArray bytes)
{
    const WorkbookFormat format = DetectWorkbookFormat(path, bytes);
    if (format == WorkbookFormat::FlatOds)
        return ReadFlatOds(bytes);
    if (format == WorkbookFormat::Csv) {
        // The table takes the file's name without its last extension: "a.b.csv" gives "a.b". An
        // empty name gives "Sheet1".
        QString name = QFileInfo(path).completeBaseName();
        if (name.isEmpty())
            name = QStringLiteral("Sheet1");
        std::vector<SheetCells> sheets;
        sheets.push_back(ParseCsv(bytes, name));
        return sheets;
    }
    return ReadPackage(std::move(bytes));
}

} // namespace vantu::import
