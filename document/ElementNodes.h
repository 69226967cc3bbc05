#pragma once
// Reading element nodes into element values, with the defaults that stand in for missing
// attributes. Writing goes the other way with AppendBarcodeNode and its siblings
// (LabelDocument.h). Conversions that fail raise ConversionError naming the text.
#include "document/LabelDocument.h"

#include <QSize>

namespace vantu::document {

// Missing attributes of an element node.
inline constexpr int kDefaultElementLeft = 5;
inline constexpr int kDefaultElementTop = 5;
inline constexpr int kDefaultElementAngle = 0;
inline constexpr int kDefaultSymbology = 4; // Code 39
inline constexpr QStringView kDefaultBarcodeValue = u"9771210107001";
inline constexpr QStringView kDefaultText = u"متن";
inline constexpr int kDefaultHAlignment = 1; // right
inline constexpr int kDefaultVAlignment = 1; // bottom
inline constexpr QStringView kDefaultBackColor = u"clWindow";

// Barcodes and pictures without a size take half the surface, texts a third of it (whole
// pixels, truncated). `surface` is the design surface's size as it stands.
BarcodeNodeData ReadBarcodeNodeData(pugi::xml_node node, QSize surface);
TextNodeData ReadTextNodeData(pugi::xml_node node, QSize surface);
PictureNodeData ReadPictureNodeData(pugi::xml_node node, QSize surface);

// Element names become node names when a set is written, and the node name tells the kind
// when it is read again. A name no XML element can carry (blank, starting with a digit,
// holding spaces or markup), or one whose prefix names another kind or none, would make the
// written file unreadable or the element vanish from it; elements read with such a name draw
// a new one.
bool IsElementNodeName(QStringView name, ElementKind kind);

// The element nodes of a set that a rule accepts, in stacking order (bottom-most first),
// with their kinds; other nodes are left out.
struct ElementNodeRef {
    ElementKind kind;
    pugi::xml_node node;
};
std::vector<ElementNodeRef> ElementNodesOf(pugi::xml_node set, NodeNameRule rule);

} // namespace vantu::document
