// The inspector column of the main window: the item tree's page and grid rules, filling the
// selected element into its category, and the element list.
#include "app/BarCode_UNT.h"

#include "app/Message_UNT.h"
#include "barcode/vnBarcodeComp.h"
#include "designer/BarcodeValueCheck.h"
#include "designer/ElementView.h"
#include "designer/Enum_Types_UNT.h"
#include "designer/PixelMMConverter.h"
#include "document/ColorText.h"
#include "render/LabelRenderer.h"

#include <QLabel>

namespace vantu::app {

using document::ElementKind;
using designer::KindOf;
using designer::TInspectorItem;

namespace {

TInspectorItem* ItemOf(designer::TNextInspector* in, const char* name)
{
    return in->Item(QLatin1String(name));
}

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
    ApplyPaperRules(0);
}

void TBarcode_FRM::ApplyPaperRules(int index)
{
    const auto& papers = designer::PaperSizes();
    if (index < 0 || index >= int(papers.size()))
        return;
    const designer::TPaper& paper = papers[std::size_t(index)];
    TInspectorItem* height = ItemOf(FInspector, "PaperHeight_EDT");
    TInspectorItem* width = ItemOf(FInspector, "PaperWidth_EDT");
    FInspector->SetIntValue(height, paper.Height);
    FInspector->SetIntValue(width, paper.Width);
    const bool custom = index == designer::kCustomPaperIndex;
    const bool roll = index == designer::kRollPaperIndex;
    FInspector->SetItemEnabled(height, custom);
    FInspector->SetItemEnabled(width, custom || roll);
    FInspector->SetItemVisible(height, !roll);
    FInspector->SetItemVisible(ItemOf(FInspector, "Row_EDT"), !roll);
    if (roll)
        FInspector->SetValue(ItemOf(FInspector, "Row_EDT"), QStringLiteral("1"));
    // The paper's height and width rules follow, as for values typed into them.
    ApplyPaperHeightRules();
    ApplyPaperWidthRules();
    FInspector->SetMaxValue(ItemOf(FInspector, "BoxWidth_EDT"), paper.Width);
    FInspector->SetMaxValue(ItemOf(FInspector, "BoxHeight_EDT"), paper.Height);
}

void TBarcode_FRM::ApplyPaperHeightRules()
{
    const int h = ItemOf(FInspector, "PaperHeight_EDT")->AsInteger();
    FInspector->SetMaxValue(ItemOf(FInspector, "TopMargin_EDT"), h / 2);
    FInspector->SetMaxValue(ItemOf(FInspector, "BottomMargin_EDT"), h / 2);
    FInspector->SetMaxValue(ItemOf(FInspector, "BoxHeight_EDT"), h);
}

void TBarcode_FRM::ApplyPaperWidthRules()
{
    const int w = ItemOf(FInspector, "PaperWidth_EDT")->AsInteger();
    FInspector->SetMaxValue(ItemOf(FInspector, "LeftMargin_EDT"), w / 2);
    FInspector->SetMaxValue(ItemOf(FInspector, "RightMargin_EDT"), w / 2);
    FInspector->SetMaxValue(ItemOf(FInspector, "BoxWidth_EDT"), w);
}

void TBarcode_FRM::SettingList_NXIChange(TInspectorItem* item, const QString& value)
{
    if (!item)
        return;
    const QString& name = item->Name;
    if (name == QLatin1String("PaperSize_CMB"))
        ApplyPaperRules(item->Items.indexOf(value));
    else if (name == QLatin1String("PaperHeight_EDT"))
        ApplyPaperHeightRules();
    else if (name == QLatin1String("PaperWidth_EDT"))
        ApplyPaperWidthRules();
    try {
        if (name == QLatin1String("BoxHeight_EDT"))
            ApplyBoxHeight();
        else if (name == QLatin1String("BoxWidth_EDT"))
            ApplyBoxWidth();
    } catch (const std::exception&) {
        // A size that cannot be applied leaves the surface as it was.
    }
    if (name == QLatin1String("LabelTitle_EDT") || name == QLatin1String("LabelPrintCount_EDT")) {
        if (FActiveSet >= 0 && FActiveSet < int(FModel.sets.size())) {
            document::LabelSet& set = FModel.sets[std::size_t(FActiveSet)];
            (name == QLatin1String("LabelTitle_EDT") ? set.title : set.count) = value;
        }
    } else {
        FModel.sheet = PageFields();
    }
    if (FCurrentControl) {
        try {
            ApplyElementItem(item, value);
        } catch (const std::exception&) {
            // What the element refuses stays as it was; the change is still recorded.
        }
    }
    SetSaved(false);
}

bool TBarcode_FRM::ApplyElementItem(TInspectorItem* item, const QString& value)
{
    const document::LabelElement* stored = ElementOf(FCurrentControl);
    if (!stored)
        return true;
    document::LabelElement e = *stored;
    const bool code = e.kind == ElementKind::Barcode;
    const bool text = e.kind == ElementKind::Text;
    const QString& name = item->Name;
    const bool ticked = value == QLatin1String("1");

    if (name == QLatin1String("BarcodeType_CMB")) {
        if (!code)
            return true;
        const int index = item->Items.indexOf(value);
        if (index >= 0) {
            const designer::TSymbologyRow& row = designer::SymbologyRows()[std::size_t(index)];
            e.symbology = row.Symbology;
            // The value as the symbol reports it back: completed where the symbology completes.
            e.value = barcode::CompleteBarcodeValue(row.Symbology, row.Sample);
        }
        CommitElement(e);
        FInspector->SetValue(QStringLiteral("BarcodeText_EDT"), e.value);
        RefreshElementList();
        ApplySymbologyHints(index);
    } else if (name == QLatin1String("Barcode_ShowText_CKH")) {
        if (code) {
            e.showText = ticked;
            CommitElement(e);
        }
    } else if (name == QLatin1String("BarcodeText_EDT")) {
        if (code) {
            if (ValidateBarcodeValue(value, ItemOf(FInspector, "BarcodeType_CMB")->ItemIndex())) {
                e.value = e.symbology >= 0 && e.symbology < barcode::kSymbologyCount
                              ? barcode::CompleteBarcodeValue(
                                    static_cast<barcode::TvnBarcodeSymbology>(e.symbology), value)
                              : value;
                CommitElement(e);
            }
            // A refused text gives way to the value the symbol kept.
            FInspector->SetValue(item, e.value);
            RefreshElementList();
        }
    } else if (name == QLatin1String("Barcode_Lock_CHK") || name == QLatin1String("Text_Lock_CHK") ||
               name == QLatin1String("Image_Lock_CHK")) {
        e.locked = ticked;
        CommitElement(e);
    } else if (name == QLatin1String("Text_Caption_EDT")) {
        if (text) {
            e.text = value;
            CommitElement(e);
            RefreshElementList();
        }
    } else if (name == QLatin1String("Text_Border_CHK")) {
        if (text) {
            e.border = ticked;
            CommitElement(e);
        }
    } else if (name == QLatin1String("Text_Color_EDT")) {
        if (text && !value.isEmpty()) {
            const QColor c = ColorOfText(value);
            if (c.isValid()) {
                // A colour name or number is kept as written; another notation as its RGB.
                const auto named = document::TryStringToColor(value.trimmed());
                e.backColor = named ? *named : document::FromQColor(c);
                CommitElement(e);
            }
        }
    } else if (name == QLatin1String("Text_Tranparency_CHK")) {
        if (text) {
            e.transparent = ticked;
            CommitElement(e);
        }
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
    SettingList_NXIChange(item, value);
}

void TBarcode_FRM::Text_Alignment_BTNToolButtonClick(int index)
{
    TInspectorItem* item = ItemOf(FInspector, "Text_Alignment_BTN");
    const document::LabelElement* stored = ElementOf(FCurrentControl);
    if (index < 0 || index > 2 || !stored || stored->kind != ElementKind::Text)
        return;
    static const int align[3] = {1, 2, 0}; // right, centre, left
    document::LabelElement e = *stored;
    e.hAlignment = align[index];
    CommitElement(e);
    // The pressed button becomes the item's value, as a user's edit.
    FInspector->UserEdit(item, QString::number(index));
}

void TBarcode_FRM::Text_VertAlignment_BTNToolButtonClick(int index)
{
    TInspectorItem* item = ItemOf(FInspector, "Text_VertAlignment_BTN");
    const document::LabelElement* stored = ElementOf(FCurrentControl);
    if (index < 0 || index > 2 || !stored || stored->kind != ElementKind::Text)
        return;
    static const int align[3] = {0, 2, 1}; // top, middle, bottom
    document::LabelElement e = *stored;
    e.vAlignment = align[index];
    CommitElement(e);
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
    const document::LabelElement* stored = ElementOf(FCurrentControl);
    if (!stored)
        return;
    const document::LabelElement& e = *stored;
    const QRect shown = render::ViewGeometry(e, FZoom);
    auto set = [this](const QString& name, const QString& value) {
        FInspector->SetValue(name, value);
    };
    auto position = [&](const QString& prefix) {
        set(prefix + QStringLiteral("_Left_EDT"),
            QString::number(designer::DisplayedMM_H(shown.x(), FZoom)));
        set(prefix + QStringLiteral("_Top_EDT"),
            QString::number(designer::DisplayedMM_W(shown.y(), FZoom)));
        set(prefix + QStringLiteral("_Height_EDT"),
            QString::number(designer::DisplayedMM_W(shown.height(), FZoom)));
        set(prefix + QStringLiteral("_Width_EDT"),
            QString::number(designer::DisplayedMM_H(shown.width(), FZoom)));
    };
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    const QString lock = flag(e.locked);
    // The font as the surface shows it: its size at the zoom shown.
    QFont font = e.font.font;
    font.setPointSize(render::ViewPointSize(e.font.pointSize(), FZoom));
    const QColor fontColor = document::ToQColor(e.font.color, Qt::black);
    switch (e.kind) {
    case ElementKind::Text: {
        set(QStringLiteral("Text_Caption_EDT"), e.text);
        FInspector->SetItemIndex(ItemOf(FInspector, "Text_Angel_CMB"), e.angle / 90);
        set(QStringLiteral("Text_Border_CHK"), flag(e.border));
        set(QStringLiteral("Text_Tranparency_CHK"), flag(e.transparent));
        // The colour item follows the selection too, so that it never shows another text's
        // colour.
        set(QStringLiteral("Text_Color_EDT"), document::ColorToString(e.backColor));
        set(QStringLiteral("Text_Lock_CHK"), lock);
        static const int hButton[3] = {2, 0, 1}; // left, right, centre → buttons
        static const int vButton[3] = {0, 2, 1}; // top, bottom, middle → buttons
        set(QStringLiteral("Text_Alignment_BTN"),
            QString::number(hButton[std::clamp(e.hAlignment, 0, 2)]));
        set(QStringLiteral("Text_VertAlignment_BTN"),
            QString::number(vButton[std::clamp(e.vAlignment, 0, 2)]));
        position(QStringLiteral("Text"));
        set(QStringLiteral("Text_Font_EDT"), FontDisplayText(font));
        FInspector->SetValueFont(ItemOf(FInspector, "Text_Font_EDT"), font, fontColor);
        break;
    }
    case ElementKind::Barcode: {
        position(QStringLiteral("Barcode"));
        TInspectorItem* type = ItemOf(FInspector, "BarcodeType_CMB");
        const int index = designer::SymbologyListIndex(
            static_cast<barcode::TvnBarcodeSymbology>(e.symbology));
        if (index >= 0)
            FInspector->SetItemIndex(type, index);
        FInspector->SetItemIndex(ItemOf(FInspector, "BarcodeAngel_CMB"), e.angle / 90);
        ApplySymbologyHints(type->ItemIndex());
        set(QStringLiteral("BarcodeText_EDT"), e.value);
        set(QStringLiteral("Barcode_ShowText_CKH"), flag(e.showText));
        set(QStringLiteral("Barcode_Font_EDT"), FontDisplayText(font));
        FInspector->SetValueFont(ItemOf(FInspector, "Barcode_Font_EDT"), font, fontColor);
        set(QStringLiteral("Barcode_Lock_CHK"), lock);
        break;
    }
    case ElementKind::Picture: {
        position(QStringLiteral("Image"));
        set(QStringLiteral("ImageChange_BTN"), e.src);
        set(QStringLiteral("Image_Lock_CHK"), lock);
        break;
    }
    case ElementKind::None: break;
    }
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
    static const std::vector<document::LabelElement> kNone;
    const document::LabelSet* set = ActiveSet();
    FElementList->SetRows(designer::ElementListRows(set ? set->elements : kNone));
    SyncElementListSelection();
}

void TBarcode_FRM::SyncElementListSelection()
{
    FElementList->SelectName(FCurrentControl ? FCurrentControl->objectName() : QString());
}

void TBarcode_FRM::Object_LVSelectItem(int row)
{
    if (row < 0)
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
