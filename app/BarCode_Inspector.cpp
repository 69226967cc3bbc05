// The inspector column of the main window: the item tree's page and grid rules, filling the
// selected element into its category, and the element list.
#include "app/BarCode_UNT.h"

#include "app/Message_UNT.h"
#include "barcode/control/vnBarcode.h"
#include "designer/BarcodeValueCheck.h"
#include "designer/Enum_Types_UNT.h"
#include "designer/PictureElement.h"
#include "designer/PixelMMConverter.h"
#include "designer/TextElement.h"
#include "document/ColorText.h"

#include <QLabel>

namespace vantu::app {

using designer::ElementKind;
using designer::KindOf;
using designer::TInspectorItem;

namespace {

TInspectorItem* ItemOf(designer::TNextInspector* in, const char* name)
{
    return in->Item(QLatin1String(name));
}

// The paper rules: which size items apply, and the limits that follow from the paper.
void ApplyPaperRules(designer::TNextInspector* in, int index)
{
    const auto& papers = designer::PaperSizes();
    if (index < 0 || index >= int(papers.size()))
        return;
    const designer::TPaper& paper = papers[std::size_t(index)];
    TInspectorItem* height = ItemOf(in, "PaperHeight_EDT");
    TInspectorItem* width = ItemOf(in, "PaperWidth_EDT");
    in->SetIntValue(height, paper.Height);
    in->SetIntValue(width, paper.Width);
    const bool custom = index == designer::kCustomPaperIndex;
    const bool roll = index == designer::kRollPaperIndex;
    in->SetItemEnabled(height, custom);
    in->SetItemEnabled(width, custom || roll);
    in->SetItemVisible(height, !roll);
    in->SetItemVisible(ItemOf(in, "Row_EDT"), !roll);
    if (roll)
        in->SetValue(ItemOf(in, "Row_EDT"), QStringLiteral("1"));
    in->SetMaxValue(ItemOf(in, "BoxWidth_EDT"), paper.Width);
    in->SetMaxValue(ItemOf(in, "BoxHeight_EDT"), paper.Height);
}

// Sets a suppression tag to 100 for the lifetime of the scope, also when an error leaves it.
class TagScope {
public:
    explicit TagScope(int& tag) : tag_(tag) { tag_ = 100; }
    ~TagScope() { tag_ = 0; }
    TagScope(const TagScope&) = delete;
    TagScope& operator=(const TagScope&) = delete;

private:
    int& tag_;
};

// A colour as the colour item writes it: a colour name ("clRed") or a number ("$0000FF"),
// or a colour of Qt's own notation ("#ff0000", "red"). Invalid when it is none of them.
QColor ColorOfText(const QString& text)
{
    if (const auto value = document::TryStringToColor(text.trimmed()))
        return document::ToQColor(*value);
    return QColor::fromString(text.trimmed());
}

} // namespace

void TBarcode_FRM::FillPaperSizes()
{
    TInspectorItem* list = ItemOf(FInspector, "PaperSize_CMB");
    list->Items.clear();
    for (const designer::TPaper& p : designer::PaperSizes())
        list->Items << p.Name;
    FInspector->SetItemIndex(list, 0);
    ApplyPaperRules(FInspector, 0);
}

void TBarcode_FRM::SettingList_NXIChange(TInspectorItem* item, const QString& value)
{
    if (FInspector->Tag == 100 || !item)
        return;
    const QString& name = item->Name;
    if (name == QLatin1String("PaperSize_CMB")) {
        ApplyPaperRules(FInspector, item->Items.indexOf(value));
    } else if (name == QLatin1String("PaperHeight_EDT")) {
        const int h = item->AsInteger();
        FInspector->SetMaxValue(ItemOf(FInspector, "TopMargin_EDT"), h / 2);
        FInspector->SetMaxValue(ItemOf(FInspector, "BottomMargin_EDT"), h / 2);
        FInspector->SetMaxValue(ItemOf(FInspector, "BoxHeight_EDT"), h);
    } else if (name == QLatin1String("PaperWidth_EDT")) {
        const int w = item->AsInteger();
        FInspector->SetMaxValue(ItemOf(FInspector, "LeftMargin_EDT"), w / 2);
        FInspector->SetMaxValue(ItemOf(FInspector, "RightMargin_EDT"), w / 2);
        FInspector->SetMaxValue(ItemOf(FInspector, "BoxWidth_EDT"), w);
    }
    try {
        if (name == QLatin1String("BoxHeight_EDT"))
            ApplyBoxHeight();
        else if (name == QLatin1String("BoxWidth_EDT"))
            ApplyBoxWidth();
    } catch (const std::exception&) {
        // A size that cannot be applied leaves the surface as it was.
    }
    bool changed = true;
    if (FCurrentControl) {
        try {
            changed = ApplyElementItem(item, value);
        } catch (const std::exception&) {
            // What the element refuses stays as it was; the change is still recorded.
        }
    }
    if (changed)
        SetSaved(false);
}

bool TBarcode_FRM::ApplyElementItem(TInspectorItem* item, const QString& value)
{
    QWidget* e = FCurrentControl;
    const ElementKind kind = KindOf(e);
    auto* code = kind == ElementKind::Barcode ? static_cast<barcode::TvnBarcode*>(e) : nullptr;
    auto* text = kind == ElementKind::Text ? static_cast<designer::TTextElement*>(e) : nullptr;
    const QString& name = item->Name;
    const bool ticked = value == QLatin1String("1");

    if (name == QLatin1String("BarcodeType_CMB")) {
        // FillInspector is writing the list: not a choice of the user.
        if (item->Tag == 100)
            return false;
        if (!code)
            return true;
        const int index = item->Items.indexOf(value);
        {
            TagScope quiet(FInspector->Tag);
            if (index >= 0) {
                const designer::TSymbologyRow& row = designer::SymbologyRows()[std::size_t(index)];
                code->SetBarcodeSymbology(row.Symbology);
                code->SetBarCode(row.Sample);
            }
            FInspector->SetValue(QStringLiteral("BarcodeText_EDT"), code->BarCode());
            RefreshElementList();
        }
        ApplySymbologyHints(index);
    } else if (name == QLatin1String("Barcode_ShowText_CKH")) {
        if (code)
            code->CaptionHuman().SetVisible(ticked);
    } else if (name == QLatin1String("BarcodeText_EDT")) {
        if (code) {
            if (ValidateBarcodeValue(value, ItemOf(FInspector, "BarcodeType_CMB")->ItemIndex()))
                code->SetBarCode(value);
            // A refused text gives way to the value the symbol kept.
            TagScope quiet(FInspector->Tag);
            FInspector->SetValue(item, code->BarCode());
            RefreshElementList();
        }
    } else if (name == QLatin1String("Barcode_Lock_CHK") || name == QLatin1String("Text_Lock_CHK") ||
               name == QLatin1String("Image_Lock_CHK")) {
        designer::SetElementTag(e, ticked ? 1 : 0);
    } else if (name == QLatin1String("Text_Caption_EDT")) {
        if (text) {
            TagScope quiet(FInspector->Tag);
            text->SetCaption(value);
            RefreshElementList();
        }
    } else if (name == QLatin1String("Text_Border_CHK")) {
        if (text)
            text->SetBorder(ticked ? designer::TTextElement::ebsSingle
                                   : designer::TTextElement::ebsNone);
    } else if (name == QLatin1String("Text_Color_EDT")) {
        if (text && !value.isEmpty()) {
            const QColor c = ColorOfText(value);
            if (c.isValid())
                text->SetBackColor(c);
        }
    } else if (name == QLatin1String("Text_Tranparency_CHK")) {
        if (text)
            text->SetTransparent(ticked);
    }
    return true;
}

void TBarcode_FRM::SettingList_NXIEdit(TInspectorItem* item, const QString& value)
{
    static const QStringList immediate = {
        QStringLiteral("LabelPrintCount_EDT"),  QStringLiteral("Text_Border_CHK"),
        QStringLiteral("Text_Tranparency_CHK"), QStringLiteral("Text_Lock_CHK"),
        QStringLiteral("Text_Alignment_BTN"),   QStringLiteral("Text_VertAlignment_BTN"),
        QStringLiteral("Text_Angel_CMB"),       QStringLiteral("Text_Caption_EDT"),
        QStringLiteral("BarcodeAngel_CMB"),     QStringLiteral("Barcode_ShowText_CKH"),
        QStringLiteral("Barcode_Lock_CHK"),     QStringLiteral("BarcodeType_CMB"),
        QStringLiteral("Image_Lock_CHK")};
    if (!item || !immediate.contains(item->Name))
        return;
    FInspector->Tag = 0;
    SettingList_NXIChange(item, value);
}

void TBarcode_FRM::Text_Alignment_BTNToolButtonClick(int index)
{
    TInspectorItem* item = ItemOf(FInspector, "Text_Alignment_BTN");
    if (item->Tag == 100 || index < 0 || index > 2)
        return;
    if (KindOf(FCurrentControl) != ElementKind::Text)
        return;
    static const designer::TTextElement::HAlignment align[3] = {
        designer::TTextElement::taRightJustify, designer::TTextElement::taCenter,
        designer::TTextElement::taLeftJustify};
    static_cast<designer::TTextElement*>(FCurrentControl.data())->SetHAlign(align[index]);
    // The pressed button becomes the item's value, as a user's edit.
    FInspector->UserEdit(item, QString::number(index));
}

void TBarcode_FRM::Text_VertAlignment_BTNToolButtonClick(int index)
{
    TInspectorItem* item = ItemOf(FInspector, "Text_VertAlignment_BTN");
    if (item->Tag == 100 || index < 0 || index > 2)
        return;
    if (KindOf(FCurrentControl) != ElementKind::Text)
        return;
    static const designer::TTextElement::VAlignment align[3] = {
        designer::TTextElement::vaTop, designer::TTextElement::vaCenter,
        designer::TTextElement::vaBottom};
    static_cast<designer::TTextElement*>(FCurrentControl.data())->SetVAlign(align[index]);
    FInspector->UserEdit(item, QString::number(index));
}

bool TBarcode_FRM::ValidateBarcodeValue(const QString& value, int index)
{
    return designer::ValidateBarcodeValue(
        value, index, [](const QString& instruction, const QString& content, const QString& details) {
            ShowMessageDialog(instruction, content, MessageKind::Error, details);
        });
}

void TBarcode_FRM::SettingList_NXISelectItem(TInspectorItem* item)
{
    const QString text = item ? item->Description : QString();
    Description_LBL->setText(text);
    Description_PNL->setVisible(!text.isEmpty());
}

void TBarcode_FRM::ApplySymbologyHints(int index)
{
    const auto& rows = designer::SymbologyRows();
    if (index < 0 || index >= int(rows.size()))
        return;
    TInspectorItem* value = ItemOf(FInspector, "BarcodeText_EDT");
    value->Description = rows[std::size_t(index)].Description;
    value->MaxLength = rows[std::size_t(index)].MaxLength;
}

QString TBarcode_FRM::FontDisplayText(const QFont& font)
{
    QString styles;
    if (font.bold())
        styles += QStringLiteral("Bold,");
    if (font.italic())
        styles += QStringLiteral("Italic,");
    if (font.underline())
        styles += QStringLiteral("Underline,");
    if (font.strikeOut())
        styles += QStringLiteral("StrikeOut,");
    styles.chop(1);
    return QStringLiteral("%1,%2,[%3]").arg(font.family()).arg(font.pointSize()).arg(styles);
}

void TBarcode_FRM::FillInspector()
{
    QWidget* e = FCurrentControl;
    if (!e)
        return;
    FInspector->Tag = 100;
    auto set = [this](const QString& name, const QString& value) {
        FInspector->SetValue(name, value);
    };
    auto position = [&](const QString& prefix) {
        set(prefix + QStringLiteral("_Left_EDT"),
            QString::number(designer::DisplayedMM_H(e->x(), FZoom)));
        set(prefix + QStringLiteral("_Top_EDT"),
            QString::number(designer::DisplayedMM_W(e->y(), FZoom)));
        set(prefix + QStringLiteral("_Height_EDT"),
            QString::number(designer::DisplayedMM_W(e->height(), FZoom)));
        set(prefix + QStringLiteral("_Width_EDT"),
            QString::number(designer::DisplayedMM_H(e->width(), FZoom)));
    };
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    const QString lock = flag(designer::ElementTag(e) != 0);
    switch (KindOf(e)) {
    case ElementKind::Text: {
        auto* t = static_cast<designer::TTextElement*>(e);
        set(QStringLiteral("Text_Caption_EDT"), t->Caption());
        FInspector->SetItemIndex(ItemOf(FInspector, "Text_Angel_CMB"), t->Angle() / 90);
        set(QStringLiteral("Text_Border_CHK"), flag(t->Border() == designer::TTextElement::ebsSingle));
        set(QStringLiteral("Text_Tranparency_CHK"), flag(t->Transparent()));
        // The colour item follows the selection too, so that it never shows another text's
        // colour.
        set(QStringLiteral("Text_Color_EDT"),
            document::ColorToString(document::FromQColor(t->BackColor())));
        set(QStringLiteral("Text_Lock_CHK"), lock);
        TInspectorItem* h = ItemOf(FInspector, "Text_Alignment_BTN");
        TInspectorItem* v = ItemOf(FInspector, "Text_VertAlignment_BTN");
        h->Tag = v->Tag = 100;
        static const int hButton[3] = {2, 0, 1}; // left, right, centre → buttons
        static const int vButton[3] = {0, 2, 1}; // top, bottom, middle → buttons
        set(h->Name, QString::number(hButton[t->HAlign()]));
        set(v->Name, QString::number(vButton[t->VAlign()]));
        h->Tag = v->Tag = 0;
        position(QStringLiteral("Text"));
        set(QStringLiteral("Text_Font_EDT"), FontDisplayText(t->font()));
        FInspector->SetValueFont(ItemOf(FInspector, "Text_Font_EDT"), t->font(), t->FontColor());
        break;
    }
    case ElementKind::Barcode: {
        auto* b = static_cast<barcode::TvnBarcode*>(e);
        position(QStringLiteral("Barcode"));
        TInspectorItem* type = ItemOf(FInspector, "BarcodeType_CMB");
        type->Tag = 100;
        const int index = designer::SymbologyListIndex(b->BarcodeSymbology());
        if (index >= 0)
            FInspector->SetItemIndex(type, index);
        type->Tag = 0;
        FInspector->SetItemIndex(ItemOf(FInspector, "BarcodeAngel_CMB"), b->Angle() / 90);
        ApplySymbologyHints(type->ItemIndex());
        set(QStringLiteral("BarcodeText_EDT"), b->BarCode());
        set(QStringLiteral("Barcode_ShowText_CKH"), flag(b->CaptionHuman().Visible()));
        set(QStringLiteral("Barcode_Font_EDT"), FontDisplayText(b->CaptionHuman().Font()));
        FInspector->SetValueFont(ItemOf(FInspector, "Barcode_Font_EDT"), b->CaptionHuman().Font(),
                                 b->CaptionHuman().FontColor());
        set(QStringLiteral("Barcode_Lock_CHK"), lock);
        break;
    }
    case ElementKind::Picture: {
        auto* p = static_cast<designer::TPictureElement*>(e);
        position(QStringLiteral("Image"));
        set(QStringLiteral("ImageChange_BTN"), p->Hint());
        set(QStringLiteral("Image_Lock_CHK"), lock);
        break;
    }
    case ElementKind::None: break;
    }
    FInspector->Tag = 0;
}

void TBarcode_FRM::SetupElementList() { FElementList->SetupColumns(); }

void TBarcode_FRM::ConnectInspectorCommands()
{
    connect(FInspector, &designer::TNextInspector::Edit, this,
            [this](TInspectorItem* item, const QString& value) { SettingList_NXIEdit(item, value); });
    connect(FInspector, &designer::TNextInspector::ToolButtonClick, this,
            [this](TInspectorItem* item, int index) {
                if (item->Name == QLatin1String("Text_Alignment_BTN"))
                    Text_Alignment_BTNToolButtonClick(index);
                else if (item->Name == QLatin1String("Text_VertAlignment_BTN"))
                    Text_VertAlignment_BTNToolButtonClick(index);
            });
    connect(FInspector, &designer::TNextInspector::ButtonClick, this, [this](TInspectorItem* item) {
        if (item->Name == QLatin1String("Text_Font_EDT"))
            Text_Font_EDTButtonClick();
        else if (item->Name == QLatin1String("Barcode_Font_EDT"))
            Barcode_Font_EDTButtonClick();
        else if (item->Name == QLatin1String("ImageChange_BTN"))
            ImageChange_BTNButtonClick();
    });
    connect(FInspector, &designer::TNextInspector::CloseUp, this, [this](TInspectorItem* item) {
        if (item->Name == QLatin1String("Text_Angel_CMB"))
            Text_Angel_CMBCloseUp();
        else if (item->Name == QLatin1String("BarcodeAngel_CMB"))
            BarcodeAngel_CMBCloseUp();
    });
}

void TBarcode_FRM::RefreshElementList()
{
    FElementList->Tag = 100;
    FElementList->SetRows(designer::ElementListRows(FDesigner));
    FElementList->Tag = 0;
    SyncElementListSelection();
}

void TBarcode_FRM::SyncElementListSelection()
{
    FElementList->SelectName(FCurrentControl ? FCurrentControl->objectName() : QString());
}

void TBarcode_FRM::Object_LVSelectItem(int row)
{
    if (FElementList->Tag == 100 || row < 0)
        return;
    const QString name = FElementList->RowName(row);
    for (QWidget* e : designer::SurfaceElements(FDesigner)) {
        if (e->objectName() == name) {
            SelectElement(e);
            ShowSelection(e);
            return;
        }
    }
}

} // namespace vantu::app
