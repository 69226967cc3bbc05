/*
 * Turns a parsed document tree into calls on a DocumentFileSink, after a fixed series of checks.
 * ParseDocumentFile reads the file's bytes and ParseDocumentData loads them into a pugixml tree.
 * ReadDocumentTree then checks for a first node, a root, an acceptable version and the format
 * guid, and takes the first element at three nested levels as the page, the label grid and the
 * first set or element. A failed check returns a FileRefusal built from kChecks rather than
 * throwing, while malformed numbers raise ConversionError from the attribute readers and end the
 * walk midway.
 */
#include "document/DocumentFile.h"

#include "document/ElementNodes.h"
#include "document/ProgramInfo.h"
#include "document/TextValues.h"

#include <QFile>
#include <cmath>
#include <stdexcept>

namespace vantu::document {
namespace {

// One row per check, holding the message content and details; Refuse looks a row up by its check,
// so the order of the rows does not matter.
constexpr FileCheckText kChecks[] = {
    {FileCheck::FirstRead, kInvalidFileText, u"خطایی در خواندن فایل رخ داده است - FirstRead Null"},
    {FileCheck::Root, kInvalidFileText,
     u"خطایی در خواندن فایل رخ داده است - TVantuBarcode Is Null"},
    {FileCheck::Version, kIncompatibleVersionText, u"نگارش فایل انتخابی : "},
    {FileCheck::Guid, kIncompatibleVersionText, u"Incorect GUID"},
    {FileCheck::Page, kInvalidFileText, u"خطایی در خواندن فایل رخ داده است - TPage Is Null"},
    {FileCheck::Unit, kInvalidFileText, u"خطایی در خواندن فایل رخ داده است - TUnit Is Null"},
    {FileCheck::Control, kInvalidFileText, u"خطایی در خواندن فایل رخ داده است - Control Is Null"},
};

FileRefusal Refuse(FileCheck check, const QString& detailsSuffix = {})
{
    for (const FileCheckText& row : kChecks) {
        if (row.check == check)
            return {check, row.content.toString(), row.details.toString() + detailsSuffix};
    }
    // Reached only for a check without a row; all seven FileCheck values have one, so this keeps
    // the invalid-file content with just the suffix as details.
    return {check, kInvalidFileText.toString(), detailsSuffix};
}

// Text between elements (and comments, which the parser drops) does not count as a node.
pugi::xml_node FirstElement(pugi::xml_node node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            return child;
    }
    return {};
}

pugi::xml_node NextElement(pugi::xml_node node)
{
    for (pugi::xml_node next = node.next_sibling(); next; next = next.next_sibling()) {
        if (next.type() == pugi::node_element)
            return next;
    }
    return {};
}

// The attribute's text when it is a whole number, else a ConversionError.
// An empty field is a field without a value: the writer puts the field's empty value in its
// place, so such a file opens.
QString WholeNumberText(pugi::xml_node node, const char* name, QStringView fallback)
{
    const QString text = Attribute(node, name, fallback.toString());
    // ToInteger is called only so that text such as "2.5" or "x" raises ConversionError; its
    // result is dropped and the text is kept as written.
    if (!text.isEmpty())
        ToInteger(text);
    return text;
}

int IntOrDefault(pugi::xml_node node, const char* name, int fallback)
{
    // An attribute that is present but empty counts as absent, so Zoom="" gives the fallback 1
    // instead of reaching IntAttribute.
    return Attribute(node, name).isEmpty() ? fallback : IntAttribute(node, name, fallback);
}

// Paper, margin, gap and label sizes may carry decimals, as the inspector accepts them.
QString NumberText(pugi::xml_node node, const char* name, QStringView fallback)
{
    const QString text = Attribute(node, name, fallback.toString());
    // Text that ParseInteger accepts passes unchanged; only other text is tried as a decimal
    // number.
    if (text.isEmpty() || ParseInteger(text))
        return text;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || text.trimmed() != text || !std::isfinite(value))
        throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return text;
}

// Label sizes become the design surface in pixels; a size far beyond any label stock would
// ask for a surface of gigabytes, so such a file is refused as damaged.
QString LabelSizeText(pugi::xml_node node, const char* name, QStringView fallback)
{
    constexpr double kMaxLabelMM = 9999;
    const QString text = NumberText(node, name, fallback);
    // The parsed size is compared, so "10000" or "1e5" is refused while "9999" and "9999.5" pass;
    // an empty text converts to 0 and passes.
    if (text.toDouble() > kMaxLabelMM)
        throw ConversionError(
            QStringLiteral("'%1' is out of range for %2").arg(text, QLatin1String(name)));
    return text;
}

} // namespace

std::span<const FileCheckText> FileChecks()
{
    return kChecks;
}

bool IsLaterVersion(QStringView version)
{
    return version.compare(kProgramVersion, Qt::CaseSensitive) > 0;
}

FilePage ReadFilePage(pugi::xml_node page)
{
    FilePage p;
    p.zoom = IntOrDefault(page, "Zoom", 1);
    p.type = IntOrDefault(page, "Type", 0);
    p.height = NumberText(page, "Height", u"297");
    p.width = NumberText(page, "Width", u"210");
    p.leftMargin = NumberText(page, "LeftMargin", kEmptyMargin);
    p.rightMargin = NumberText(page, "RightMargin", kEmptyMargin);
    p.topMargin = NumberText(page, "TopMargin", kEmptyMargin);
    p.bottomMargin = NumberText(page, "BottomMargin", kEmptyMargin);
    return p;
}

FileUnit ReadFileUnit(pugi::xml_node unit)
{
    FileUnit u;
    // Counts must be whole numbers, while gaps and box sizes may carry decimals; only the box
    // sizes are capped, as they set the surface size.
    u.col = WholeNumberText(unit, "Col", kEmptyCount);
    u.row = WholeNumberText(unit, "Row", kEmptyCount);
    u.top = NumberText(unit, "Top", kEmptyGap);
    u.left = NumberText(unit, "Left", kEmptyGap);
    u.boxWidth = LabelSizeText(unit, "BoxWidth", kEmptyBoxSize);
    u.boxHeight = LabelSizeText(unit, "BoxHeight", kEmptyBoxSize);
    // An empty PrintBorder is read as false without passing through BoolAttribute.
    u.printBorder =
        !Attribute(unit, "PrintBorder").isEmpty() && BoolAttribute(unit, "PrintBorder", false);
    return u;
}

void ParseDocumentData(const QByteArray& data, pugi::xml_document& into)
{
    // Cleared first, so a failed parse never leaves an earlier file's tree in `into`.
    into.reset();
    const pugi::xml_parse_result result =
        into.load_buffer(data.constData(), static_cast<size_t>(data.size()),
                         pugi::parse_default | pugi::parse_declaration, pugi::encoding_auto);
    // A file without elements is no parse error here: the checks say what is missing.
    if (result || result.status == pugi::status_no_document_element)
        return;
    // Cleared again, so nothing from the failed load is left for the checks to read.
    into.reset();
    // The message carries pugixml's description of the error and the byte offset where it
    // occurred.
    throw std::runtime_error(QStringLiteral("%1 (offset %2)")
                                 .arg(QString::fromUtf8(result.description()))
                                 .arg(static_cast<qlonglong>(result.offset))
                                 .toStdString());
}

void ParseDocumentFile(const QString& path, pugi::xml_document& into)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The tree is emptied on this path too, so callers find it in the same state whether
        // opening or parsing failed.
        into.reset();
        throw std::runtime_error(QStringLiteral("Cannot open file \"%1\". %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    }
    ParseDocumentData(file.readAll(), into);
}

std::optional<FileRefusal> ReadDocumentTree(const pugi::xml_document& parsed,
                                            DocumentFileSink& sink)
{
    // A tree with no nodes at all fails here; one holding only an XML declaration passes this
    // check but has no document element and fails Root.
    if (!parsed.first_child())
        return Refuse(FileCheck::FirstRead);
    const pugi::xml_node root = parsed.document_element();
    if (!root)
        return Refuse(FileCheck::Root);
    // A root without ver is taken as the first format; a later version is refused with the file's
    // version appended to the details.
    const QString version = Attribute(root, "ver", kFirstFormatVersion.toString());
    if (IsLaterVersion(version))
        return Refuse(FileCheck::Version, version);
    // The guid is compared as text, letter case included.
    if (Attribute(root, "guid") != kDocumentFormatGuid)
        return Refuse(FileCheck::Guid);

    // Only the first element at each level is used: the page's first element is the unit and the
    // unit's first element starts the sets; later siblings of page and unit are never read.
    const pugi::xml_node page = FirstElement(root);
    if (!page)
        return Refuse(FileCheck::Page);
    sink.ReadPage(ReadFilePage(page));

    const pugi::xml_node unit = FirstElement(page);
    if (!unit)
        return Refuse(FileCheck::Unit);
    sink.ReadUnit(ReadFileUnit(unit));

    const pugi::xml_node first = FirstElement(unit);
    if (!first)
        return Refuse(FileCheck::Control);
    // ReadPage and ReadUnit have already run, so a file refused at the Control check has still
    // handed its page and grid to the sink.
    sink.BeginSets();

    // Set nodes are walked one sibling at a time; a first node that is not a set makes a single
    // pass, because it and all following siblings become that one label's elements.
    for (pugi::xml_node r = first; r;) {
        sink.BeginSet();
        const bool isSet = NodeName(r).startsWith(kSetNodePrefix);
        std::vector<ElementNodeRef> elements;
        if (isSet) {
            const QString count = Attribute(r, "Count", kFileSetCount.toString());
            // Count must be a whole number or ConversionError ends the reading; the sink still
            // receives the count as text.
            ToInteger(count);
            sink.SetTitleAndCount(Attribute(r, "Title", kUntitledSetTitle.toString()), count);
            elements = ElementNodesOf(r, NodeNameRule::OpeningFile);
        } else {
            // A first-format label: this node and all after it are its elements.
            if (version == kFirstFormatVersion)
                sink.SetTitleAndCount(kUntitledSetTitle.toString(), kFileSetCount.toString());
            // Starts at r itself; nodes whose names map to no element kind are skipped rather than
            // refused.
            for (pugi::xml_node e = r; e; e = NextElement(e)) {
                const ElementKind kind = ElementKindOfNode(NodeName(e), NodeNameRule::OpeningFile);
                if (kind != ElementKind::None)
                    elements.push_back({kind, e});
            }
        }
        for (const ElementNodeRef& e : elements)
            sink.ReadElement(e.kind, e.node);
        sink.EndSet();
        // For a label without a set node the loop ends here, since its elements took every
        // remaining sibling.
        r = isSet ? NextElement(r) : pugi::xml_node();
    }
    return std::nullopt;
}

} // namespace vantu::document
