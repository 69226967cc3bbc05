// Element nodes and set loading: the writers that turn the elements of the surface into element
// nodes, the reading procedure that turns one element node into an element, and the loading
// of a whole set onto the surface.
#include "app/BarCode_UNT.h"

#include "app/Thumbnails.h"
#include "barcode/control/vnBarcode.h"
#include "designer/PictureElement.h"
#include "designer/TextElement.h"
#include "document/ElementNodes.h"

#include <QFileInfo>

namespace vantu::app {

namespace {

// A document's colour values and character sets have no exact counterpart in Qt's fonts and
// colours. The values read are kept on the element, so that an element that was not changed
// is written back as it was read (clWindow stays clWindow, not the white it is drawn with).
constexpr const char* kFontCharsetProperty = "FontCharset";
constexpr const char* kFontColorProperty = "FontColorValue";
constexpr const char* kBackColorProperty = "BackColorValue";

// The stored value when it still stands for the colour shown, else the colour shown.
document::ColorValue KeptColor(const QWidget* element, const char* property, const QColor& shown)
{
    const QVariant kept = element->property(property);
    if (kept.isValid() && document::ToQColor(kept.toInt()) == shown)
        return kept.toInt();
    return document::FromQColor(shown);
}

QString ElementName(const QString& name, document::ElementKind kind)
{
    return document::IsElementNodeName(name, kind) ? name : QString();
}

QFont ReadFont(const document::LabelFont& font)
{
    QFont f = font.font;
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void KeepFontValues(QWidget* element, const document::LabelFont& font)
{
    element->setProperty(kFontCharsetProperty, font.charset);
    element->setProperty(kFontColorProperty, font.color);
}

} // namespace

QWidget* TBarcode_FRM::ReadElementNode(document::ElementKind kind, pugi::xml_node node,
                                       bool openingFile)
{
    using document::ElementKind;
    const QSize surface = FDesigner->size();
    QWidget* element = nullptr;
    switch (kind) {
    case ElementKind::Barcode: {
        const document::BarcodeNodeData d = document::ReadBarcodeNodeData(node, surface);
        barcode::TvnBarcode* b = CreateBarcodeElement(ElementName(d.name, kind), false);
        b->setGeometry(d.left, d.top, d.width, d.height);
        b->SetAngle(d.angle);
        const QColor color = document::ToQColor(d.font.color, Qt::black);
        b->CaptionHuman().SetFont(ReadFont(d.font));
        b->CaptionHuman().SetFontColor(color);
        b->SetLinesColor(color);
        KeepFontValues(b, d.font);
        b->SetBarcodeSymbologyOrdinal(d.symbology);
        b->SetBarCode(d.barcode);
        b->CaptionHuman().SetVisible(d.showText);
        designer::SetElementTag(b, d.enabled ? 0 : 1);
        element = b;
        break;
    }
    case ElementKind::Text: {
        const document::TextNodeData d = document::ReadTextNodeData(node, surface);
        designer::TTextElement* t = CreateTextElement(ElementName(d.name, kind), false);
        t->setGeometry(d.left, d.top, d.width, d.height);
        t->SetAngle(d.angle);
        t->setFont(ReadFont(d.font));
        t->SetFontColor(document::ToQColor(d.font.color, Qt::black));
        KeepFontValues(t, d.font);
        t->SetCaption(d.text);
        t->SetHAlign(static_cast<designer::TTextElement::HAlignment>(d.hAlignment));
        t->SetVAlign(static_cast<designer::TTextElement::VAlignment>(d.vAlignment));
        t->SetTransparent(d.transparent);
        t->SetBorder(d.border ? designer::TTextElement::ebsSingle
                              : designer::TTextElement::ebsNone);
        t->SetBackColor(document::ToQColor(d.backColor));
        t->setProperty(kBackColorProperty, d.backColor);
        designer::SetElementTag(t, d.enabled ? 0 : 1);
        element = t;
        break;
    }
    case ElementKind::Picture: {
        const document::PictureNodeData d = document::ReadPictureNodeData(node, surface);
        designer::TPictureElement* p = CreatePictureElement(ElementName(d.name, kind), false);
        p->setGeometry(d.left, d.top, d.width, d.height);
        designer::SetElementTag(p, d.enabled ? 0 : 1);
        p->SetHint(d.src);
        const bool exists = !d.src.isEmpty() && QFileInfo(d.src).isFile();
        if (!exists || !p->LoadPicture(d.src)) {
            p->ClearPicture();
            p->SetCaptionVisible(true);
            // A file that is there but cannot be read keeps its path: it may be readable
            // again once whatever holds it lets go.
            if (openingFile && !exists)
                p->SetHint(QString());
        }
        element = p;
        break;
    }
    case ElementKind::None:
        break;
    }
    if (element)
        element->show();
    return element;
}

void TBarcode_FRM::LoadSetOntoSurface(const QString& setName)
{
    Allow_SaveActiveSet = false;
    struct AllowAgain {
        bool& flag;
        ~AllowAgain() { flag = true; }
    } allowAgain{Allow_SaveActiveSet};

    FThumbnails->Highlight(setName);
    ClearDesignSurface();
    ActiveSetNode = ActiveUnitNode.child(setName.toUtf8().constData());
    FInspector->SetValue(QStringLiteral("LabelTitle_EDT"),
                         document::Attribute(ActiveSetNode, "Title", QStringLiteral("NoName")));
    FInspector->SetValue(QStringLiteral("LabelPrintCount_EDT"),
                         document::Attribute(ActiveSetNode, "Count", QStringLiteral("0")));
    // The old prefixes are read here too: an element that a file brought in under one keeps
    // its name, and would otherwise vanish the next time its set is shown.
    for (const document::ElementNodeRef& e :
         document::ElementNodesOf(ActiveSetNode, document::NodeNameRule::OpeningFile))
        ReadElementNode(e.kind, e.node, false);
}

void TBarcode_FRM::WriteBarcodeNode(barcode::TvnBarcode* b, pugi::xml_node set)
{
    document::BarcodeNodeData d;
    d.name = b->objectName();
    d.top = ToReferenceZoom(b->y());
    d.left = ToReferenceZoom(b->x());
    d.width = ToReferenceZoom(b->width());
    d.height = ToReferenceZoom(b->height());
    d.angle = b->Angle();
    d.font.font = b->CaptionHuman().Font();
    d.font.font.setPointSize(std::max(ToReferenceZoom(d.font.pointSize()), 1));
    d.font.charset = b->property(kFontCharsetProperty).isValid()
                         ? b->property(kFontCharsetProperty).toInt()
                         : document::kDefaultCharset;
    d.font.color = KeptColor(b, kFontColorProperty, b->CaptionHuman().FontColor());
    d.barcode = b->BarCode();
    d.showText = b->CaptionHuman().Visible();
    d.symbology = b->BarcodeSymbologyOrdinal();
    d.enabled = designer::ElementTag(b) == 0;
    document::AppendBarcodeNode(set, d);
}

void TBarcode_FRM::WriteTextNode(designer::TTextElement* t, pugi::xml_node set)
{
    document::TextNodeData d;
    d.name = t->objectName();
    d.top = ToReferenceZoom(t->y());
    d.left = ToReferenceZoom(t->x());
    d.width = ToReferenceZoom(t->width());
    d.height = ToReferenceZoom(t->height());
    d.angle = t->Angle();
    d.font.font = t->font();
    d.font.font.setPointSize(std::max(ToReferenceZoom(d.font.pointSize()), 1));
    d.font.charset = t->property(kFontCharsetProperty).isValid()
                         ? t->property(kFontCharsetProperty).toInt()
                         : document::kDefaultCharset;
    d.font.color = KeptColor(t, kFontColorProperty, t->FontColor());
    d.text = t->Caption();
    d.border = t->Border() == designer::TTextElement::ebsSingle;
    d.transparent = t->Transparent();
    d.hAlignment = t->HAlign();
    d.vAlignment = t->VAlign();
    d.backColor = KeptColor(t, kBackColorProperty, t->BackColor());
    d.enabled = designer::ElementTag(t) == 0;
    document::AppendTextNode(set, d);
}

void TBarcode_FRM::WritePictureNode(designer::TPictureElement* p, pugi::xml_node set)
{
    document::PictureNodeData d;
    d.name = p->objectName();
    d.top = ToReferenceZoom(p->y());
    d.left = ToReferenceZoom(p->x());
    d.width = ToReferenceZoom(p->width());
    d.height = ToReferenceZoom(p->height());
    d.src = p->Hint();
    d.enabled = designer::ElementTag(p) == 0;
    document::AppendPictureNode(set, d);
}

void TBarcode_FRM::WriteSurfaceElements(pugi::xml_node set)
{
    for (QWidget* e : designer::SurfaceElements(FDesigner)) {
        switch (designer::KindOf(e)) {
        case designer::ElementKind::Barcode:
            WriteBarcodeNode(static_cast<barcode::TvnBarcode*>(e), set);
            break;
        case designer::ElementKind::Text:
            WriteTextNode(static_cast<designer::TTextElement*>(e), set);
            break;
        case designer::ElementKind::Picture:
            WritePictureNode(static_cast<designer::TPictureElement*>(e), set);
            break;
        case designer::ElementKind::None:
            break;
        }
    }
}

} // namespace vantu::app
