/*
 * Turns the records of a sheet query into new sets of a label document, one set per accepted row,
 * each a copy of a template set's text, barcode and picture elements. A set's print count, title
 * and element values are either fixed or taken from a mapped column read whole with ColumnValues.
 * CheckRows first tests each record's count and, for mapped barcodes, runs the barcode engine,
 * returning refusals keyed by spreadsheet row. AppendSetsFromRows skips those rows and names the
 * new sets from names gathered once from the document. Both move the query cursor, so they rewind
 * it before walking records.
 */
#include "import/ImportedSets.h"

#include "barcode/vnBarcodeComp.h"
#include "document/ElementNodes.h"
#include "document/TextValues.h"

#include <cmath>
#include <optional>
#include <set>
#include <unordered_set>

namespace vantu::import::dialog {

namespace {

// Maps Extended Arabic-Indic (U+06F0 to U+06F9) and Arabic-Indic (U+0660 to U+0669) digits to
// ASCII, so "۱۲" becomes "12"; other characters are left as they are.
QString AsciiDigits(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= u'\u06F0' && u <= u'\u06F9')
            c = QChar(u'0' + (u - u'\u06F0'));
        else if (u >= u'\u0660' && u <= u'\u0669')
            c = QChar(u'0' + (u - u'\u0660'));
    }
    return out;
}

int SymbologyOf(pugi::xml_node element)
{
    return document::IntAttribute(element, "BarcodeSymbology", 4);
}

const QString kCountRefused = QStringLiteral("the print count is not a whole number of 0 or more");

QString Copied(pugi::xml_node from, const char* name, const QString& fallback)
{
    return document::Attribute(from, name, fallback);
}

// The values of a tag or a mapping for every record: none when it is fixed.
std::optional<QStringList> VariableValues(TExcelQuery& query, TDataType type, const QString& column)
{
    // A fixed tag or mapping gives nullopt, so callers use its own AData; a variable one reads its
    // column for every record and throws if the column is absent.
    if (type != dtVariable)
        return std::nullopt;
    return ColumnValues(query, column);
}

const TSetObject* MappingOf(const std::vector<TSetObject>& objects, const QString& name)
{
    // Exact, case-sensitive match on the element name; the first mapping wins.
    for (const TSetObject& o : objects)
        if (o.AName == name)
            return &o;
    return nullptr;
}

// An attribute of a node made here, appended without a search for one of its name: an import
// writes a dozen on every element of every row.
void Put(pugi::xml_node to, const char* name, const QString& value)
{
    to.append_attribute(name).set_value(value.toUtf8().constData());
}

// One template element to copy into every new set: its kind, the node its attributes come from,
// and its per-record cells when it is mapped.
struct ElementPlan {
    document::ElementKind kind;
    pugi::xml_node from;
    // The cell texts of the mapped column, none for a kept value.
    std::optional<QStringList> values;
};

void CopyFrame(pugi::xml_node to, pugi::xml_node from, const QString& width, const QString& height)
{
    // Top and Left default to 5 when the template element lacks them.
    const QString five = QStringLiteral("5");
    Put(to, "Top", Copied(from, "Top", five));
    Put(to, "Left", Copied(from, "Left", five));
    Put(to, "Width", Copied(from, "Width", width));
    Put(to, "Height", Copied(from, "Height", height));
}

void AppendElementCopy(pugi::xml_node set, const ElementPlan& plan, int record, QSize surface,
                       document::NameNumberSource& numbers)
{
    using document::ElementKind;
    // Each name is drawn against the set being built, using the numbers source shared across the
    // import.
    const QString name = document::DrawElementName(plan.kind, set, numbers);
    pugi::xml_node to = set.append_child(name.toUtf8().constData());
    Put(to, "Name", name);
    const QString on = document::BoolText(true);
    const QString off = document::BoolText(false);
    const pugi::xml_node from = plan.from;
    // A mapped element takes this record's cell; otherwise it takes the template's attribute, or
    // the fallback.
    const auto value = [&](const char* attribute, QStringView fallback) {
        return plan.values ? plan.values->at(record) : Copied(from, attribute, fallback.toString());
    };
    switch (plan.kind) {
    case ElementKind::Text:
        // Text and barcode frames default to half the surface width and height.
        CopyFrame(to, from, QString::number(surface.width() / 2),
                  QString::number(surface.height() / 2));
        Put(to, "Angle", Copied(from, "Angle", QStringLiteral("0")));
        Put(to, "Font", Copied(from, "Font", QString()));
        Put(to, "Text", value("Text", document::kDefaultText));
        Put(to, "Border", Copied(from, "Border", off));
        Put(to, "Transparent", Copied(from, "Transparent", off));
        Put(to, "HAlignment", Copied(from, "HAlignment", QStringLiteral("1")));
        Put(to, "VAlignment", Copied(from, "VAlignment", QStringLiteral("1")));
        Put(to, "BackColor", Copied(from, "BackColor", document::kDefaultBackColor.toString()));
        break;
    case ElementKind::Barcode:
        CopyFrame(to, from, QString::number(surface.width() / 2),
                  QString::number(surface.height() / 2));
        Put(to, "Angle", Copied(from, "Angle", QStringLiteral("0")));
        Put(to, "Font", Copied(from, "Font", QString()));
        // A mapped barcode cell goes through BarcodeCellValue, the same value CheckRows tested, so
        // the text written is the text that encoded.
        Put(to, "Barcode",
            plan.values ? BarcodeCellValue(SymbologyOf(from), plan.values->at(record))
                        : Copied(from, "Barcode", document::kDefaultBarcodeValue.toString()));
        Put(to, "ShowText", Copied(from, "ShowText", on));
        Put(to, "BarcodeSymbology", Copied(from, "BarcodeSymbology", QStringLiteral("4")));
        break;
    case ElementKind::Picture:
        CopyFrame(to, from, QStringLiteral("5"), QStringLiteral("5"));
        Put(to, "Src", Copied(from, "Src", QString()));
        break;
    // None is never planned, since AppendSetsFromRows drops children of other kinds; returning
    // here skips Enabled.
    case ElementKind::None:
        return;
    }
    Put(to, "Enabled", Copied(from, "Enabled", on));
}

} // namespace

QStringList ColumnValues(TExcelQuery& query, const QString& column)
{
    // The same lookup as FieldByName, trimmed and ignoring case, but with its own message.
    const QString name = column.trimmed();
    int field = -1;
    for (int i = 0; i < query.FieldCount(); ++i)
        if (query.FieldNames()[i].compare(name, Qt::CaseInsensitive) == 0) {
            field = i;
            break;
        }
    if (field < 0)
        throw ImportError(
            QStringLiteral("The sheet has no column \"%1\".").arg(name).toStdString());
    QStringList values;
    // Leaves the cursor at Eof; callers call First before walking records again.
    for (query.First(); !query.Eof(); query.Next())
        values << query.Value(field);
    return values;
}

std::optional<QString> WholeCount(const QString& cell)
{
    bool ok = false;
    // Accepts "3", " 3.0 ", "۳" or "1e3", giving "3", "3", "3" and "1000"; rejects empty,
    // negative, fractional, infinite and above-2147483647 values.
    const double value = AsciiDigits(cell).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > 2147483647.0 ||
        value != std::floor(value))
        return std::nullopt;
    return QString::number(qint64(value));
}

QString BarcodeCellValue(int symbology, const QString& cell)
{
    // These symbologies take any text; the rest get ASCII digits so that Persian or Arabic digits
    // encode.
    const bool anyText = symbology == barcode::bcQRCode || symbology == barcode::bcDataMatrix ||
                         symbology == barcode::bcPDF417 || symbology == barcode::bcAztec;
    return anyText ? cell : AsciiDigits(cell);
}

std::vector<RowRefusal> CheckRows(pugi::xml_node templateSet, TExcelQuery& query, const TTag& count,
                                  const std::vector<TSetObject>& objects)
{
    std::vector<RowRefusal> refusals;
    // A missing count or barcode column throws here, before any refusal is gathered.
    const std::optional<QStringList> counts = VariableValues(query, count.ADataType, count.AData);
    struct BarcodeColumn {
        int symbology;
        QString column;
        QStringList values;
        bool gs1;
    };
    std::vector<BarcodeColumn> barcodes;
    for (pugi::xml_node child = templateSet.first_child(); child; child = child.next_sibling()) {
        const QString name = document::NodeName(child);
        if (!name.startsWith(u"BarCode"))
            continue;
        const TSetObject* mapping = MappingOf(objects, name);
        // Only variable barcode mappings are tested; fixed barcode values are not checked per row.
        if (mapping && mapping->ADataType == dtVariable)
            barcodes.push_back({SymbologyOf(child), mapping->AData.trimmed(),
                                ColumnValues(query, mapping->AData),
                                QString::fromUtf8(child.attribute("GS1").value()) == u"1"});
    }
    barcode::TvnBarcodeComponent engine;
    engine.SetOptions(barcode::kDesignerOptions);
    // ColumnValues left the cursor at the end; rewinding keeps record index and query position in
    // step, so RowNumber belongs to record.
    query.First();
    for (int record = 0; record < query.RecordCount(); ++record, query.Next()) {
        const int row = query.RowNumber();
        // A row may collect several refusals: one for its count and one for each failing barcode
        // column.
        if (counts && !WholeCount(counts->at(record)))
            refusals.push_back({row, count.AData.trimmed(), kCountRefused});
        for (const BarcodeColumn& b : barcodes) {
            // A symbology outside the engine's range is not checked.
            if (b.symbology < 0 || b.symbology >= barcode::kSymbologyCount)
                continue;
            engine.SetBarcodeSymbology(static_cast<barcode::TvnBarcodeSymbology>(b.symbology));
            // GS1 is on only when the template set it and the symbology takes the option.
            engine.Params().GS1 = b.gs1 && barcode::TakesGS1Option(engine.BarcodeSymbology());
            engine.SetBarCode(BarcodeCellValue(b.symbology, b.values.at(record)));
            if (const std::optional<QString> failure = engine.EncodingFailure())
                refusals.push_back({row, b.column, *failure});
        }
    }
    return refusals;
}

int AppendSetsFromRows(document::LabelDocument& doc, pugi::xml_node templateSet, TExcelQuery& query,
                       const TTag& count, const TTag& title, const std::vector<TSetObject>& objects,
                       QSize surface, document::NameNumberSource& numbers)
{
    // Refusals are keyed by spreadsheet row and matched through rowNumbers, gathered in the same
    // record order.
    std::set<int> refusedRows;
    for (const RowRefusal& r : CheckRows(templateSet, query, count, objects))
        refusedRows.insert(r.row);
    std::vector<int> rowNumbers;
    for (query.First(); !query.Eof(); query.Next())
        rowNumbers.push_back(query.RowNumber());
    // Every column is read before the first set is made, so a missing one leaves the
    // document as it was.
    const std::optional<QStringList> counts = VariableValues(query, count.ADataType, count.AData);
    const std::optional<QStringList> titles = VariableValues(query, title.ADataType, title.AData);
    std::vector<ElementPlan> plans;
    for (pugi::xml_node child = templateSet.first_child(); child; child = child.next_sibling()) {
        const QString name = document::NodeName(child);
        ElementPlan plan{document::ElementKind::None, child, std::nullopt};
        if (name.startsWith(u"Label"))
            plan.kind = document::ElementKind::Text;
        else if (name.startsWith(u"BarCode"))
            plan.kind = document::ElementKind::Barcode;
        else if (name.startsWith(u"Image"))
            plan.kind = document::ElementKind::Picture;
        else
            continue;
        // Pictures take no mapped values; their source is always copied from the template.
        if (plan.kind != document::ElementKind::Picture)
            if (const TSetObject* mapping = MappingOf(objects, name))
                plan.values = VariableValues(query, mapping->ADataType, mapping->AData);
        plans.push_back(plan);
    }

    // The names of TUnit's children, gathered once: a search of the tree for every new name
    // would make an import quadratic in its rows.
    std::unordered_set<QString> taken;
    document::TakenNumbers numbersTaken;
    const auto take = [&](const QString& name) {
        if (taken.insert(name).second)
            numbersTaken.Add(document::DrawnNumber(document::kSetNodePrefix, name));
    };
    // Existing child names and their drawn numbers are gathered once; take also records each new
    // name, so later draws avoid it.
    for (pugi::xml_node child = doc.unit().first_child(); child; child = child.next_sibling())
        take(document::NodeName(child));
    const auto isTaken = [&taken](const QString& name) { return taken.count(name) > 0; };

    const int records = query.RecordCount();
    int added = 0;
    for (int record = 0; record < records; ++record) {
        if (refusedRows.count(rowNumbers[std::size_t(record)]))
            continue;
        const QString name = document::DrawFreeName(
            document::kSetNodePrefix.toString(), numbersTaken, int(taken.size()), isTaken, numbers);
        take(name);
        const pugi::xml_node set = doc.AppendSet(name);
        // The dereference holds a value: a row whose count WholeCount rejects is in refusedRows
        // and was skipped above.
        document::SetAttribute(set, "Count",
                               counts ? *WholeCount(counts->at(record)) : count.AData);
        document::SetAttribute(set, "Title", titles ? titles->at(record) : title.AData);
        for (const ElementPlan& plan : plans)
            AppendElementCopy(set, plan, record, surface, numbers);
        ++added;
    }
    // Only sets actually appended are counted; refused rows are left out here without a message.
    return added;
}

} // namespace vantu::import::dialog
