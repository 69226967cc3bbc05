/*
 * Holds the in-memory label model: sets of elements, factories for new elements,
 * millimetre-to-pixel conversions and comparisons that tell whether two models differ. LabelSets
 * wraps a vector of sets with a name index and the table of numbers drawn after the set prefix.
 * Insert, erase, clear and assignment mark the index stale for a full rebuild, push_back extends
 * it in place, and Touch records positions whose names may have changed so Refresh can patch
 * single entries. IndexOf and DrawnNumbers call Refresh first, so the index is brought up to date
 * only when read.
 */
#include "document/LabelModel.h"

#include "document/ElementNodes.h"

#include <algorithm>
#include <cmath>

namespace vantu::document {

int MMToPixels_H(int mm, int zoom, const DocumentScale& scale)
{
    // Millimetres times the document's pixels per millimetre are truncated to whole pixels before
    // the zoom multiplies them: 51 mm at 3.78 px/mm is 192.78, truncated to 192, and at zoom 2
    // that is 384.
    return int(std::trunc(double(mm) * scale.pixelsPerMM_H)) * zoom;
}

int MMToPixels_W(int mm, int zoom, const DocumentScale& scale)
{
    return int(std::trunc(double(mm) * scale.pixelsPerMM_W)) * zoom;
}

void KeptTexts::Keep(const char* attribute, const QString& raw, const QString& canonical)
{
    // A text that already equals its canonical form is not kept, and an earlier entry for the
    // attribute is left as it was.
    if (raw == canonical)
        return;
    // One entry per attribute: a later Keep replaces the raw and canonical texts of the earlier
    // one.
    for (Kept& k : kept_) {
        if (k.attribute == attribute) {
            k.raw = raw;
            k.canonical = canonical;
            return;
        }
    }
    kept_.push_back({attribute, raw, canonical});
}

QString KeptTexts::Text(const char* attribute, const QString& canonical) const
{
    for (const Kept& k : kept_) {
        // The kept raw text is returned only while the value still has the canonical form it was
        // kept with; after the value changes, the new canonical text is used.
        if (k.attribute == attribute)
            return k.canonical == canonical ? k.raw : canonical;
    }
    return canonical;
}

void LabelElement::SetGeometry(const QRect& r)
{
    // QRect's width and height are taken directly; right() and bottom() lie one pixel short of
    // left + width and top + height.
    left = r.left();
    top = r.top();
    width = r.width();
    height = r.height();
}

int LabelSet::IndexOf(const QString& elementName) const
{
    // Linear search; with two elements of the same name, the first one is found.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].name == elementName)
            return int(i);
    }
    return -1;
}

LabelElement* LabelSet::Find(const QString& elementName)
{
    const int i = IndexOf(elementName);
    return i < 0 ? nullptr : &elements[std::size_t(i)];
}

const LabelElement* LabelSet::Find(const QString& elementName) const
{
    const int i = IndexOf(elementName);
    return i < 0 ? nullptr : &elements[std::size_t(i)];
}

LabelSets& LabelSets::operator=(const LabelSets& other)
{
    if (this != &other) {
        // The index is not copied; marking it stale makes the next query rebuild it from the
        // copied sets.
        sets_ = other.sets_;
        Stale();
    }
    return *this;
}

LabelSets& LabelSets::operator=(LabelSets&& other) noexcept
{
    if (this != &other) {
        sets_ = std::move(other.sets_);
        Stale();
        // The moved-from vector is valid but unspecified, so its index is marked stale too.
        other.Stale();
    }
    return *this;
}

LabelSets& LabelSets::operator=(std::vector<LabelSet> sets)
{
    sets_ = std::move(sets);
    Stale();
    return *this;
}

void LabelSets::push_back(LabelSet set)
{
    sets_.push_back(std::move(set));
    // Appending shifts no existing position, so an up-to-date index takes the new set directly; a
    // stale one waits for the next rebuild.
    if (!stale_)
        Add(sets_.size() - 1);
}

LabelSets::iterator LabelSets::insert(const_iterator at, LabelSet set)
{
    // Insertion and erasure shift later positions, so the whole index is rebuilt on the next
    // query.
    Stale();
    return sets_.insert(at, std::move(set));
}

LabelSets::iterator LabelSets::erase(const_iterator at)
{
    Stale();
    return sets_.erase(at);
}

LabelSets::iterator LabelSets::erase(const_iterator first, const_iterator last)
{
    Stale();
    return sets_.erase(first, last);
}

void LabelSets::clear()
{
    sets_.clear();
    Stale();
}

int LabelSets::IndexOf(const QString& nodeName) const
{
    Refresh();
    const auto it = byName_.find(nodeName);
    return it == byName_.end() ? -1 : it->second;
}

const TakenNumbers& LabelSets::DrawnNumbers() const
{
    Refresh();
    return numbers_;
}

void LabelSets::Touch(std::size_t i)
{
    if (stale_)
        return;
    // Touched positions are recorded only while the index is current. With 10 sets, the 27th touch
    // (27 > 10 + 16) gives up and marks a full rebuild.
    touched_.push_back(i);
    // A pass over every set for writing is cheaper to follow with one rebuild.
    if (touched_.size() > sets_.size() + 16)
        Stale();
}

void LabelSets::Stale() const
{
    stale_ = true;
    touched_.clear();
}

void LabelSets::Add(std::size_t i) const
{
    const QString& name = sets_[i].nodeName;
    // indexedAs_ records the name each position was indexed under, which is how Refresh spots a
    // renamed set.
    indexedAs_.resize(sets_.size());
    indexedAs_[i] = name;
    const auto [it, added] = byName_.try_emplace(name, int(i));
    // On a duplicate name the lower position keeps the entry and duplicates_ is set; only the
    // first holder of a name adds its number to the table.
    if (!added) {
        duplicates_ = true;
        it->second = std::min(it->second, int(i));
    } else {
        numbers_.Add(DrawnNumber(kSetNodePrefix, name));
    }
}

void LabelSets::Rebuild() const
{
    // Everything derived from the names is cleared, then rebuilt position by position, so the
    // first of two equal names wins.
    byName_.clear();
    byName_.reserve(sets_.size());
    indexedAs_.assign(sets_.size(), QString());
    duplicates_ = false;
    numbers_.Clear();
    for (std::size_t i = 0; i < sets_.size(); ++i)
        Add(i);
    touched_.clear();
    stale_ = false;
}

void LabelSets::Refresh() const
{
    if (stale_) {
        Rebuild();
        return;
    }
    for (const std::size_t i : touched_) {
        // Positions whose name is unchanged need nothing, and positions past the end are skipped.
        if (i >= sets_.size() || indexedAs_[i] == sets_[i].nodeName)
            continue;
        // A renamed set: with names given twice the first holder of the old name is not
        // known without a pass, so the index is made again.
        const auto old = byName_.find(indexedAs_[i]);
        if (duplicates_ || old == byName_.end() || old->second != int(i)) {
            Rebuild();
            return;
        }
        // The old name's number and entry are dropped, and the set is indexed again under its new
        // name.
        numbers_.Remove(DrawnNumber(kSetNodePrefix, old->first));
        byName_.erase(old);
        Add(i);
    }
    touched_.clear();
}

int LabelModel::IndexOfSet(const QString& nodeName) const
{
    return sets.IndexOf(nodeName);
}

QString LabelModel::DrawSetNodeName(NameNumberSource& numbers) const
{
    // Numbers are checked against the index's table, names above the range against the index.
    return DrawFreeName(
        kSetNodePrefix.toString(), sets.DrawnNumbers(), int(sets.size()),
        [this](const QString& name) { return IndexOfSet(name) >= 0; }, numbers);
}

int LabelModel::AppendSet()
{
    LabelSet set;
    // Drawn before the push, against the sets already present.
    set.nodeName = DrawSetNodeName();
    set.title = kNewSetTitle.toString();
    set.count = kNewSetCount.toString();
    sets.push_back(std::move(set));
    return int(sets.size()) - 1;
}

LabelElement NewBarcodeElement(const QString& name, int zoom)
{
    LabelElement e;
    e.kind = ElementKind::Barcode;
    e.name = name;
    e.symbology = 2; // EAN-13
    e.value = QStringLiteral("9771210107001");
    e.showText = true;
    // The caption is made at 12 points on the surface, whatever the zoom shows.
    e.font.font = QFont(QStringLiteral("Vantu"));
    // Integer division, floored at 1 point: zoom 1 gives 24 points, zoom 2 gives 12, zoom 4 gives
    // 6, and zoom 0 or below counts as 1.
    e.font.font.setPointSize(std::max(12 * 2 / std::max(zoom, 1), 1));
    e.font.charset = kDefaultCharset;
    e.font.color = clBlack;
    e.linesColor = clBlack;
    return e;
}

LabelElement NewTextElement(const QString& name, int zoom)
{
    (void)zoom; // 12 points times the zoom on the surface: 24 stored points at every zoom
    LabelElement e;
    e.kind = ElementKind::Text;
    e.name = name;
    e.font.font = QFont(QStringLiteral("Vantu"));
    e.font.font.setPointSize(24);
    e.font.charset = kDefaultCharset;
    e.font.color = clBlack;
    e.text = QStringLiteral("متن");
    e.hAlignment = 2; // centre
    e.vAlignment = 2; // middle
    e.backColor = clWhite;
    e.borderColor = clBlack;
    return e;
}

LabelElement NewPictureElement(const QString& name, const QString& src)
{
    LabelElement e;
    e.kind = ElementKind::Picture;
    e.name = name;
    e.src = src;
    return e;
}

QString DrawElementName(ElementKind kind, const LabelSet& set, NameNumberSource& numbers)
{
    // A name is taken when any element of the set carries it, whatever that element's kind.
    return DrawElementName(
        kind, [&set](const QString& name) { return set.IndexOf(name) >= 0; }, numbers);
}

int WholeMM(const QString& text, int emptyValue)
{
    bool ok = false;
    // Surrounding whitespace is allowed and fractions truncate toward zero: " 50.9 " gives 50 and
    // "-3.7" gives -3. Text that does not convert, infinities, NaN and magnitudes above a million
    // give emptyValue.
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > 1e6)
        return emptyValue;
    return int(std::trunc(d));
}

QSize SurfaceSize(const PageSettings& sheet, int zoom, const DocumentScale& scale)
{
    // Empty or unreadable label sizes count as 1 mm.
    const int w = WholeMM(sheet.boxWidth, 1);
    const int h = WholeMM(sheet.boxHeight, 1);
    // Two pixels are taken off each dimension, and the result is floored at 0.
    return QSize(std::max(MMToPixels_H(w, zoom, scale) - 2, 0),
                 std::max(MMToPixels_W(h, zoom, scale) - 2, 0));
}

bool SamePage(const PageSettings& a, const PageSettings& b)
{
    // Zoom is a view setting, so b is compared as if it had a's zoom. Every other field must match
    // exactly as typed, so "5" and "5.0" differ.
    PageSettings atZoom = b;
    atZoom.zoom = a.zoom;
    return a == atZoom;
}

bool SameDocument(const LabelModel& a, const LabelModel& b)
{
    return SamePage(a.sheet, b.sheet) && a.sets == b.sets;
}

} // namespace vantu::document
