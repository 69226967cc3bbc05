#include "document/ModelFile.h"

#include "barcode/vnBarcodeComp.h"
#include "document/ElementNodes.h"
#include "document/ProgramInfo.h"
#include "document/TextValues.h"

#include <QFileInfo>

#include <cstring>

namespace vantu::document {
namespace {

// What the engine makes of a stored value: the completed value where the symbology
// completes one.
QString EngineValue(int symbology, const QString& value)
{
    if (symbology < 0 || symbology >= barcode::kSymbologyCount)
        return value;
    return barcode::CompleteBarcodeValue(static_cast<barcode::TvnBarcodeSymbology>(symbology),
                                         value);
}

// What every kind of element node holds: name, frame and lock.
template <typename Data> void FrameFromNode(const Data& d, LabelElement& e)
{
    e.name = d.name;
    e.SetGeometry(QRect(d.left, d.top, d.width, d.height));
    e.locked = !d.enabled;
}

template <typename Data> Data FrameForNode(const LabelElement& e)
{
    Data d;
    d.name = e.name;
    d.top = e.top;
    d.left = e.left;
    d.width = e.width;
    d.height = e.height;
    d.enabled = !e.locked;
    return d;
}

} // namespace

LabelElement ReadElement(ElementKind kind, pugi::xml_node node, QSize surface)
{
    LabelElement e;
    e.kind = kind;
    switch (kind) {
    case ElementKind::Barcode: {
        const BarcodeNodeData d = ReadBarcodeNodeData(node, surface);
        FrameFromNode(d, e);
        e.angle = d.angle;
        e.font = d.font;
        e.symbology = d.symbology;
        e.value = EngineValue(d.symbology, d.barcode);
        e.showText = d.showText;
        e.gs1 = d.gs1;
        e.linesColor = d.font.color;
        break;
    }
    case ElementKind::Text: {
        const TextNodeData d = ReadTextNodeData(node, surface);
        FrameFromNode(d, e);
        e.angle = d.angle;
        e.font = d.font;
        e.text = d.text;
        e.border = d.border;
        e.transparent = d.transparent;
        e.hAlignment = d.hAlignment;
        e.vAlignment = d.vAlignment;
        e.backColor = d.backColor;
        e.borderColor = clBlack;
        break;
    }
    case ElementKind::Picture: {
        const PictureNodeData d = ReadPictureNodeData(node, surface);
        FrameFromNode(d, e);
        e.src = d.src;
        break;
    }
    case ElementKind::None:
        return e;
    }
    // Each attribute's text beside the text its value would be written as. The value keeps
    // the engine's completion, and the name is the node's name: both are written as they are.
    // One scratch tree for every element read: opening a document writes each of its elements
    // once more here.
    static thread_local pugi::xml_document scratch;
    scratch.remove_children();
    const pugi::xml_node written = AppendElementNode(scratch.append_child("Set"), e);
    for (pugi::xml_attribute a : node.attributes()) {
        const char* name = a.name();
        if (std::string_view(name) == "Barcode" || std::string_view(name) == "Name")
            continue;
        // An attribute given twice is read from its first occurrence; so is its text kept.
        if (node.attribute(name) != a)
            continue;
        const pugi::xml_attribute canonical = written.attribute(name);
        // Texts equal byte for byte are the same text: nothing to keep.
        if (canonical && std::strcmp(a.value(), canonical.value()) != 0)
            e.kept.Keep(name, QString::fromUtf8(a.value()), QString::fromUtf8(canonical.value()));
    }
    return e;
}

pugi::xml_node AppendElementNode(pugi::xml_node set, const LabelElement& e)
{
    pugi::xml_node node;
    switch (e.kind) {
    case ElementKind::Barcode: {
        auto d = FrameForNode<BarcodeNodeData>(e);
        d.angle = e.angle;
        d.font = e.font;
        d.barcode = e.value;
        d.showText = e.showText;
        d.symbology = e.symbology;
        d.gs1 = e.gs1;
        node = AppendBarcodeNode(set, d);
        break;
    }
    case ElementKind::Text: {
        auto d = FrameForNode<TextNodeData>(e);
        d.angle = e.angle;
        d.font = e.font;
        d.text = e.text;
        d.border = e.border;
        d.transparent = e.transparent;
        d.hAlignment = e.hAlignment;
        d.vAlignment = e.vAlignment;
        d.backColor = e.backColor;
        node = AppendTextNode(set, d);
        break;
    }
    case ElementKind::Picture: {
        auto d = FrameForNode<PictureNodeData>(e);
        d.src = e.src;
        node = AppendPictureNode(set, d);
        break;
    }
    case ElementKind::None:
        return {};
    }
    for (pugi::xml_attribute a : node.attributes()) {
        const QString canonical = QString::fromUtf8(a.value());
        const QString text = e.kept.Text(a.name(), canonical);
        if (text != canonical)
            a.set_value(text.toUtf8().constData());
    }
    return node;
}

namespace {

// The walk through a document file, collected into the model.
class ModelSink final : public DocumentFileSink {
public:
    ModelSink(ModelReading& r, const DocumentScale& scale) : r_(r), scale_(scale) {}

    void ReadPage(const FilePage& p) override
    {
        r_.fileZoom = p.zoom;
        PageSettings& sheet = r_.model.sheet;
        sheet.type = p.type;
        sheet.height = p.height;
        sheet.width = p.width;
        sheet.leftMargin = p.leftMargin;
        sheet.rightMargin = p.rightMargin;
        sheet.topMargin = p.topMargin;
        sheet.bottomMargin = p.bottomMargin;
    }

    void ReadUnit(const FileUnit& u) override
    {
        PageSettings& sheet = r_.model.sheet;
        sheet.col = u.col;
        sheet.row = u.row;
        sheet.top = u.top;
        sheet.left = u.left;
        sheet.boxWidth = u.boxWidth;
        sheet.boxHeight = u.boxHeight;
        sheet.printBorder = u.printBorder;
        // Missing sizes are those of the surface at zoom 2 with the document's label box.
        surface_ = SurfaceSize(sheet, 2, scale_);
    }

    void BeginSets() override {}
    void BeginSet() override { r_.model.AppendSet(); }

    void SetTitleAndCount(const QString& title, const QString& count) override
    {
        r_.model.sets.back().title = title;
        r_.model.sets.back().count = count;
    }

    void ReadElement(ElementKind kind, pugi::xml_node node) override
    {
        LabelSet& set = r_.model.sets.back();
        LabelElement element = document::ReadElement(kind, node, surface_);
        // A name that no XML element can carry, that would read back as another kind, or that
        // another element of the set has, is drawn anew.
        if (!IsElementNodeName(element.name, kind) || set.IndexOf(element.name) >= 0)
            element.name = DrawElementName(kind, set);
        // A picture whose file is gone keeps its path: it shows its placeholder, the user
        // learns which file was meant, and the next save loses nothing.
        set.elements.push_back(std::move(element));
    }

    void EndSet() override {}

private:
    ModelReading& r_;
    DocumentScale scale_;
    QSize surface_;
};

} // namespace

ModelReading ReadModel(const pugi::xml_document& parsed, const PageSettings& start,
                       const DocumentScale& scale)
{
    ModelReading r;
    r.model.sheet = start;
    ModelSink sink(r, scale);
    try {
        r.refusal = ReadDocumentTree(parsed, sink);
    } catch (const std::exception& e) {
        r.error = QString::fromUtf8(e.what());
        // The set being read when the error came keeps nothing of its elements.
        if (!r.model.sets.empty())
            r.model.sets.back().elements.clear();
    }
    return r;
}

ModelReading ReadModelData(const QByteArray& data, const PageSettings& start,
                           const DocumentScale& scale)
{
    pugi::xml_document parsed;
    try {
        ParseDocumentData(data, parsed);
    } catch (const std::exception& e) {
        ModelReading r;
        r.model.sheet = start;
        r.error = QString::fromUtf8(e.what());
        return r;
    }
    return ReadModel(parsed, start, scale);
}

ModelReading ReadModelFile(const QString& path, const PageSettings& start,
                           const DocumentScale& scale)
{
    pugi::xml_document parsed;
    try {
        ParseDocumentFile(path, parsed);
    } catch (const std::exception& e) {
        ModelReading r;
        r.model.sheet = start;
        r.error = QString::fromUtf8(e.what());
        return r;
    }
    return ReadModel(parsed, start, scale);
}

void WriteModel(const LabelModel& model, int zoom, LabelDocument& into)
{
    PageSettings header = model.sheet;
    header.zoom = zoom;
    into.NewDocument(header);
    for (const LabelSet& set : model.sets) {
        pugi::xml_node node = into.AppendSet(set.nodeName);
        SetAttribute(node, "Title", set.title);
        SetAttribute(node, "Count", set.count);
        for (const LabelElement& e : set.elements)
            AppendElementNode(node, e);
    }
}

QByteArray ModelXml(const LabelModel& model, int zoom)
{
    LabelDocument doc;
    WriteModel(model, zoom, doc);
    return doc.ToXml();
}

void SaveModel(const LabelModel& model, int zoom, const QString& path)
{
    LabelDocument doc;
    WriteModel(model, zoom, doc);
    doc.SaveToFile(path);
}

} // namespace vantu::document
