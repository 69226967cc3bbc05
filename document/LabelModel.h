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
#include <unordered_map>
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

// The sets of a document in their order, found by node name through a hash index: opening,
// importing and the thumbnails look sets up once per set, which a search through the list would
// make quadratic. The index follows every change made through the list: appends are indexed at
// once, a set reached for writing (operator[], front, back) is indexed again at the next lookup,
// and anything else that may move sets (insert, erase, assignment, writable iterators) has the
// index rebuilt at the next lookup.
class LabelSets {
public:
    using value_type = LabelSet;
    using size_type = std::size_t;
    using iterator = std::vector<LabelSet>::iterator;
    using const_iterator = std::vector<LabelSet>::const_iterator;

    LabelSets() = default;
    LabelSets(std::vector<LabelSet> sets) : sets_(std::move(sets)) {}
    LabelSets(const LabelSets& other) : sets_(other.sets_) {}
    LabelSets(LabelSets&& other) noexcept : sets_(std::move(other.sets_)) { other.Stale(); }
    LabelSets& operator=(const LabelSets& other);
    LabelSets& operator=(LabelSets&& other) noexcept;
    LabelSets& operator=(std::vector<LabelSet> sets);

    operator const std::vector<LabelSet>&() const { return sets_; }
    const std::vector<LabelSet>& list() const { return sets_; }

    std::size_t size() const { return sets_.size(); }
    bool empty() const { return sets_.empty(); }
    const LabelSet& operator[](std::size_t i) const { return sets_[i]; }
    LabelSet& operator[](std::size_t i)
    {
        Touch(i);
        return sets_[i];
    }
    const LabelSet& front() const { return sets_.front(); }
    LabelSet& front()
    {
        Touch(0);
        return sets_.front();
    }
    const LabelSet& back() const { return sets_.back(); }
    LabelSet& back()
    {
        Touch(sets_.size() - 1);
        return sets_.back();
    }
    const_iterator begin() const { return sets_.begin(); }
    const_iterator end() const { return sets_.end(); }
    const_iterator cbegin() const { return sets_.cbegin(); }
    const_iterator cend() const { return sets_.cend(); }
    iterator begin()
    {
        Stale();
        return sets_.begin();
    }
    iterator end()
    {
        Stale();
        return sets_.end();
    }

    void reserve(std::size_t n) { sets_.reserve(n); }
    void push_back(LabelSet set);
    iterator insert(const_iterator at, LabelSet set);
    iterator erase(const_iterator at);
    iterator erase(const_iterator first, const_iterator last);
    void clear();

    // The position of the first set of that node name, -1 when there is none.
    int IndexOf(const QString& nodeName) const;
    // The numbers of the drawing range that node names "TSet" + number hold.
    const TakenNumbers& DrawnNumbers() const;

    bool operator==(const LabelSets& other) const { return sets_ == other.sets_; }

private:
    void Touch(std::size_t i);
    void Stale() const;
    void Refresh() const;
    void Rebuild() const;
    void Add(std::size_t i) const;

    std::vector<LabelSet> sets_;
    // Node name -> first position; `indexedAs_[i]` is the name set i was indexed under.
    mutable std::unordered_map<QString, int> byName_;
    mutable std::vector<QString> indexedAs_;
    // Sets handed out for writing since the last lookup.
    mutable std::vector<std::size_t> touched_;
    mutable bool stale_ = true;
    mutable bool duplicates_ = false;
    mutable TakenNumbers numbers_;
};

struct LabelModel {
    PageSettings sheet;
    LabelSets sets;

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
