/*
 * Reads .xlsx workbooks into SheetCells. ReadXlsx finds the workbook part through the package's
 * root relationships. ParseXlsxWorkbook then lists the worksheets, with the shared strings and
 * styles parts, from the workbook's own relationships. The shared strings and the cell formats are
 * parsed once and passed to ParseXlsxWorksheet for each sheet, which turns each cell's typed value
 * into text and places it through SheetBuilder. Targets in relationships are resolved relative to
 * the part that refers to them.
 */
#include "XlsxReader.h"

#include "import/SheetBuilder.h"
#include "import/XmlParts.h"

#include <QHash>

#include <cstdlib>
#include <cstring>

namespace vantu::import {

using namespace xml;

namespace {

[[noreturn]] void Damaged(const QString& why)
{
    throw ImportError((QStringLiteral("The workbook is damaged: ") + why).toStdString());
}

bool EndsWithType(const pugi::xml_node& relationship, const char* kind)
{
    // Only the last segment of the type URI is compared, so ".../worksheet" matches whatever
    // namespace the URI uses.
    const QString type = Text(Attr(relationship, "Type"));
    return type.endsWith(QLatin1Char('/') + QLatin1String(kind));
}

// Excel writes characters XML cannot hold as "_x000D_"; "_x005F_" escapes an underscore.
QString DecodeEscapes(QString text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A match needs "_x" and a "_" six places later, with four hex characters between.
        // "_x005F_" becomes "_", and the six characters after the first underscore are skipped.
        // Four characters that are not hex are copied unchanged.
        if (text[i] == QLatin1Char('_') && i + 6 < text.size() && text[i + 1] == QLatin1Char('x') &&
            text[i + 6] == QLatin1Char('_')) {
            bool ok = false;
            const uint code = text.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(static_cast<char16_t>(code));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The text of a string item (<si> or <is>): its own <t> and those of its runs.
QString StringItem(const pugi::xml_node& item)
{
    // Runs are joined in order, and children other than <t> and <r> are left out. Escapes are
    // decoded after joining.
    QString text;
    for (pugi::xml_node c = item.first_child(); c; c = c.next_sibling()) {
        if (Is(c, "t"))
            text += QString::fromUtf8(c.text().get());
        else if (Is(c, "r"))
            text += QString::fromUtf8(Child(c, "t").text().get());
    }
    return DecodeEscapes(text);
}

// "AB12" → column 27, row 11 (zero-based); false when it is not a cell reference.
bool ParseReference(const char* ref, std::int64_t* row, std::int64_t* column)
{
    // For "AB12", A gives 1 and B gives 1×26+2=28, so column 27; the digits give 12, so row 11.
    // Lowercase letters count the same. More than four letters or nine digits, row 0, or any
    // trailing character rejects the reference.
    std::int64_t c = 0;
    int letters = 0;
    const char* p = ref;
    for (; (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'); ++p) {
        if (++letters > 4)
            return false;
        c = c * 26 + ((*p | 0x20) - 'a' + 1);
    }
    std::int64_t r = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (++digits > 9)
            return false;
        r = r * 10 + (*p - '0');
    }
    if (*p || letters == 0 || digits == 0 || r == 0)
        return false;
    *row = r - 1;
    *column = c - 1;
    return true;
}

// The whole text must be a number. Negatives and values above 1e9 are refused, which keeps indices
// far from overflow when compared or cast.
bool ParseIndex(const char* text, std::int64_t* value)
{
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || *end || v < 0 || v > 1000000000LL)
        return false;
    *value = v;
    return true;
}

std::optional<double> ParseNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// "2026-03-20T10:30:00Z" of the strict format's date cells.
QString IsoDateText(const QString& text)
{
    // "2026-03-20T10:30:00Z" gives "2026-03-20 10:30:00" and "2026-03-20T00:00:00" gives
    // "2026-03-20". Text without dashes at positions 4 and 7 comes back unchanged.
    const QString date = text.left(10);
    if (text.size() < 10 || date[4] != QLatin1Char('-') || date[7] != QLatin1Char('-'))
        return text;
    const QString time = text.mid(11, 8);
    if (time.size() == 8 && time != QLatin1String("00:00:00"))
        return date + QLatin1Char(' ') + time;
    return date;
}

} // namespace

QString ResolvePartName(const QString& from, const QString& target)
{
    QStringList path;
    // A relative target starts from the referring part's folder, an absolute one from the package
    // root. From "xl/workbook.xml", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml" and
    // "/xl/styles.xml" gives "xl/styles.xml".
    if (!target.startsWith(QLatin1Char('/'))) {
        path = from.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!path.isEmpty())
            path.removeLast();
    }
    for (const QString& piece : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // ".." drops the last folder and is ignored at the root, so "../../a" from
        // "xl/workbook.xml" gives "a".
        if (piece == QLatin1String(".."))
            if (!path.isEmpty())
                path.removeLast();
            else
                continue;
        else if (piece != QLatin1String("."))
            path.append(piece);
    }
    return path.join(QLatin1Char('/'));
}

QString RelationshipsPartOf(const QString& part)
{
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". A name without a folder gives
    // "_rels/<name>.rels", since lastIndexOf returns -1.
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) +
           QStringLiteral(".rels");
}

XlsxWorkbookInfo ParseXlsxWorkbook(QByteArrayView workbookXml, QByteArrayView relationshipsXml,
                                   const QString& workbookPart)
{
    pugi::xml_document rels;
    Load(rels, relationshipsXml, RelationshipsPartOf(workbookPart));
    XlsxWorkbookInfo info;
    QHash<QString, QString> worksheets;
    // External targets are not parts of the package and are skipped. Worksheet targets are kept by
    // Id for the sheet list below, and other relationship types are ignored.
    for (pugi::xml_node r = Child(rels, "Relationships").first_child(); r; r = r.next_sibling()) {
        if (!Is(r, "Relationship") ||
            Text(Attr(r, "TargetMode")).compare(QLatin1String("External"), Qt::CaseInsensitive) ==
                0)
            continue;
        const QString target = ResolvePartName(workbookPart, Text(Attr(r, "Target")));
        if (EndsWithType(r, "worksheet"))
            worksheets.insert(Text(Attr(r, "Id")), target);
        else if (EndsWithType(r, "sharedStrings"))
            info.sharedStringsPart = target;
        else if (EndsWithType(r, "styles"))
            info.stylesPart = target;
    }

    pugi::xml_document doc;
    Load(doc, workbookXml, workbookPart);
    const pugi::xml_node workbook = Child(doc, "workbook");
    if (!workbook)
        Damaged(QStringLiteral("its part %1 is not a workbook.").arg(workbookPart));
    // The flag is passed to NumberText for every number cell of every sheet.
    const QString date1904 = Text(Attr(Child(workbook, "workbookPr"), "date1904"));
    info.date1904 = date1904 == QLatin1String("1") || date1904 == QLatin1String("true");
    // Chart and dialog sheets hold no rows; only worksheets become tables.
    for (pugi::xml_node s = Child(workbook, "sheets").first_child(); s; s = s.next_sibling()) {
        if (!Is(s, "sheet"))
            continue;
        // A sheet whose relationship is missing or is not a worksheet is left out. The remaining
        // sheets keep the order of <sheets>.
        const auto found = worksheets.constFind(Text(Attr(s, "id", true)));
        if (found == worksheets.constEnd())
            continue;
        if (std::ssize(info.sheets) >= kMaxSheets)
            throw ImportError(
                QStringLiteral("The workbook has more than %1 sheets; it is not read.")
                    .arg(kMaxSheets)
                    .toStdString());
        info.sheets.push_back({Text(Attr(s, "name")), *found});
    }
    return info;
}

std::vector<QString> ParseXlsxSharedStrings(QByteArrayView xml)
{
    // Counting <si> on the bytes refuses a huge table before a tree is built; the loop checks
    // again on the elements.
    CheckCount(xml, "si", kMaxSheetCells,
               QStringLiteral("more than %1 shared strings").arg(kMaxSheetCells));
    pugi::xml_document doc;
    Load(doc, xml, QStringLiteral("of shared strings"));
    std::vector<QString> strings;
    for (pugi::xml_node si = Child(doc, "sst").first_child(); si; si = si.next_sibling()) {
        if (!Is(si, "si"))
            continue;
        // More strings than a sheet may have cells cannot all be used.
        if (std::ssize(strings) >= kMaxSheetCells)
            throw ImportError(QStringLiteral("The workbook is too large to read: more than %1 "
                                             "shared strings.")
                                  .arg(kMaxSheetCells)
                                  .toStdString());
        // Each <si> keeps its position, even when empty, since cells refer to strings by index.
        strings.push_back(StringItem(si));
    }
    return strings;
}

std::vector<NumberFormat> ParseXlsxCellFormats(QByteArrayView xml)
{
    pugi::xml_document doc;
    Load(doc, xml, QStringLiteral("of styles"));
    const pugi::xml_node sheet = Child(doc, "styleSheet");
    QHash<std::int64_t, NumberFormat> custom;
    // Custom formats are kept by id; one whose id does not parse is dropped.
    for (pugi::xml_node f = Child(sheet, "numFmts").first_child(); f; f = f.next_sibling()) {
        std::int64_t id = 0;
        if (Is(f, "numFmt") && ParseIndex(Attr(f, "numFmtId").value(), &id))
            custom.insert(id, ClassifyFormatCode(Text(Attr(f, "formatCode"))));
    }
    std::vector<NumberFormat> formats;
    // One entry per <xf>, in order, since a cell's s attribute indexes this list. An id not in
    // numFmts is looked up as a built-in, and an id that does not parse counts as 0.
    for (pugi::xml_node xf = Child(sheet, "cellXfs").first_child(); xf; xf = xf.next_sibling()) {
        if (!Is(xf, "xf"))
            continue;
        std::int64_t id = 0;
        if (!ParseIndex(Attr(xf, "numFmtId").value(), &id))
            id = 0;
        const auto found = custom.constFind(id);
        formats.push_back(found != custom.constEnd() ? *found
                                                     : BuiltinNumberFormat(static_cast<int>(id)));
    }
    return formats;
}

SheetCells ParseXlsxWorksheet(QByteArrayView xml, const QString& name,
                              const std::vector<QString>& sharedStrings,
                              const std::vector<NumberFormat>& cellFormats, bool date1904)
{
    // Rows and cells are counted on the bytes before the tree is built.
    CheckCount(xml, "row", kMaxSheetRows,
               QStringLiteral("sheet \"%1\" has more than %2 rows").arg(name).arg(kMaxSheetRows));
    CheckCount(xml, "c", kMaxSheetCells,
               QStringLiteral("sheet \"%1\" has more than %2 cells").arg(name).arg(kMaxSheetCells));
    pugi::xml_document doc;
    Load(doc, xml, QStringLiteral("of sheet \"%1\"").arg(name));
    SheetBuilder sheet(name);
    const pugi::xml_node data = Child(Child(doc, "worksheet"), "sheetData");
    std::int64_t row = -1;
    for (pugi::xml_node r = data.first_child(); r; r = r.next_sibling()) {
        if (!Is(r, "row"))
            continue;
        // A row without a valid r follows the previous one: rows numbered "3" then unnumbered give
        // rows 2 and 3, zero-based.
        std::int64_t number = 0;
        if (ParseIndex(Attr(r, "r").value(), &number) && number >= 1)
            row = number - 1;
        else
            ++row;
        // Restarts at -1 in each row, so a first cell without a reference lands in column A and
        // each later one follows the cell before.
        std::int64_t column = -1;
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
            if (!Is(c, "c"))
                continue;
            std::int64_t cellRow = row;
            const pugi::xml_attribute ref = Attr(c, "r");
            if (!ref || !ParseReference(ref.value(), &cellRow, &column))
                ++column;
            if (cellRow != row)
                cellRow = row; // a cell belongs to the row it is written in
            const QString type = Text(Attr(c, "t"));
            const QString value = QString::fromUtf8(Child(c, "v").text().get());
            QString text;
            if (type == QLatin1String("s")) {
                std::int64_t index = 0;
                // An empty shared-string cell holds nothing and is skipped.
                if (value.isEmpty())
                    continue;
                // An index that is not a number or points past the table means a damaged file.
                if (!ParseIndex(value.trimmed().toUtf8().constData(), &index) ||
                    index >= std::ssize(sharedStrings))
                    Damaged(QStringLiteral("a cell of sheet \"%1\" refers to a shared string "
                                           "that does not exist.")
                                .arg(name));
                text = sharedStrings[static_cast<std::size_t>(index)];
            } else if (type == QLatin1String("inlineStr")) {
                text = StringItem(Child(c, "is"));
            } else if (type == QLatin1String("b")) {
                // "0" gives FALSE; any other non-empty value gives TRUE.
                text = value.isEmpty()                         ? QString()
                       : value.trimmed() == QLatin1String("0") ? QStringLiteral("FALSE")
                                                               : QStringLiteral("TRUE");
            } else if (type == QLatin1String("d")) {
                text = IsoDateText(value.trimmed());
            } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                // Formula strings and error values are taken as stored, with escapes decoded.
                text = DecodeEscapes(value);
            } else if (const auto number = ParseNumber(value)) {
                std::int64_t style = 0;
                NumberFormat format;
                if (ParseIndex(Attr(c, "s").value(), &style) && style < std::ssize(cellFormats))
                    format = cellFormats[static_cast<std::size_t>(style)];
                text = NumberText(*number, format, date1904);
            } else {
                // A value that is neither a known type nor a number is kept as written.
                text = value;
            }
            sheet.Set(cellRow, column, text);
        }
    }
    return sheet.Finish();
}

std::vector<SheetCells> ReadXlsx(const PartReader& parts)
{
    // This name is used when _rels/.rels is missing or names no officeDocument part.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    if (const auto root = parts(QStringLiteral("_rels/.rels"))) {
        pugi::xml_document rels;
        Load(rels, *root, QStringLiteral("_rels/.rels"));
        for (pugi::xml_node r = Child(rels, "Relationships").first_child(); r; r = r.next_sibling())
            if (Is(r, "Relationship") && EndsWithType(r, "officeDocument")) {
                // Resolved from the package root.
                workbookPart = ResolvePartName(QString(), Text(Attr(r, "Target")));
                break;
            }
    }
    const auto workbook = parts(workbookPart);
    if (!workbook)
        throw ImportError("The file is not an Excel workbook (.xlsx) or is damaged: it has no "
                          "workbook part.");
    const auto rels = parts(RelationshipsPartOf(workbookPart));
    if (!rels)
        Damaged(QStringLiteral("its part %1 is missing.").arg(RelationshipsPartOf(workbookPart)));
    const XlsxWorkbookInfo info = ParseXlsxWorkbook(*workbook, *rels, workbookPart);

    // Without a shared strings part the list stays empty, so any non-empty shared-string cell
    // counts as damaged. Without a styles part, numbers use the default format.
    std::vector<QString> strings;
    if (!info.sharedStringsPart.isEmpty())
        if (const auto xml = parts(info.sharedStringsPart))
            strings = ParseXlsxSharedStrings(*xml);
    std::vector<NumberFormat> formats;
    if (!info.stylesPart.isEmpty())
        if (const auto xml = parts(info.stylesPart))
            formats = ParseXlsxCellFormats(*xml);

    std::vector<SheetCells> sheets;
    // Sheets are read in the order of <sheets>; a listed part that is missing ends the import.
    for (const XlsxSheetPart& s : info.sheets) {
        const auto xml = parts(s.part);
        if (!xml)
            Damaged(QStringLiteral("sheet \"%1\" is missing (%2).").arg(s.name, s.part));
        sheets.push_back(ParseXlsxWorksheet(*xml, s.name, strings, formats, info.date1904));
    }
    return sheets;
}

} // namespace vantu::import
