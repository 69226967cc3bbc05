#include "document/LabelModel.h"

#include "document/ElementNodes.h"

#include <cmath>

namespace vantu::document {

int MMToPixels_H(int mm, int zoom, const DocumentScale& scale)
{
    return int(std::trunc(double(mm) * scale.pixelsPerMM_H)) * zoom;
}

int MMToPixels_W(int mm, int zoom, const DocumentScale& scale)
{
    return int(std::trunc(double(mm) * scale.pixelsPerMM_W)) * zoom;
}

void KeptTexts::Keep(const char* attribute, const QString& raw, const QString& canonical)
{
    if (raw == canonical)
        return;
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
        if (k.attribute == attribute)
            return k.canonical == canonical ? k.raw : canonical;
    }
    return canonical;
}

void LabelElement::SetGeometry(const QRect& r)
{
    left = r.left();
    top = r.top();
    width = r.width();
    height = r.height();
}

int LabelSet::IndexOf(const QString& elementName) const
{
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

int LabelModel::IndexOfSet(const QString& nodeName) const
{
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (sets[i].nodeName == nodeName)
            return int(i);
    }
    return -1;
}

QString LabelModel::DrawSetNodeName(NameNumberSource& numbers) const
{
    return DrawFreeName(
        kSetNodePrefix.toString(), [this](const QString& name) { return IndexOfSet(name) >= 0; },
        numbers);
}

int LabelModel::AppendSet()
{
    LabelSet set;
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
    return DrawElementName(
        kind, [&set](const QString& name) { return set.IndexOf(name) >= 0; }, numbers);
}

int WholeMM(const QString& text, int emptyValue)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > 1e6)
        return emptyValue;
    return int(std::trunc(d));
}

QSize SurfaceSize(const PageSettings& sheet, int zoom, const DocumentScale& scale)
{
    const int w = WholeMM(sheet.boxWidth, 1);
    const int h = WholeMM(sheet.boxHeight, 1);
    return QSize(std::max(MMToPixels_H(w, zoom, scale) - 2, 0),
                 std::max(MMToPixels_W(h, zoom, scale) - 2, 0));
}

bool SamePage(const PageSettings& a, const PageSettings& b)
{
    PageSettings atZoom = b;
    atZoom.zoom = a.zoom;
    return a == atZoom;
}

bool SameDocument(const LabelModel& a, const LabelModel& b)
{
    return SamePage(a.sheet, b.sheet) && a.sets == b.sets;
}

} // namespace vantu::document
