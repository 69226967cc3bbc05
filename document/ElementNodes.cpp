/*
 * Reads the attributes of barcode, text and picture element nodes into plain data structs and
 * lists the element nodes of a set. Each reader takes the name, position and size through
 * ReadFrame, with the size defaulting to a fraction of the design surface, then reads its own
 * attributes with their defaults. Positions, sizes and font sizes beyond fixed limits raise
 * ConversionError, so a damaged file is refused before any widget is built from it.
 */
#include "document/ElementNodes.h"

#include "document/TextValues.h"

namespace vantu::document {
namespace {

// Far beyond any label, small enough that no widget or font size overflows. A file that
// stores more is damaged, and saying so beats drawing a surface the size of a city.
constexpr int kMaxPixels = 100000;
constexpr int kMaxFontPoints = 2000;

int Pixels(pugi::xml_node node, const char* name, int fallback)
{
    const int value = IntAttribute(node, name, fallback);
    // Both bounds are inclusive: -100000 and 100000 pass, 100001 raises ConversionError naming the
    // attribute.
    if (value < -kMaxPixels || value > kMaxPixels)
        throw ConversionError(
            QStringLiteral("'%1' is out of range for %2").arg(value).arg(QLatin1String(name)));
    return value;
}

LabelFont Font(pugi::xml_node node)
{
    LabelFont font = StringToFont(Attribute(node, "Font"));
    // Only the upper bound is checked, against the point size that StringToFont produced.
    if (font.pointSize() > kMaxFontPoints)
        throw ConversionError(
            QStringLiteral("'%1' is out of range for Font").arg(Attribute(node, "Font")));
    return font;
}

// Alignments outside the three known values are read as the default rather than refused:
// they convert, and the old program drew them as one of the three as well.
int Alignment(pugi::xml_node node, const char* name, int fallback)
{
    const int value = IntAttribute(node, name, fallback);
    // HAlignment="5" or "-1" gives the fallback, while "0" to "2" are kept.
    return value >= 0 && value <= 2 ? value : fallback;
}

template <typename Data> void ReadFrame(pugi::xml_node node, QSize surface, int divisor, Data& d)
{
    d.name = Attribute(node, "Name");
    d.left = Pixels(node, "Left", kDefaultElementLeft);
    d.top = Pixels(node, "Top", kDefaultElementTop);
    // A missing Width or Height becomes the surface size divided by the divisor: on a 600 by 400
    // surface a barcode (divisor 2) is 300 by 200 and a text (divisor 3) 200 by 133.
    d.width = Pixels(node, "Width", surface.width() / divisor);
    d.height = Pixels(node, "Height", surface.height() / divisor);
}

} // namespace

BarcodeNodeData ReadBarcodeNodeData(pugi::xml_node node, QSize surface)
{
    BarcodeNodeData d;
    ReadFrame(node, surface, 2, d);
    d.angle = IntAttribute(node, "Angle", kDefaultElementAngle);
    d.font = Font(node);
    d.symbology = IntAttribute(node, "BarcodeSymbology", kDefaultSymbology);
    d.barcode = Attribute(node, "Barcode", kDefaultBarcodeValue.toString());
    d.showText = BoolAttribute(node, "ShowText", true);
    d.gs1 = BoolAttribute(node, "GS1", false);
    d.enabled = BoolAttribute(node, "Enabled", true);
    return d;
}

TextNodeData ReadTextNodeData(pugi::xml_node node, QSize surface)
{
    TextNodeData d;
    ReadFrame(node, surface, 3, d);
    d.angle = IntAttribute(node, "Angle", kDefaultElementAngle);
    d.font = Font(node);
    d.text = Attribute(node, "Text", kDefaultText.toString());
    d.hAlignment = Alignment(node, "HAlignment", kDefaultHAlignment);
    d.vAlignment = Alignment(node, "VAlignment", kDefaultVAlignment);
    d.transparent = BoolAttribute(node, "Transparent", false);
    d.border = BoolAttribute(node, "Border", false);
    // An unknown colour name or a BackColor that is no integer raises ConversionError through
    // StringToColor.
    d.backColor = StringToColor(Attribute(node, "BackColor", kDefaultBackColor.toString()));
    d.enabled = BoolAttribute(node, "Enabled", true);
    return d;
}

PictureNodeData ReadPictureNodeData(pugi::xml_node node, QSize surface)
{
    PictureNodeData d;
    ReadFrame(node, surface, 2, d);
    d.enabled = BoolAttribute(node, "Enabled", true);
    d.src = Attribute(node, "Src");
    return d;
}

bool IsElementNodeName(QStringView name, ElementKind kind)
{
    // The name must first map to the requested kind under the opening-file rule, then start with a
    // letter or '_' and hold only letters, digits, '_', '-' and '.'.
    if (ElementKindOfNode(name, NodeNameRule::OpeningFile) != kind)
        return false;
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == u'_'))
        return false;
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.'))
            return false;
    }
    return true;
}

std::vector<ElementNodeRef> ElementNodesOf(pugi::xml_node set, NodeNameRule rule)
{
    std::vector<ElementNodeRef> result;
    // Only direct element children are examined; text and names that map to no kind are skipped,
    // and document order is kept.
    for (pugi::xml_node child : set.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const ElementKind kind = ElementKindOfNode(NodeName(child), rule);
        if (kind != ElementKind::None)
            result.push_back({kind, child});
    }
    return result;
}

} // namespace vantu::document
