#pragma once
// The label model: a document as values. The sheet set-up keeps the texts its fields hold;
// the sets keep their order, title and print count; every element is a value with its stored
// geometry (zoom-2 pixels, whatever the designer shows), its font (point size stored at zoom 2
// as well), colours and character set as read. The designer's widgets, the thumbnails, the
// print job and the command line are views of it.
#include "document/LabelDocument.h"

#include <QRect>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace vantu::document {

// A document pixel is 1/96 inch at zoom 1, the scale of the files the program has always
// written on ordinary screens; the same file means the same millimetres on every machine.
struct DocumentScale {
    double pixelsPerMM_H = 96.0 / 25.4; // horizontal axis: left edges and widths
    double pixelsPerMM_W = 96.0 / 25.4; // vertical axis: top edges and heights
};

// trunc(mm × pixels per mm) × zoom, per axis.
int MMToPixels_H(int mm, int zoom, const DocumentScale& scale);
int MMToPixels_W(int mm, int zoom, const DocumentScale& scale);

// The attribute texts an element was read with, each beside the text its value writes as;
// an element nobody changed is written back exactly as it was read.
class KeptTexts {
public:
    void Keep(const char* attribute, const QString& raw, const QString& canonical);
    // `canonical` is how the current value writes; the text read is returned while it still
    // stands for that value.
    QString Text(const char* attribute, const QString& canonical) const;
    bool operator==(const KeptTexts&) const = default;

private:
    struct Kept {
        std::string attribute;
        QString raw;
        QString canonical;
        bool operator==(const Kept&) const = default;
    };
    std::vector<Kept> kept_;
};

struct LabelElement {
    ElementKind kind = ElementKind::None;
    QString name;
    // Stored pixels (zoom 2).
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int angle = 0; // 0, 90, 180 or 270
    // Barcode caption or text font; its point size is a stored (zoom 2) size.
    LabelFont font;
    bool locked = false;

    // Barcode.
    QString value; // as the engine holds it (completed where the symbology completes)
    bool showText = true;
    int symbology = 2;
    bool gs1 = false; // QR Code and Data Matrix only
    // The bars' colour; not part of the file, where the bars take the caption's colour.
    ColorValue linesColor = clBlack;

    // Text.
    QString text;
    bool border = false;
    bool transparent = false;
    int hAlignment = 0; // 0 left, 1 right, 2 centre
    int vAlignment = 0; // 0 top, 1 bottom, 2 middle
    ColorValue backColor = clWhite;
    // Not part of the file: the font button colours the border with the text.
    ColorValue borderColor = clBlack;

    // Picture: full path of the picture file.
    QString src;

    KeptTexts kept;

    QRect Geometry() const { return QRect(left, top, width, height); }
    void SetGeometry(const QRect& r);
    bool operator==(const LabelElement&) const = default;
};

struct LabelSet {
    QString nodeName; // "TSet" + a number, unique in the document
    QString title;
    QString count;                      // as typed; the print job reads it as a whole number
    std::vector<LabelElement> elements; // stacking order, bottom-most first

    int IndexOf(const QString& elementName) const;
    LabelElement* Find(const QString& elementName);
    const LabelElement* Find(const QString& elementName) const;
    bool operator==(const LabelSet&) const = default;
};

struct LabelModel {
    PageSettings sheet;
    std::vector<LabelSet> sets;

    int IndexOfSet(const QString& nodeName) const;
    // "TSet" + a number no set carries yet.
    QString DrawSetNodeName(NameNumberSource& numbers = DefaultNameNumbers()) const;
    // A new, empty set ("بدون عنوان", count 1) at the end; returns its index.
    int AppendSet();
};

// The same page and grid: every field but the zoom, which is the view's.
bool SamePage(const PageSettings& a, const PageSettings& b);
// The same document: the same page and grid and the same sets in the same order.
bool SameDocument(const LabelModel& a, const LabelModel& b);

// The new elements of the designer, at the zoom they are created at.
LabelElement NewBarcodeElement(const QString& name, int zoom);
LabelElement NewTextElement(const QString& name, int zoom);
LabelElement NewPictureElement(const QString& name, const QString& src);

// A free name for a new element of a set.
QString DrawElementName(ElementKind kind, const LabelSet& set,
                        NameNumberSource& numbers = DefaultNameNumbers());

// The design surface of a label at a zoom: its frame less the one-pixel border.
QSize SurfaceSize(const PageSettings& sheet, int zoom, const DocumentScale& scale);
// Whole millimetres of a page or grid field ("51.5" is 51); an empty or unreadable text gives
// `emptyValue`.
int WholeMM(const QString& text, int emptyValue);

} // namespace vantu::document
