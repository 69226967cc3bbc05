// The inspector column of the main window: the item tree's page and grid rules, filling the
// selected element into its category, and the element list.
#include "app/BarCode_UNT.h"

#include "barcode/control/vnBarcode.h"
#include "designer/Enum_Types_UNT.h"
#include "designer/PictureElement.h"
#include "designer/PixelMMConverter.h"
#include "designer/TextElement.h"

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
    // The element items take effect with the inspector's editing commands.
    SetSaved(false);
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
