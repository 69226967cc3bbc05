// The .xlsx reader on its parts and on whole packages: any input ends in sheets or an
// ImportError. Input starting "PK" is a package; anything else is parts split at NUL bytes,
// in the order of kParts, so the fuzzer reaches the XML without having to build a zip.
#include "import/WorkbookFormats.h"
#include "import/XlsxReader.h"

#include <QHash>

#include <cstddef>
#include <cstdint>

using namespace vantu::import;

namespace {

const char* const kParts[] = {
    "_rels/.rels",          "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
    "xl/sharedStrings.xml", "xl/styles.xml",   "xl/worksheets/sheet1.xml"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        if (bytes.startsWith("PK")) {
            (void)ReadPackage(bytes);
            return 0;
        }
        QHash<QString, QByteArray> parts;
        const QList<QByteArray> pieces = bytes.split('\0');
        for (qsizetype i = 0; i < pieces.size() && i < qsizetype(std::size(kParts)); ++i)
            parts.insert(QString::fromLatin1(kParts[i]), pieces[i]);
        (void)ReadXlsx([&](const QString& name) -> std::optional<QByteArray> {
            const auto found = parts.constFind(name);
            return found == parts.constEnd() ? std::nullopt : std::optional(*found);
        });
    } catch (const ImportError&) {
    }
    // Each part parser alone, so a damaged workbook part does not hide the sheet parser.
    const std::vector<QString> strings{QStringLiteral("a"), QStringLiteral("b")};
    const std::vector<NumberFormat> formats{{}, {DateKind::Date, 0}, {DateKind::None, 13}};
    try {
        (void)ParseXlsxWorksheet(bytes, QStringLiteral("S"), strings, formats, size % 2 == 0);
    } catch (const ImportError&) {
    }
    try {
        (void)ParseXlsxSharedStrings(bytes);
        (void)ParseXlsxCellFormats(bytes);
    } catch (const ImportError&) {
    }
    return 0;
}
