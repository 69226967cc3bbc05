// The inspector column of the main window: its items' changes into the model through the
// inspector binder, the selected element filled into its category, and the element list.
#include "app/BarCode_Components.h"

#include "designer/ElementView.h"
#include "designer/Enum_Types_UNT.h"

#include <QLabel>

namespace vantu::app {

using designer::TInspectorItem;
using document::ElementKind;

// Fills the paper-size list in the order designer::PaperSizes gives, selects the first entry and
// applies the rules for index 0 through the binder, so the dependent paper fields agree with the
// selection from the start.
void TBarcode_FRM::FillPaperSizes()
{
    // The inspector must already hold an item of this name, because the pointer is used without a
    // check.
    TInspectorItem* list = ui->SettingList_NXI->Item(QStringLiteral("PaperSize_CMB"));
    list->Items.clear();
    for (const designer::TPaper& p : designer::PaperSizes())
        list->Items << p.Name;
    ui->SettingList_NXI->SetItemIndex(list, 0);
    FBinder->ApplyPaperRules(0);
}

// Handles one changed inspector item in fixed stages. Paper rules come first, then the box size,
// then the title, the count or the page fields, and last the current element through the binder.
// The document is marked unsaved on every call, even when no stage took the value.
void TBarcode_FRM::SettingList_NXIChange(TInspectorItem* item, const QString& value)
{
    if (!item)
        return;
    const QString& name = item->Name;
    // For the paper-size list the binder gets the value's position in the item's own list, which
    // is -1 when the text is not one of its entries.
    if (name == QLatin1String("PaperSize_CMB"))
        FBinder->ApplyPaperRules(item->Items.indexOf(value));
    else if (name == QLatin1String("PaperHeight_EDT"))
        FBinder->ApplyPaperHeightRules();
    else if (name == QLatin1String("PaperWidth_EDT"))
        FBinder->ApplyPaperWidthRules();
    // A failing box height or width stops only this stage, so the later stages still run.
    try {
        if (name == QLatin1String("BoxHeight_EDT"))
            ApplyBoxHeight();
        else if (name == QLatin1String("BoxWidth_EDT"))
            ApplyBoxWidth();
    } catch (const std::exception&) {
        // A size that cannot be applied leaves the surface as it was.
    }
    // A non-null element list is taken as the sign that an active set exists, so FActiveSet can
    // index FModel.sets.
    std::vector<document::LabelElement>* elements = ActiveElements();
    if (name == QLatin1String("LabelTitle_EDT") || name == QLatin1String("LabelPrintCount_EDT")) {
        if (elements) {
            document::LabelSet& set = FModel.sets[std::size_t(FActiveSet)];
            (name == QLatin1String("LabelTitle_EDT") ? set.title : set.count) = value;
        }
    } else {
        // Every item other than the title and print count, element items included, rereads the
        // page settings from the inspector into the model's sheet.
        FModel.sheet = PageFields();
    }
    // The element stage runs only when the surface's current view maps to a model element.
    if (const document::LabelElement* e = ElementOf(FSurface->Current())) {
        try {
            const auto check = [this](const QString& instruction, const QString& content,
                                      const QString& details) {
                ShowMessageDialog(instruction, content, MessageKind::Error, details);
            };
            // The binder yields a changed element only when the value changes it. Only then is it
            // committed and the element list rebuilt, so the list shows the new values.
            if (const auto changed = FBinder->Apply(*item, value, *e, check)) {
                CommitElement(*changed);
                RefreshElementList();
            }
        } catch (const std::exception&) {
            // What the element refuses stays as it was; the change is still recorded.
        }
    }
    SetSaved(false);
}

void TBarcode_FRM::SettingList_NXIEdit(TInspectorItem* item, const QString& value)
{
    // Only these items are passed on to SettingList_NXIChange while they are being edited; an edit
    // of any other item does nothing here.
    static const QStringList immediate = {
        QStringLiteral("LabelPrintCount_EDT"),  QStringLiteral("Text_Border_CHK"),
        QStringLiteral("Text_Tranparency_CHK"), QStringLiteral("Text_Lock_CHK"),
        QStringLiteral("Text_Alignment_BTN"),   QStringLiteral("Text_VertAlignment_BTN"),
        QStringLiteral("Text_Angel_CMB"),       QStringLiteral("Text_Caption_EDT"),
        QStringLiteral("BarcodeAngel_CMB"),     QStringLiteral("Barcode_ShowText_CKH"),
        QStringLiteral("Barcode_Lock_CHK"),     QStringLiteral("BarcodeType_CMB"),
        QStringLiteral("Image_Lock_CHK"),       QStringLiteral("Barcode_GS1_CHK")};
    if (item && immediate.contains(item->Name))
        SettingList_NXIChange(item, value);
}

// Only indexes 0 to 2 are accepted, and only while the current element is a text element.
void TBarcode_FRM::Text_Alignment_BTNToolButtonClick(int index)
{
    // The pressed button becomes the item's value, as a user's edit.
    if (index >= 0 && index <= 2 && designer::KindOf(FSurface->Current()) == ElementKind::Text)
        ui->SettingList_NXI->UserEdit(
            ui->SettingList_NXI->Item(QStringLiteral("Text_Alignment_BTN")),
            QString::number(index));
}

void TBarcode_FRM::Text_VertAlignment_BTNToolButtonClick(int index)
{
    if (index >= 0 && index <= 2 && designer::KindOf(FSurface->Current()) == ElementKind::Text)
        ui->SettingList_NXI->UserEdit(
            ui->SettingList_NXI->Item(QStringLiteral("Text_VertAlignment_BTN")),
            QString::number(index));
}

// Runs the designer's barcode check and reports each refusal as an error dialog from this window.
bool TBarcode_FRM::ValidateBarcodeValue(const QString& value, int index)
{
    return designer::ValidateBarcodeValue(
        value, index,
        [this](const QString& instruction, const QString& content, const QString& details) {
            ShowMessageDialog(instruction, content, MessageKind::Error, details);
        });
}

// Without an item, or when an item has no description, the text is empty and the description panel
// is hidden.
void TBarcode_FRM::SettingList_NXISelectItem(TInspectorItem* item)
{
    const QString text = item ? item->Description : QString();
    ui->Description_LBL->setText(designer::IsolateLatinFragments(text));
    ui->Description_PNL->setVisible(!text.isEmpty());
}

void TBarcode_FRM::ApplySymbologyHints(int index)
{
    FBinder->ApplySymbologyHints(index);
}

void TBarcode_FRM::FillInspector()
{
    // The inspector is filled only when the current view maps to a model element; otherwise it
    // keeps what it showed.
    if (const document::LabelElement* e = ElementOf(FSurface->Current()))
        FBinder->Fill(*e, FZoom);
}

void TBarcode_FRM::SetupElementList()
{
    ui->Object_LV->SetupColumns();
}

designer::TNextInspector* TBarcode_FRM::SettingList_NXI() const
{
    return ui->SettingList_NXI;
}

designer::TElementList* TBarcode_FRM::Object_LV() const
{
    return ui->Object_LV;
}

// The page settings are read from the inspector through the binder at the current zoom.
document::PageSettings TBarcode_FRM::PageFields() const
{
    return FBinder->Sheet(FZoom);
}

// Routes the inspector's signals to the handlers by item name. Each lambda dereferences the item,
// so the inspector must always send one.
void TBarcode_FRM::ConnectInspectorCommands()
{
    designer::TNextInspector* in = ui->SettingList_NXI;
    connect(
        in, &designer::TNextInspector::Edit, this,
        [this](TInspectorItem* item, const QString& value) { SettingList_NXIEdit(item, value); });
    connect(in, &designer::TNextInspector::ToolButtonClick, this,
            [this](TInspectorItem* item, int index) {
                if (item->Name == QLatin1String("Text_Alignment_BTN"))
                    Text_Alignment_BTNToolButtonClick(index);
                else if (item->Name == QLatin1String("Text_VertAlignment_BTN"))
                    Text_VertAlignment_BTNToolButtonClick(index);
            });
    connect(in, &designer::TNextInspector::ButtonClick, this, [this](TInspectorItem* item) {
        if (item->Name == QLatin1String("Text_Font_EDT"))
            Text_Font_EDTButtonClick();
        else if (item->Name == QLatin1String("Barcode_Font_EDT"))
            Barcode_Font_EDTButtonClick();
        else if (item->Name == QLatin1String("ImageChange_BTN"))
            ImageChange_BTNButtonClick();
    });
    connect(in, &designer::TNextInspector::CloseUp, this, [this](TInspectorItem* item) {
        if (item->Name == QLatin1String("Text_Angel_CMB"))
            Text_Angel_CMBCloseUp();
        else if (item->Name == QLatin1String("BarcodeAngel_CMB"))
            BarcodeAngel_CMBCloseUp();
    });
}

void TBarcode_FRM::RefreshElementList()
{
    // A static empty vector stands in when there is no active set, so the list is cleared rather
    // than left stale.
    static const std::vector<document::LabelElement> kNone;
    const document::LabelSet* set = ActiveSet();
    ui->Object_LV->SetRows(designer::ElementListRows(set ? set->elements : kNone));
    // Rebuilding the rows resets the list, so the current element is selected again afterwards.
    SyncElementListSelection();
}

void TBarcode_FRM::SyncElementListSelection()
{
    // With no current view the empty name is passed, so nothing in the list is selected.
    ui->Object_LV->SelectName(FSurface->Current() ? FSurface->Current()->objectName() : QString());
}

void TBarcode_FRM::Object_LVSelectItem(int row)
{
    // A negative row means no row and is ignored.
    if (row < 0)
        return;
    // Only a row whose name resolves to a view on the surface is selected and shown.
    if (designer::TElementView* e = ViewOf(ui->Object_LV->RowName(row))) {
        SelectElement(e);
        ShowSelection(e);
    }
}

} // namespace vantu::app
