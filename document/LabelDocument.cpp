/*
 * Builds, edits, saves and loads the label document's XML tree with pugixml, and provides the
 * attribute helpers the rest of the document code reads and writes through. NewDocument lays down
 * the declaration, root, TPage and TUnit. RefreshHeader rewrites those same attributes in place
 * before saving, and AppendSet and RemoveSet keep TUnit's SetCount in step with the sets they add
 * or drop. Element nodes are written by the Append…Node functions through the unchecked Put
 * helpers, while SetAttribute looks an attribute up first so that an existing one keeps its
 * position. Text crosses into and out of the tree as UTF-8.
 */
#include "document/LabelDocument.h"

#include "document/ProgramInfo.h"
#include "document/TextValues.h"

#include <QFile>
#include <QSaveFile>
#include <charconv>
#include <stdexcept>

namespace vantu::document {
namespace {

QByteArray Utf8(QStringView text)
{
    return text.toUtf8();
}

QString OrEmptyValue(const QString& text, QStringView emptyValue)
{
    // Only a truly empty field is replaced; whitespace-only text is not empty here and is written
    // as typed.
    return text.isEmpty() ? emptyValue.toString() : text;
}

// Writes the header attributes in file order; used both for a new document and before saving.
void WriteRoot(pugi::xml_node root)
{
    // Through SetAttribute, so when RefreshHeader calls this on a loaded file, existing header
    // attributes keep their positions and none is duplicated.
    SetAttribute(root, "app", kDocumentAppName.toString());
    SetAttribute(root, "ver", kProgramVersion.toString());
    SetAttribute(root, "guid", kDocumentFormatGuid.toString());
}

void WritePage(pugi::xml_node page, const PageSettings& f)
{
    // For a new document this is the file's attribute order; on refresh, existing attributes stay
    // where they are and only missing ones are appended after them.
    SetAttribute(page, "Zoom", f.zoom);
    SetAttribute(page, "Type", f.type);
    SetAttribute(page, "Width", f.width);
    SetAttribute(page, "Height", f.height);
    SetAttribute(page, "LeftMargin", OrEmptyValue(f.leftMargin, kEmptyMargin));
    SetAttribute(page, "TopMargin", OrEmptyValue(f.topMargin, kEmptyMargin));
    SetAttribute(page, "RightMargin", OrEmptyValue(f.rightMargin, kEmptyMargin));
    SetAttribute(page, "BottomMargin", OrEmptyValue(f.bottomMargin, kEmptyMargin));
}

void WriteUnit(pugi::xml_node unit, const PageSettings& f)
{
    SetAttribute(unit, "Col", OrEmptyValue(f.col, kEmptyCount));
    SetAttribute(unit, "Row", OrEmptyValue(f.row, kEmptyCount));
    SetAttribute(unit, "Top", OrEmptyValue(f.top, kEmptyGap));
    SetAttribute(unit, "Left", OrEmptyValue(f.left, kEmptyGap));
    SetAttribute(unit, "BoxWidth", OrEmptyValue(f.boxWidth, kEmptyBoxSize));
    SetAttribute(unit, "BoxHeight", OrEmptyValue(f.boxHeight, kEmptyBoxSize));
    SetAttribute(unit, "PrintBorder", BoolText(f.printBorder));
}

// An attribute of a node made here: appended without looking for one of that name first, as
// the element writers below make every node afresh (a document holds hundreds of thousands).
void Put(pugi::xml_node node, const char* name, const QString& value)
{
    node.append_attribute(name).set_value(Utf8(value).constData());
}

void Put(pugi::xml_node node, const char* name, int value)
{
    // Sixteen bytes hold any int in decimal (at most 11 characters with the sign) plus the
    // terminator; one byte is held back from to_chars so the NUL always fits.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits - 1, value).ptr;
    *end = '\0';
    node.append_attribute(name).set_value(digits);
}

pugi::xml_node AppendElement(pugi::xml_node set, const QString& name)
{
    pugi::xml_node node = set.append_child(Utf8(name).constData());
    // A null set node yields a null child, which is reported as an exception rather than having
    // attributes written into nothing.
    if (!node)
        throw std::runtime_error("Cannot add the element node " + name.toStdString());
    // Name is always the node's first attribute and repeats the node name.
    Put(node, "Name", name);
    return node;
}

void WriteFrame(pugi::xml_node node, int top, int left, int width, int height)
{
    Put(node, "Top", top);
    Put(node, "Left", left);
    Put(node, "Width", width);
    Put(node, "Height", height);
}

// Collects pugixml's output into one QByteArray; write may be called many times, each call
// appending a chunk.
struct ByteArrayWriter final : pugi::xml_writer {
    QByteArray data;
    void write(const void* bytes, size_t size) override
    {
        data.append(static_cast<const char*>(bytes), static_cast<qsizetype>(size));
    }
};

QString ParseErrorText(const pugi::xml_parse_result& result)
{
    // The offset is pugixml's byte offset into the input where parsing stopped.
    return QStringLiteral("%1 (offset %2)")
        .arg(QString::fromUtf8(result.description()))
        .arg(static_cast<qlonglong>(result.offset));
}

} // namespace

QString ElementPrefix(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Barcode:
        return QStringLiteral("BarCode");
    case ElementKind::Text:
        return QStringLiteral("Label");
    case ElementKind::Picture:
        return QStringLiteral("Image");
    case ElementKind::None:
        break;
    }
    // ElementKind::None, and any value outside the enumeration, gives an empty prefix.
    return {};
}

ElementKind ElementKindOfNode(QStringView nodeName, NodeNameRule rule)
{
    // Prefixes are tried for text, barcode and picture in turn, and the first match wins. The old
    // T-prefixed forms count only while a file is opened, so "TLabel3" is a text element there but
    // ElementKind::None when a set is loaded. The old barcode prefix is spelled with a lower-case
    // c.
    const bool old = rule == NodeNameRule::OpeningFile;
    if (nodeName.startsWith(u"Label") || (old && nodeName.startsWith(u"TLabel")))
        return ElementKind::Text;
    if (nodeName.startsWith(u"BarCode") || (old && nodeName.startsWith(u"TBarcode")))
        return ElementKind::Barcode;
    if (nodeName.startsWith(u"Image") || (old && nodeName.startsWith(u"TImage")))
        return ElementKind::Picture;
    return ElementKind::None;
}

QString DrawElementName(ElementKind kind, const NameTaken& isTaken, NameNumberSource& numbers)
{
    // The number source is reseeded on every call before the free name is drawn under the kind's
    // prefix.
    numbers.Reseed();
    return DrawFreeName(ElementPrefix(kind), isTaken, numbers);
}

QString DrawElementName(ElementKind kind, pugi::xml_node set, NameNumberSource& numbers)
{
    // A name counts as taken when the set node already has a child element of that name, whatever
    // its kind.
    return DrawElementName(
        kind, [set](const QString& name) { return bool(set.child(Utf8(name).constData())); },
        numbers);
}

pugi::xml_node AppendBarcodeNode(pugi::xml_node set, const BarcodeNodeData& d)
{
    pugi::xml_node node = AppendElement(set, d.name);
    WriteFrame(node, d.top, d.left, d.width, d.height);
    Put(node, "Angle", d.angle);
    Put(node, "Font", FontToString(d.font));
    Put(node, "Barcode", d.barcode);
    Put(node, "ShowText", BoolText(d.showText));
    Put(node, "BarcodeSymbology", d.symbology);
    if (d.gs1)
        Put(node, "GS1", QStringLiteral("1"));
    Put(node, "Enabled", BoolText(d.enabled));
    return node;
}

pugi::xml_node AppendTextNode(pugi::xml_node set, const TextNodeData& d)
{
    pugi::xml_node node = AppendElement(set, d.name);
    WriteFrame(node, d.top, d.left, d.width, d.height);
    Put(node, "Angle", d.angle);
    Put(node, "Font", FontToString(d.font));
    Put(node, "Text", d.text);
    Put(node, "Border", BoolText(d.border));
    Put(node, "Transparent", BoolText(d.transparent));
    Put(node, "HAlignment", d.hAlignment);
    Put(node, "VAlignment", d.vAlignment);
    Put(node, "BackColor", ColorToString(d.backColor));
    Put(node, "Enabled", BoolText(d.enabled));
    return node;
}

pugi::xml_node AppendPictureNode(pugi::xml_node set, const PictureNodeData& d)
{
    pugi::xml_node node = AppendElement(set, d.name);
    WriteFrame(node, d.top, d.left, d.width, d.height);
    Put(node, "Src", d.src);
    Put(node, "Enabled", BoolText(d.enabled));
    return node;
}

QString NodeName(pugi::xml_node node)
{
    return QString::fromUtf8(node.name());
}

bool HasAttribute(pugi::xml_node node, const char* name)
{
    return bool(node.attribute(name));
}

// A present but empty attribute gives the empty text, not the fallback.
QString Attribute(pugi::xml_node node, const char* name, const QString& fallback)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? QString::fromUtf8(attribute.value()) : fallback;
}

int IntAttribute(pugi::xml_node node, const char* name, int fallback)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    // The fallback applies only when the attribute is absent; a present one, even an empty one,
    // goes through ToInteger.
    return attribute ? ToInteger(QString::fromUtf8(attribute.value())) : fallback;
}

bool BoolAttribute(pugi::xml_node node, const char* name, bool fallback)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? ToBool(QString::fromUtf8(attribute.value())) : fallback;
}

void SetAttribute(pugi::xml_node node, const char* name, const QString& value)
{
    // Looking the name up first keeps an existing attribute in its place, which matters because
    // attribute order is part of the file. This costs a scan of the node's attributes, which the
    // element writers avoid by using Put.
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        attribute = node.append_attribute(name);
    attribute.set_value(Utf8(value).constData());
}

void SetAttribute(pugi::xml_node node, const char* name, int value)
{
    SetAttribute(node, name, QString::number(value));
}

LabelDocument::LabelDocument() = default;

void LabelDocument::NewDocument(const PageSettings& fields)
{
    // Drops the whole previous tree, so nodes taken from the earlier document must not be used
    // afterwards.
    doc_.reset();
    pugi::xml_node declaration = doc_.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");

    // Root, TPage and TUnit are each the first element child of their parent here, which is what
    // root(), page() and unit() rely on.
    pugi::xml_node root = doc_.append_child("TVantuBarcode");
    WriteRoot(root);
    pugi::xml_node page = root.append_child("TPage");
    WritePage(page, fields);
    pugi::xml_node unit = page.append_child("TUnit");
    WriteUnit(unit, fields);
    // SetCount starts at zero; AppendSet and RemoveSet adjust it afterwards.
    SetAttribute(unit, "SetCount", 0);
}

bool LabelDocument::RefreshHeader(const PageSettings& fields)
{
    // Looks the nodes up by name, unlike page() and unit(). A missing root gives a null page and
    // unit, so the single check on unit covers all three.
    pugi::xml_node root = doc_.child("TVantuBarcode");
    pugi::xml_node page = root.child("TPage");
    pugi::xml_node unit = page.child("TUnit");
    if (!unit)
        return false;
    WriteRoot(root);
    WritePage(page, fields);
    WriteUnit(unit, fields);
    return true;
}

pugi::xml_node LabelDocument::root() const
{
    return doc_.document_element();
}

pugi::xml_node LabelDocument::page() const
{
    // By position, not by name: the first child of the root, whatever it is called.
    return root().first_child();
}

pugi::xml_node LabelDocument::unit() const
{
    return page().first_child();
}

std::vector<pugi::xml_node> LabelDocument::setNodes() const
{
    std::vector<pugi::xml_node> result;
    for (pugi::xml_node child : unit().children()) {
        // Only element children are returned, whatever their names; other node types under TUnit
        // are skipped.
        if (child.type() == pugi::node_element)
            result.push_back(child);
    }
    return result;
}

pugi::xml_node LabelDocument::setNode(const QString& name) const
{
    return unit().child(Utf8(name).constData());
}

QString LabelDocument::DrawSetNodeName(NameNumberSource& numbers) const
{
    const pugi::xml_node container = unit();
    return DrawFreeName(
        kSetNodePrefix.toString(),
        [container](const QString& name) { return bool(container.child(Utf8(name).constData())); },
        numbers);
}

pugi::xml_node LabelDocument::AppendSet(const QString& name)
{
    pugi::xml_node container = unit();
    if (!container)
        throw std::runtime_error("The document has no label grid to hold a set");
    // The name is not checked for freedom. With two equal names setNode() finds only the first, so
    // callers draw one with DrawSetNodeName.
    pugi::xml_node set = container.append_child(Utf8(name).constData());
    SetAttribute(set, "Title", kNewSetTitle.toString());
    SetAttribute(set, "Count", kNewSetCount.toString());
    AdjustSetCount(+1);
    return set;
}

void LabelDocument::RemoveSet(pugi::xml_node set)
{
    // A null node, or one that is not a direct child of TUnit, is ignored and SetCount is left
    // untouched.
    if (!set || set.parent() != unit())
        return;
    unit().remove_child(set);
    AdjustSetCount(-1);
}

void LabelDocument::AdjustSetCount(int delta)
{
    pugi::xml_node container = unit();
    // A missing SetCount counts as 0, so the first added set on such a document writes 1.
    SetAttribute(container, "SetCount", IntAttribute(container, "SetCount", 0) + delta);
}

QByteArray LabelDocument::ToXml() const
{
    ByteArrayWriter writer;
    doc_.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return writer.data;
}

void LabelDocument::SaveToFile(const QString& path) const
{
    // Unbuffered: QSaveFile notices a write that fails (a full disk) only while writing, not
    // when a buffer is flushed at commit, and would then rename a cut-off file over the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw std::runtime_error(QStringLiteral("Cannot create file \"%1\". %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    }
    // The whole document is serialized before the one write. On any failure the target file is not
    // replaced, because cancelWriting discards the temporary file.
    const QByteArray text = ToXml();
    if (file.write(text) != text.size()) {
        // Taken before cancelWriting so that the message describes the failed write.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw std::runtime_error(
            QStringLiteral("Cannot write file \"%1\". %2").arg(path, reason).toStdString());
    }
    // commit renames the temporary file over the target only when every write succeeded.
    if (!file.commit()) {
        throw std::runtime_error(QStringLiteral("Cannot write file \"%1\". %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    }
}

bool LabelDocument::LoadXml(const QByteArray& data, QString* error)
{
    // Reset first so that a load never mixes old and new content.
    doc_.reset();
    const pugi::xml_parse_result result =
        doc_.load_buffer(data.constData(), static_cast<size_t>(data.size()),
                         pugi::parse_default | pugi::parse_declaration, pugi::encoding_auto);
    if (result)
        return true;
    // A failed parse can leave a partial tree behind; resetting leaves the document empty, so
    // isEmpty() is true.
    doc_.reset();
    if (error)
        *error = ParseErrorText(result);
    return false;
}

bool LabelDocument::LoadFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Emptied here too, so a file that cannot be opened leaves the same empty state as a parse
        // failure.
        doc_.reset();
        if (error)
            *error = QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    // The whole file is read into memory before parsing.
    return LoadXml(file.readAll(), error);
}

} // namespace vantu::document
