#pragma once
// The label document: one XML tree holding the paper (TPage), the label grid (TUnit) and the
// label sets with their elements. Attribute order is part of the file, and pugixml keeps the
// order in which attributes are appended.
#include "document/ColorText.h"
#include "document/FontText.h"
#include "document/NameDrawing.h"

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>
#include <vector>

namespace vantu::document {

// The paper and label-grid settings (TPage and TUnit) as the inspector's items hold them:
// numbers as the user typed them, so that an empty field can be told apart. A default-constructed
// value holds the start values of a new main window (zoom 2, A4 210 × 297 mm, 5 mm margins, 2 × 2
// labels of 51 × 34 mm with 5 mm gaps, no printed frame).
struct PageSettings {
    int zoom = 2;
    int type = 0; // index in the paper-size list
    QString width = QStringLiteral("210");
    QString height = QStringLiteral("297");
    QString leftMargin = QStringLiteral("5");
    QString topMargin = QStringLiteral("5");
    QString rightMargin = QStringLiteral("5");
    QString bottomMargin = QStringLiteral("5");
    QString col = QStringLiteral("2");
    QString row = QStringLiteral("2");
    QString top = QStringLiteral("5");  // gap between two rows
    QString left = QStringLiteral("5"); // gap between two labels of a row
    QString boxWidth = QStringLiteral("51");
    QString boxHeight = QStringLiteral("34");
    bool printBorder = false;

    bool operator==(const PageSettings&) const = default;
};
// The earlier name of PageSettings.
using PageFieldTexts = PageSettings;

// What an empty margin, gap, count or label-size field stands for.
inline constexpr QStringView kEmptyMargin = u"5";
inline constexpr QStringView kEmptyGap = u"5";
inline constexpr QStringView kEmptyCount = u"2";
inline constexpr QStringView kEmptyBoxSize = u"1";

// Title and print count of a newly added set.
inline constexpr QStringView kNewSetTitle = u"بدون عنوان";
inline constexpr QStringView kNewSetCount = u"1";
inline constexpr QStringView kSetNodePrefix = u"TSet";

enum class ElementKind { None, Barcode, Text, Picture };

// "BarCode", "Label" or "Image".
QString ElementPrefix(ElementKind kind);

// Opening a file also accepts the old prefixes "TBarcode", "TLabel" and "TImage"; loading a
// set onto the surface accepts only the current ones.
enum class NodeNameRule { OpeningFile, LoadingSet };
ElementKind ElementKindOfNode(QStringView nodeName, NodeNameRule rule);

// Element values as they go into a set node (positions and sizes in zoom-2 pixels).
struct BarcodeNodeData {
    QString name;
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    int angle = 0;
    LabelFont font;
    QString barcode;
    bool showText = true;
    int symbology = 2;
    // "GS1" = "1": QR Code and Data Matrix as GS1 symbols; written only when on, so a
    // document without it reads and writes as before.
    bool gs1 = false;
    bool enabled = true; // false for a locked element
};

struct TextNodeData {
    QString name;
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    int angle = 0;
    LabelFont font;
    QString text;
    bool border = false;
    bool transparent = false;
    int hAlignment = 0; // 0 left, 1 right, 2 centre
    int vAlignment = 0; // 0 top, 1 bottom, 2 middle
    ColorValue backColor = clWindow;
    bool enabled = true;
};

struct PictureNodeData {
    QString name;
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    QString src;
    bool enabled = true;
};

// prefix + a number that `isTaken` does not know; the generator is seeded again first.
QString DrawElementName(ElementKind kind, const NameTaken& isTaken,
                        NameNumberSource& numbers = DefaultNameNumbers());
// As above, free among the element nodes of a set node.
QString DrawElementName(ElementKind kind, pugi::xml_node set,
                        NameNumberSource& numbers = DefaultNameNumbers());

// Append one element node to a set node, named after the element, attributes in file order.
pugi::xml_node AppendBarcodeNode(pugi::xml_node set, const BarcodeNodeData& data);
pugi::xml_node AppendTextNode(pugi::xml_node set, const TextNodeData& data);
pugi::xml_node AppendPictureNode(pugi::xml_node set, const PictureNodeData& data);

// Attribute access in Qt strings (UTF-8 inside the tree).
QString NodeName(pugi::xml_node node);
bool HasAttribute(pugi::xml_node node, const char* name);
// The attribute's text, or `fallback` when the node has no such attribute.
QString Attribute(pugi::xml_node node, const char* name, const QString& fallback = {});
// As Attribute, converted; raise ConversionError for text that does not convert.
int IntAttribute(pugi::xml_node node, const char* name, int fallback);
bool BoolAttribute(pugi::xml_node node, const char* name, bool fallback);
// Sets an existing attribute in its place, or appends a new one.
void SetAttribute(pugi::xml_node node, const char* name, const QString& value);
void SetAttribute(pugi::xml_node node, const char* name, int value);

class LabelDocument {
public:
    LabelDocument();
    LabelDocument(const LabelDocument&) = delete;
    LabelDocument& operator=(const LabelDocument&) = delete;

    // Replaces the tree with a new document without label sets: the declaration, the root
    // with app, ver and guid, TPage and TUnit from `fields` (an empty margin, gap, count or
    // label-size field gives its empty value; empty paper sizes are written empty).
    void NewDocument(const PageSettings& fields);

    // Refreshes the root, TPage and TUnit attributes before saving: existing attributes keep
    // their place, SetCount is left alone. False when one of the three nodes is missing.
    bool RefreshHeader(const PageSettings& fields);

    pugi::xml_document& xml() { return doc_; }
    const pugi::xml_document& xml() const { return doc_; }
    bool isEmpty() const { return !doc_.document_element(); }

    // The document element (TVantuBarcode), its first child (TPage) and that one's first
    // child (TUnit, the container of the sets). Null nodes when absent.
    pugi::xml_node root() const;
    pugi::xml_node page() const;
    pugi::xml_node unit() const;

    // The children of TUnit in document order (the label sets of a document built here).
    std::vector<pugi::xml_node> setNodes() const;
    pugi::xml_node setNode(const QString& name) const;
    // "TSet" + a number no child of TUnit carries yet.
    QString DrawSetNodeName(NameNumberSource& numbers = DefaultNameNumbers()) const;
    // Appends an empty set (title "بدون عنوان", count 1) and counts it in SetCount.
    pugi::xml_node AppendSet(const QString& name);
    // Removes a set node and its elements and uncounts it.
    void RemoveSet(pugi::xml_node set);

    // The tree as indented UTF-8 XML with its declaration.
    QByteArray ToXml() const;
    // Writes ToXml() to a file; raises std::runtime_error with a readable message.
    void SaveToFile(const QString& path) const;

    // Parses XML into this document (whitespace between elements dropped). On failure the
    // document is empty and `error` tells why.
    bool LoadXml(const QByteArray& data, QString* error = nullptr);
    bool LoadFile(const QString& path, QString* error = nullptr);

private:
    void AdjustSetCount(int delta);

    pugi::xml_document doc_;
};

} // namespace vantu::document
