/*
 * Reads OpenDocument spreadsheets into SheetCells. ReadOds takes content.xml and styles.xml from
 * the package's parts, and ParseOdsContent parses them, or a flat .fods file alone. The styles of
 * both parts map each cell style to the minimum integer digits of its number style, which number
 * cells pass to FormatNumber. ReadRow turns each row's cells into text once and then places that
 * text through SheetBuilder at every row its repeat count covers, so runs of empty rows and cells
 * only advance positions. One Styles object serves the whole document, and its space count bounds
 * <text:s> over all tables together.
 */
#include "OdsReader.h"

#include "import/CellText.h"
#include "import/SheetBuilder.h"
#include "import/XmlParts.h"

#include <QHash>
#include <QRegularExpression>

#include <cstdlib>
#include <utility>
#include <vector>

namespace vantu::import {

using namespace xml;

namespace {

// What reading one document keeps across its tables.
struct Styles {
    // Keyed by data style name; a style without <number:number> or without the attribute maps to
    // 0.
    QHash<QString, int> digitsOfDataStyle; // number:number-style → min-integer-digits
    // Cell style name → the data style it uses; a cell style without a data style has no entry.
    QHash<QString, QString> dataStyleOfCellStyle;
    // Spaces added by <text:s> in every table read so far, checked against kMaxExpandedSpaces.
    std::int64_t expandedSpaces = 0;

    void Collect(const pugi::xml_node& container)
    {
        for (pugi::xml_node s = container.first_child(); s; s = s.next_sibling()) {
            // Currency and percentage styles keep their digits in the same <number:number> child
            // as plain number styles.
            if (Is(s, "number-style") || Is(s, "currency-style") || Is(s, "percentage-style")) {
                const int digits = Attr(Child(s, "number"), "min-integer-digits").as_int();
                digitsOfDataStyle.insert(Text(Attr(s, "name")), digits);
            } else if (Is(s, "style") &&
                       std::strcmp(Attr(s, "family").value(), "table-cell") == 0) {
                // Other style families, and table-cell styles without a data style, leave no
                // entry, so Digits gives 0 for them.
                const pugi::xml_attribute data = Attr(s, "data-style-name");
                if (data)
                    dataStyleOfCellStyle.insert(Text(Attr(s, "name")), Text(data));
            }
        }
    }
    // Both maps are filled by name, so a later style of the same name replaces an earlier one:
    // automatic styles replace common ones, and content.xml, read after styles.xml, replaces both.
    void CollectDocument(const pugi::xml_node& root)
    {
        Collect(Child(root, "styles"));
        Collect(Child(root, "automatic-styles"));
    }
    // An unknown cell style gives an empty data style name, which gives 0. For example, cell style
    // ce1 → data style N2 with min-integer-digits 3 gives 3.
    int Digits(const QString& cellStyle) const
    {
        return digitsOfDataStyle.value(dataStyleOfCellStyle.value(cellStyle), 0);
    }
};

// Counts of repeated rows and cells, read as 64-bit and never below one.
std::int64_t Repeat(const pugi::xml_node& node, const char* attribute)
{
    // strtoll skips leading spaces and takes a sign. Text with no number, or a count of 0 or less,
    // becomes 1. A larger count is cut to the cell count of a full sheet, so later sums stay
    // bounded.
    const char* text = Attr(node, attribute).value();
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    if (end == text || n < 1)
        return 1;
    return std::min<long long>(n, kMaxSheetRows * kMaxSheetColumns);
}

// A few bytes of <text:s text:c="1024"/> stand for a kilobyte of spaces; what they may add
// over a whole document is bounded.
constexpr std::int64_t kMaxExpandedSpaces = 16 * 1024 * 1024;

// The text of <text:p> and what it holds; spans nest, so the walk keeps its own stack.
void AppendParagraph(const pugi::xml_node& paragraph, QString& out, std::int64_t& spaces)
{
    // Children are pushed last to first, so popping yields them in document order. An element's
    // children go on top, so their text comes before that of the element's following siblings.
    std::vector<pugi::xml_node> stack;
    for (pugi::xml_node c = paragraph.last_child(); c; c = c.previous_sibling())
        stack.push_back(c);
    while (!stack.empty()) {
        const pugi::xml_node n = stack.back();
        stack.pop_back();
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            out += QString::fromUtf8(n.value());
        } else if (n.type() == pugi::node_element) {
            if (Is(n, "s")) {
                // A missing text:c means one space. Each element adds at most 1024, and the bound
                // applies to the running total over the whole document.
                const std::int64_t count = std::min<std::int64_t>(Repeat(n, "c"), 1024);
                spaces += count;
                if (spaces > kMaxExpandedSpaces)
                    throw ImportError(QStringLiteral("The workbook is too large to read: its "
                                                     "cells hold more than %1 repeated spaces.")
                                          .arg(kMaxExpandedSpaces)
                                          .toStdString());
                out += QString(static_cast<qsizetype>(count), QLatin1Char(' '));
            } else if (Is(n, "tab")) {
                out += QLatin1Char('\t');
            } else if (Is(n, "line-break")) {
                out += QLatin1Char('\n');
            } else if (Is(n, "annotation") || Is(n, "note")) {
                // Their text is left out of the cell, and their children are not pushed.
                continue;
            } else {
                // Spans, links and any other element add the text they hold.
                for (pugi::xml_node c = n.last_child(); c; c = c.previous_sibling())
                    stack.push_back(c);
            }
        }
    }
}

// Joins paragraphs (<text:p>) and headings (<text:h>) of a cell, one line each: paragraphs "a" and
// "b" give "a\nb". Other children of the cell add nothing.
QString ShownText(const pugi::xml_node& cell, std::int64_t& spaces)
{
    QString text;
    bool first = true;
    for (pugi::xml_node p = cell.first_child(); p; p = p.next_sibling()) {
        if (!Is(p, "p") && !Is(p, "h"))
            continue;
        if (!first)
            text += QLatin1Char('\n');
        first = false;
        AppendParagraph(p, text, spaces);
    }
    return text;
}

// "2026-03-20" or "2026-03-20T10:30:00.5" → "2026-03-20" or "2026-03-20 10:30:00".
std::optional<QString> DateText(const QString& value)
{
    // The pattern is not anchored at the end, so a trailing zone such as "Z" is ignored.
    // Fractional seconds are matched and dropped, and a midnight time leaves only the date. A
    // value that does not match falls back to the cell's shown text.
    static const QRegularExpression form(
        QStringLiteral(R"(^(-?\d{4,}-\d{2}-\d{2})(?:T(\d{2}:\d{2}:\d{2})(?:[.,]\d+)?)?)"));
    const QRegularExpressionMatch m = form.match(value);
    if (!m.hasMatch())
        return std::nullopt;
    const QString time = m.captured(2);
    if (time.isEmpty() || time == QLatin1String("00:00:00"))
        return m.captured(1);
    return m.captured(1) + QLatin1Char(' ') + time;
}

// "PT10H30M05S" (hours may pass 24 and days may lead) → "10:30:05".
std::optional<QString> TimeText(const QString& value)
{
    // Days fold into hours, so "P1DT02H05M00S" gives "26:05:00", and a leading "-" stays in front.
    // Fractions of a second are dropped. Minutes and seconds come out as two digits, hours as at
    // least two.
    static const QRegularExpression form(
        QStringLiteral(R"(^(-?)P(?:(\d{1,6})D)?T(\d{1,9})H(\d{1,2})M(\d{1,2})(?:[.,](\d+))?S$)"));
    const QRegularExpressionMatch m = form.match(value);
    if (!m.hasMatch())
        return std::nullopt;
    const std::int64_t hours = m.captured(2).toLongLong() * 24 + m.captured(3).toLongLong();
    return m.captured(1) + QStringLiteral("%1:%2:%3")
                               .arg(hours, 2, 10, QLatin1Char('0'))
                               .arg(m.captured(4).toInt(), 2, 10, QLatin1Char('0'))
                               .arg(m.captured(5).toInt(), 2, 10, QLatin1Char('0'));
}

QString CellValue(const pugi::xml_node& cell, Styles& styles, const QString& columnStyle)
{
    // The typed value attribute is read first. When the type is unknown, or its attribute is
    // missing or does not parse, the cell's paragraphs give the text instead.
    const QString type = Text(Attr(cell, "value-type"));
    if (type == QLatin1String("float") || type == QLatin1String("percentage") ||
        type == QLatin1String("currency")) {
        bool ok = false;
        const double v = Text(Attr(cell, "value")).trimmed().toDouble(&ok);
        if (ok) {
            // A style named on the cell itself decides the digits; without one, the column's
            // default cell style does.
            const pugi::xml_attribute style = Attr(cell, "style-name");
            return FormatNumber(v, styles.Digits(style ? Text(style) : columnStyle));
        }
    } else if (type == QLatin1String("date")) {
        if (const auto text = DateText(Text(Attr(cell, "date-value"))))
            return *text;
    } else if (type == QLatin1String("time")) {
        if (const auto text = TimeText(Text(Attr(cell, "time-value"))))
            return *text;
    } else if (type == QLatin1String("boolean")) {
        // Only the exact values true and false are recognised; anything else falls through to the
        // shown text.
        const QString v = Text(Attr(cell, "boolean-value"));
        if (v == QLatin1String("true"))
            return QStringLiteral("TRUE");
        if (v == QLatin1String("false"))
            return QStringLiteral("FALSE");
    } else if (type == QLatin1String("string")) {
        const pugi::xml_attribute v = Attr(cell, "string-value");
        if (v)
            return Text(v);
    }
    return ShownText(cell, styles.expandedSpaces);
}

// Column default cell styles as runs: [first column, style].
using ColumnStyles = std::vector<std::pair<std::int64_t, QString>>;

// Finds the run holding the column: with runs [(0,"ce1"), (3,"")], column 2 gives "ce1" and column
// 5 gives "". A column before the first run also gives "".
QString StyleOfColumn(const ColumnStyles& columns, std::int64_t column)
{
    auto it = std::upper_bound(
        columns.begin(), columns.end(), column,
        [](std::int64_t c, const std::pair<std::int64_t, QString>& run) { return c < run.first; });
    return it == columns.begin() ? QString() : std::prev(it)->second;
}

void ReadRow(const pugi::xml_node& row, std::int64_t& rowIndex, SheetBuilder& sheet, Styles& styles,
             const ColumnStyles& columns)
{
    // The row's cells once; repeated rows place the same cells again.
    std::vector<std::pair<std::int64_t, QString>> cells;
    // The position in the row; covered cells and empty cells advance it without adding entries.
    std::int64_t column = 0;
    for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
        const bool covered = Is(c, "covered-table-cell");
        if (!Is(c, "table-cell") && !covered)
            continue;
        const std::int64_t repeat = Repeat(c, "number-columns-repeated");
        // A merged range shows its text once; the cells it covers are empty.
        const QString text =
            covered ? QString() : CellValue(c, styles, StyleOfColumn(columns, column));
        // Empty text is not stored, so a run of thousands of repeated empty cells costs one step.
        if (!text.isEmpty())
            for (std::int64_t i = 0; i < repeat; ++i) {
                // The first position at or past the column bound goes to Set instead of being
                // stored, and Set throws the sheet's too-many-columns message.
                if (column + i >= kMaxSheetColumns) {
                    sheet.Set(rowIndex, column + i, text); // throws with the sheet's message
                    break;
                }
                cells.emplace_back(column + i, text);
            }
        // Capped so long repeated runs cannot overflow the position. A later cell with text past
        // the bound still makes Set throw.
        column = std::min(column + repeat, kMaxSheetColumns * 2);
    }
    const std::int64_t repeat = Repeat(row, "number-rows-repeated");
    // A row with no text only moves the position, capped like the column, however large its repeat
    // count.
    if (cells.empty()) {
        rowIndex = std::min(rowIndex + repeat, kMaxSheetRows * 2);
        return;
    }
    // Each copy is placed separately. Set throws once rowIndex reaches kMaxSheetRows or the extent
    // passes kMaxSheetCells, so a vast repeat on a row with text ends in an error, not a long
    // loop.
    for (std::int64_t r = 0; r < repeat; ++r, ++rowIndex)
        for (const auto& [c, text] : cells)
            sheet.Set(rowIndex, c, text);
}

SheetCells ReadTable(const pugi::xml_node& table, Styles& styles)
{
    // Column default styles are gathered as table-column elements appear, so a row sees only the
    // column styles read before it.
    SheetBuilder sheet(Text(Attr(table, "name")));
    ColumnStyles columns;
    std::int64_t column = 0;
    std::int64_t rowIndex = 0;
    // Rows sit in groups and header sections that nest; walked without recursion.
    std::vector<pugi::xml_node> stack;
    for (pugi::xml_node c = table.last_child(); c; c = c.previous_sibling())
        stack.push_back(c);
    while (!stack.empty()) {
        const pugi::xml_node n = stack.back();
        stack.pop_back();
        if (Is(n, "table-row")) {
            ReadRow(n, rowIndex, sheet, styles, columns);
        } else if (Is(n, "table-column")) {
            // A column with a style opens a run. One without a style closes the previous styled
            // run with an empty entry, which keeps the list sorted by first column for
            // StyleOfColumn. Runs at or past the column bound are not recorded.
            const pugi::xml_attribute style = Attr(n, "default-cell-style-name");
            if (style && column < kMaxSheetColumns)
                columns.emplace_back(column, Text(style));
            else if (!columns.empty() && column < kMaxSheetColumns &&
                     !columns.back().second.isEmpty())
                columns.emplace_back(column, QString());
            column = std::min(column + Repeat(n, "number-columns-repeated"), kMaxSheetColumns * 2);
        } else if (Is(n, "table-row-group") || Is(n, "table-header-rows") || Is(n, "table-rows") ||
                   Is(n, "table-column-group") || Is(n, "table-header-columns") ||
                   Is(n, "table-columns")) {
            // Children are pushed in reverse so that nested rows keep document order and rowIndex
            // counts them in that order.
            for (pugi::xml_node c = n.last_child(); c; c = c.previous_sibling())
                stack.push_back(c);
        }
    }
    return sheet.Finish();
}

} // namespace

std::vector<SheetCells> ParseOdsContent(QByteArrayView contentXml, QByteArrayView stylesXml)
{
    Styles styles;
    // A flat document has no separate styles part; its styles are read with its root below.
    if (!stylesXml.isEmpty()) {
        pugi::xml_document doc;
        Load(doc, stylesXml, QStringLiteral("styles.xml"));
        styles.CollectDocument(Child(doc, "document-styles"));
    }
    // Counted on the bytes before a tree of millions of elements is built; repeated cells and
    // rows are one element each and are bounded as they are placed.
    CheckCount(contentXml, "table-cell", kMaxSheetCells,
               QStringLiteral("more than %1 cells").arg(kMaxSheetCells));
    CheckCount(contentXml, "table-row", kMaxSheetRows,
               QStringLiteral("more than %1 rows").arg(kMaxSheetRows));
    pugi::xml_document doc;
    Load(doc, contentXml, QStringLiteral("content.xml"));
    // content.xml of a package, or the whole of a flat document (.fods).
    pugi::xml_node root = Child(doc, "document-content");
    if (!root)
        root = Child(doc, "document");
    if (!root)
        throw ImportError("The file is not an OpenDocument spreadsheet (.ods) or is damaged: "
                          "its content is not a document.");
    // Read after styles.xml, so a style here replaces a common one of the same name.
    styles.CollectDocument(root);
    const pugi::xml_node spreadsheet = Child(Child(root, "body"), "spreadsheet");
    if (!spreadsheet)
        throw ImportError("The file is an OpenDocument file but not a spreadsheet (.ods).");
    std::vector<SheetCells> sheets;
    // Tables come in document order. The sheet bound is checked before each table is read, so
    // table 4097 ends the import.
    for (pugi::xml_node t = spreadsheet.first_child(); t; t = t.next_sibling()) {
        if (!Is(t, "table"))
            continue;
        if (std::ssize(sheets) >= kMaxSheets)
            throw ImportError(
                QStringLiteral("The workbook has more than %1 sheets; it is not read.")
                    .arg(kMaxSheets)
                    .toStdString());
        sheets.push_back(ReadTable(t, styles));
    }
    return sheets;
}

// Finds the manifest's encryption element by searching its raw bytes, without parsing it, before
// any content is read.
std::vector<SheetCells> ReadOds(const PartReader& parts)
{
    // A password-protected document keeps its parts encrypted and says so in its manifest.
    if (const auto manifest = parts(QStringLiteral("META-INF/manifest.xml")))
        if (manifest->contains("encryption-data"))
            throw ImportError("The workbook is protected by a password; it cannot be read.");
    // content.xml is required; styles.xml is optional and read as empty when absent.
    const auto content = parts(QStringLiteral("content.xml"));
    if (!content)
        throw ImportError("The file is not an OpenDocument spreadsheet (.ods) or is damaged: it "
                          "has no content part.");
    const auto styles = parts(QStringLiteral("styles.xml"));
    return ParseOdsContent(*content, styles ? QByteArrayView(*styles) : QByteArrayView());
}

} // namespace vantu::import
