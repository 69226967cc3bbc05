// The element commands: the element menu with its check marks, and the inspector's font,
// angle and picture-path commands. Each changes the selected element only.
#include "app/BarCode_Components.h"

#include "app/DialogSeams.h"
#include "app/Message_UNT.h"
#include "app/PictureDialog.h"
#include "barcode/control/vnBarcode.h"
#include "designer/ElementView.h"
#include "designer/Inspector.h"
#include "render/LabelRenderer.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>

namespace vantu::app {

using designer::KindOf;
using designer::TInspectorItem;
using document::ElementKind;
using document::LabelElement;

namespace {

// The alignment items' buttons for the alignments as documents store them.
constexpr int kButtonOfHorizontal[3] = {2, 0, 1}; // left, right, centre
// Align indexes both tables with the stored alignment, so only 0 to 2 may reach them. Stored left
// 0, right 1 and centre 2 show buttons 2, 0 and 1; stored top 0, bottom 1 and middle 2 show
// buttons 0, 2 and 1.
constexpr int kButtonOfVertical[3] = {0, 2, 1};   // top, bottom, middle

} // namespace

void TBarcode_FRM::Lock_PMIClick()
{
    // With no element behind the current view nothing changes, and the document keeps its saved
    // state.
    const LabelElement* stored = ElementOf(FSurface->Current());
    if (!stored)
        return;
    // The element is edited as a copy and written back whole by CommitElement. The menu check, the
    // kind's lock item in the inspector and the saved flag then follow the new state.
    LabelElement e = *stored;
    e.locked = !e.locked;
    ui->Lock_PMI->setChecked(e.locked);
    CommitElement(e);
    // Any kind other than Picture and Text is taken as a barcode here, so the barcode's lock item
    // gets the state.
    const char* lockItem = e.kind == ElementKind::Picture ? "Image_Lock_CHK"
                           : e.kind == ElementKind::Text  ? "Text_Lock_CHK"
                                                          : "Barcode_Lock_CHK";
    ui->SettingList_NXI->SetBoolean(ui->SettingList_NXI->Item(QLatin1String(lockItem)), e.locked);
    SetSaved(false);
}

// Returns true only when a Text or Barcode element took a font from the dialog. A cancelled dialog
// or any other kind returns false and changes nothing, so callers mark the document unsaved only
// on true.
bool TBarcode_FRM::ChooseElementFont(QWidget* view, bool colourBarsOrBorder)
{
    const LabelElement* stored = ElementOf(view);
    if (!stored || (stored->kind != ElementKind::Text && stored->kind != ElementKind::Barcode))
        return false;
    LabelElement e = *stored;
    // The dialog shows the font as the surface does, at the zoom shown.
    FontChoice initial;
    initial.font = e.font.font;
    // Stored sizes are at the reference zoom; the dialog is shown the size the surface draws at
    // FZoom.
    initial.font.setPointSize(render::ViewPointSize(e.font.pointSize(), FZoom));
    initial.color = document::ToQColor(e.font.color, Qt::black);
    const std::optional<FontChoice> choice = Dialogs().AskFont(this, initial);
    if (!choice)
        return false;
    e.font.font.setFamily(choice->font.family());
    // A chosen size of zero or less (a font with no point size) keeps the stored size. Otherwise
    // the size goes back to the reference zoom and never drops below 1 point.
    if (choice->font.pointSize() > 0)
        e.font.font.setPointSize(std::max(ToReferenceZoom(choice->font.pointSize()), 1));
    e.font.font.setBold(choice->font.bold());
    e.font.font.setItalic(choice->font.italic());
    e.font.font.setUnderline(choice->font.underline());
    e.font.font.setStrikeOut(choice->font.strikeOut());
    // The stored colour stays as written while it is still the colour chosen.
    if (document::ToQColor(e.font.color, Qt::black) != choice->color)
        e.font.color = document::FromQColor(choice->color);
    // The inspector's font buttons colour the text's border or the bars as well; the menu
    // command leaves them.
    if (colourBarsOrBorder && e.kind == ElementKind::Text)
        e.borderColor = document::FromQColor(choice->color);
    // The bars take the element's font colour as it stands after the step above, which equals the
    // chosen colour.
    if (colourBarsOrBorder && e.kind == ElementKind::Barcode)
        e.linesColor = e.font.color;
    CommitElement(e);
    TInspectorItem* fontItem =
        ui->SettingList_NXI->Item(e.kind == ElementKind::Text ? QStringLiteral("Text_Font_EDT")
                                                              : QStringLiteral("Barcode_Font_EDT"));
    // The inspector's font item shows the new font at the displayed size, in the chosen colour, as
    // the dialog showed it.
    QFont shown = e.font.font;
    shown.setPointSize(render::ViewPointSize(e.font.pointSize(), FZoom));
    ui->SettingList_NXI->SetValue(fontItem, designer::TInspectorBinder::FontDisplayText(shown));
    ui->SettingList_NXI->SetValueFont(fontItem, shown, choice->color);
    return true;
}

void TBarcode_FRM::Font_PMIClick()
{
    if (ChooseElementFont(FSurface->Current(), false))
        SetSaved(false);
}

void TBarcode_FRM::Text_Font_EDTButtonClick()
{
    // The kind check keeps each inspector button to its own kind of element. The menu command
    // accepts both kinds and leaves the bars and the border uncoloured.
    if (KindOf(FSurface->Current()) == ElementKind::Text &&
        ChooseElementFont(FSurface->Current(), true))
        SetSaved(false);
}

void TBarcode_FRM::Barcode_Font_EDTButtonClick()
{
    if (KindOf(FSurface->Current()) == ElementKind::Barcode &&
        ChooseElementFont(FSurface->Current(), true))
        SetSaved(false);
}

void TBarcode_FRM::Transparent_PMIClick()
{
    const LabelElement* stored = ElementOf(FSurface->Current());
    if (stored && stored->kind == ElementKind::Text) {
        LabelElement e = *stored;
        e.transparent = !e.transparent;
        CommitElement(e);
        ui->Transparent_PMI->setChecked(e.transparent);
        ui->SettingList_NXI->SetBoolean(
            ui->SettingList_NXI->Item(QStringLiteral("Text_Tranparency_CHK")), e.transparent);
    }
    SetSaved(false);
}

void TBarcode_FRM::Border_PMIClick()
{
    const LabelElement* stored = ElementOf(FSurface->Current());
    // Only text elements have a border to toggle; any other selection returns before the saved
    // flag is touched.
    if (!stored || stored->kind != ElementKind::Text)
        return;
    LabelElement e = *stored;
    e.border = !e.border;
    ui->Border_PMI->setChecked(e.border);
    CommitElement(e);
    ui->SettingList_NXI->SetBoolean(ui->SettingList_NXI->Item(QStringLiteral("Text_Border_CHK")),
                                    e.border);
    SetSaved(false);
}

void TBarcode_FRM::RotateElement(QWidget* view, int angle)
{
    const LabelElement* stored = ElementOf(view);
    if (!stored || (stored->kind != ElementKind::Text && stored->kind != ElementKind::Barcode))
        return;
    LabelElement e = *stored;
    const int old = e.angle;
    // The angle is truncated toward zero to a quarter turn and brought into 0 to 359: 450 gives
    // 90, -90 gives 270 and 100 gives 90.
    e.angle = ((angle / 90) * 90 % 360 + 360) % 360;
    // A quarter turn keeps the content's proportions: the box turns with it.
    if ((old % 180 == 0) != (e.angle % 180 == 0))
        std::swap(e.width, e.height);
    CommitElement(e);
}

void TBarcode_FRM::Rotate0_PMIClick(QAction* item)
{
    QWidget* e = FSurface->Current();
    const ElementKind kind = KindOf(e);
    if (!item || (kind != ElementKind::Barcode && kind != ElementKind::Text))
        return;
    // The action's "Tag" property carries the angle in degrees. The inspector's combo index is
    // that angle divided by 90, so a Tag of 270 selects entry 3.
    const int angle = item->property("Tag").toInt();
    RotateElement(e, angle);
    ui->SettingList_NXI->SetItemIndex(
        ui->SettingList_NXI->Item(kind == ElementKind::Barcode ? QStringLiteral("BarcodeAngel_CMB")
                                                               : QStringLiteral("Text_Angel_CMB")),
        angle / 90);
    // ShowSelection runs after the commit, so it sees the turned box.
    ShowSelection(e);
}

void TBarcode_FRM::BarcodeAngel_CMBCloseUp()
{
    QWidget* e = FSurface->Current();
    if (KindOf(e) != ElementKind::Barcode)
        return;
    // The combo's value is read as degrees; RotateElement snaps it to a quarter turn and
    // normalises it.
    RotateElement(e, ui->SettingList_NXI->Value(QStringLiteral("BarcodeAngel_CMB")).toInt());
    ShowSelection(e);
    SetSaved(false);
}

void TBarcode_FRM::Text_Angel_CMBCloseUp()
{
    QWidget* e = FSurface->Current();
    if (KindOf(e) != ElementKind::Text)
        return;
    RotateElement(e, ui->SettingList_NXI->Value(QStringLiteral("Text_Angel_CMB")).toInt());
    ShowSelection(e);
}

// Only text elements align. A negative argument leaves that axis and its inspector button
// untouched, and true tells the caller to mark the document unsaved.
bool TBarcode_FRM::Align(QWidget* view, int horizontal, int vertical)
{
    const LabelElement* stored = ElementOf(view);
    if (!stored || stored->kind != ElementKind::Text)
        return false;
    LabelElement e = *stored;
    if (horizontal >= 0)
        e.hAlignment = horizontal;
    if (vertical >= 0)
        e.vAlignment = vertical;
    CommitElement(e);
    if (horizontal >= 0)
        ui->SettingList_NXI->SetValue(QStringLiteral("Text_Alignment_BTN"),
                                      QString::number(kButtonOfHorizontal[horizontal]));
    if (vertical >= 0)
        ui->SettingList_NXI->SetValue(QStringLiteral("Text_VertAlignment_BTN"),
                                      QString::number(kButtonOfVertical[vertical]));
    return true;
}

void TBarcode_FRM::Left_PMIClick()
{
    if (Align(FSurface->Current(), 0, -1))
        SetSaved(false);
}

void TBarcode_FRM::HCenter_PMIClick()
{
    if (Align(FSurface->Current(), 2, -1))
        SetSaved(false);
}

void TBarcode_FRM::Right_PMIClick()
{
    if (Align(FSurface->Current(), 1, -1))
        SetSaved(false);
}

void TBarcode_FRM::Top_PMIClick()
{
    if (Align(FSurface->Current(), -1, 0))
        SetSaved(false);
}

void TBarcode_FRM::VCenter_PMIClick()
{
    if (Align(FSurface->Current(), -1, 2))
        SetSaved(false);
}

void TBarcode_FRM::Bottom_PMIClick()
{
    if (Align(FSurface->Current(), -1, 1))
        SetSaved(false);
}

namespace {

// The element moved to the top or the bottom of its set's stacking order.
void Restack(std::vector<LabelElement>& elements, const QString& name, bool toFront)
{
    // Only the first element with the given name moves; with no match the vector stays as it is.
    for (auto it = elements.begin(); it != elements.end(); ++it) {
        if (it->name != name)
            continue;
        LabelElement e = std::move(*it);
        // The erase invalidates the iterator, so the loop returns at once instead of advancing it.
        elements.erase(it);
        // To the front means the end of the vector and to the back its start. The other elements
        // keep their relative order.
        if (toFront)
            elements.push_back(std::move(e));
        else
            elements.insert(elements.begin(), std::move(e));
        return;
    }
}

} // namespace

void TBarcode_FRM::BringToFront_PMIClick()
{
    QWidget* e = FSurface->Current();
    // With no active set there is no vector to reorder, and the command does nothing.
    std::vector<LabelElement>* elements = ActiveElements();
    if (KindOf(e) == ElementKind::None || !elements)
        return;
    // Pictures take part as well: the item is offered for them too.
    Restack(*elements, e->objectName(), true);
    // The surface and the element list are rebuilt from the reordered vector, so both show the new
    // order.
    SyncSurface();
    RefreshElementList();
    SetSaved(false);
}

void TBarcode_FRM::SendToBack_PMIClick()
{
    QWidget* e = FSurface->Current();
    std::vector<LabelElement>* elements = ActiveElements();
    if (KindOf(e) == ElementKind::None || !elements)
        return;
    Restack(*elements, e->objectName(), false);
    SyncSurface();
    RefreshElementList();
    SetSaved(false);
}

} // namespace vantu::app
