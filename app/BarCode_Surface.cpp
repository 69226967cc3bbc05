// The design surface of the main window: creating elements, selecting them with the eight
// sizing handles, moving and sizing them with the mouse and the keys, deleting them.
#include "app/BarCode_Components.h"

#include "app/Message_UNT.h"
#include "app/PictureDialog.h"
#include "designer/ElementView.h"
#include "render/LabelRenderer.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>

namespace vantu::app {

using designer::KindOf;
using document::ElementKind;

void TBarcode_FRM::Delete_BTNClick()
{
    // The Delete key queues this command even while the button is disabled, so this check makes
    // the shortcut follow the button's state.
    if (!ui->Delete_BTN->isEnabled())
        return;
    // The current view's element is looked up in the active set by its name and erased from the
    // model; SyncSurface then frees the view that no longer has an element.
    if (const document::LabelElement* e = ElementOf(FSurface->Current())) {
        auto& elements = FModel.sets[std::size_t(FActiveSet)].elements;
        elements.erase(elements.begin() + FModel.sets[std::size_t(FActiveSet)].IndexOf(e->name));
        SyncSurface();
    }
    SelectElement(nullptr);
    SetHandlesVisible(false);
    RefreshElementList();
    // Whether any element views are left on the surface decides whether Print, Preview, Delete and
    // Clipboard stay enabled.
    const bool remaining = !designer::SurfaceElements(ui->Designer_PNL).isEmpty();
    SetElementCommandsEnabled(remaining);
    // An empty label is as good as saved.
    SetSaved(!remaining);
}

void TBarcode_FRM::SetHandlesVisible(bool visible)
{
    FSurface->SetHandlesVisible(visible);
}

// The handles are placed around the element before it becomes current, and they are shown only
// after the inspector has been filled for it. A null element changes nothing.
void TBarcode_FRM::ShowSelection(QWidget* element)
{
    if (!element)
        return;
    FSurface->PlaceHandles(element);
    SelectElement(element);
    SetSaved(false);
    FillInspector();
    SetHandlesVisible(true);
}

void TMainWindowComponents::ShowTrouble(const QWidget* element)
{
    // A null element clears the status line. Line breaks in the tooltip become " – " so the text
    // fits on one line: "a\nb" shows as "a – b".
    QString why = element ? element->toolTip() : QString();
    Trouble_LBL->setText(why.replace(u'\n', QStringLiteral(" – ")));
}

// Shows only the inspector group that matches the element's kind. A text element's current field
// becomes its caption, a barcode's becomes its type, and a picture's current field is left
// unchanged. Null hides all three groups and disables Delete.
void TBarcode_FRM::SelectElement(QWidget* e)
{
    using designer::TInspectorItem;
    TInspectorItem* barcode = ui->SettingList_NXI->Item(QStringLiteral("Barcode"));
    TInspectorItem* text = ui->SettingList_NXI->Item(QStringLiteral("Text"));
    TInspectorItem* image = ui->SettingList_NXI->Item(QStringLiteral("Image"));
    // The status line says why the selected barcode shows the red cross.
    ui->ShowTrouble(e);
    // Selecting the element that is already current skips both branches, so the inspector keeps
    // its current field; only the status line is refreshed.
    if (!e) {
        for (TInspectorItem* c : {barcode, text, image})
            ui->SettingList_NXI->SetItemVisible(c, false);
        SetCommandEnabled(ui->Delete_BTN, false);
        ui->SettingList_NXI->viewport()->update();
    } else if (e != FSurface->Current()) {
        const ElementKind kind = KindOf(e);
        ui->SettingList_NXI->SetItemVisible(barcode, kind == ElementKind::Barcode);
        ui->SettingList_NXI->SetItemVisible(text, kind == ElementKind::Text);
        ui->SettingList_NXI->SetItemVisible(image, kind == ElementKind::Picture);
        if (kind == ElementKind::Text)
            ui->SettingList_NXI->setCurrentItem(
                ui->SettingList_NXI->Item(QStringLiteral("Text_Caption_EDT")));
        else if (kind == ElementKind::Barcode)
            ui->SettingList_NXI->setCurrentItem(
                ui->SettingList_NXI->Item(QStringLiteral("BarcodeType_CMB")));
        SetCommandEnabled(ui->Delete_BTN, true);
        ui->SettingList_NXI->viewport()->update();
    }
    // Set last, so the comparison above is made against the element selected before.
    FSurface->SetCurrent(e);
}

void TBarcode_FRM::SetElementCommandsEnabled(bool enabled)
{
    // Read back through IsAllowPrint.
    FIsAllowPrint = enabled;
    SetCommandEnabled(ui->Print_BTN, enabled);
    SetCommandEnabled(ui->Preview_BTN, enabled);
    SetCommandEnabled(ui->Delete_BTN, enabled);
    ui->Print_PMI->setEnabled(enabled);
    ui->Preview_PMI->setEnabled(enabled);
    ui->Clipboard_PMI->setEnabled(enabled);
}

void TBarcode_FRM::RepaintElements()
{
    FSurface->RepaintElements();
}

void TBarcode_FRM::ClearDesignSurface()
{
    // Off the surface at once, freed once the event being handled is over: a command started
    // from an element's own event may replace the surface.
    for (QWidget* e : designer::SurfaceElements(ui->Designer_PNL)) {
        e->hide();
        e->setParent(nullptr);
        e->deleteLater();
    }
    // The selection is cleared only after every view is off the surface, so no handles stay on a
    // view waiting to be freed.
    SelectElement(nullptr);
    SetHandlesVisible(false);
}

QWidget* TBarcode_FRM::CurrentControl() const
{
    return FSurface->Current();
}

designer::TDesignSurface* TBarcode_FRM::Designer_PNL() const
{
    return ui->Designer_PNL;
}

designer::TDesignerFrame* TBarcode_FRM::PDesigner_PNL() const
{
    return ui->PDesigner_PNL;
}

// The handle list is owned by the surface controller; the reference lives as long as FSurface
// does.
const QList<designer::TSizingHandle*>& TBarcode_FRM::Nodes() const
{
    return FSurface->Handles();
}

// The mouse events of element views and sizing handles pass straight to the surface controller,
// which moves and sizes them.
void TBarcode_FRM::ElementMouseDown(QWidget* element, const QPoint& globalPos)
{
    FSurface->ElementMouseDown(element, globalPos);
}

void TBarcode_FRM::ElementMouseMove(QWidget* element, const QPoint& localPos,
                                    const QPoint& globalPos)
{
    FSurface->ElementMouseMove(element, localPos, globalPos);
}

void TBarcode_FRM::ElementMouseUp(QWidget* element)
{
    FSurface->ElementMouseUp(element);
}

// The element itself is not used: the element list is synced to whatever the surface has as its
// current element.
void TBarcode_FRM::ElementClick(QWidget*)
{
    SyncElementListSelection();
}

void TBarcode_FRM::HandleMouseDown(designer::TSizingHandle* handle, const QPoint& globalPos)
{
    FSurface->HandleMouseDown(handle, globalPos);
}

void TBarcode_FRM::HandleMouseMove(designer::TSizingHandle* handle, const QPoint& globalPos)
{
    FSurface->HandleMouseMove(handle, globalPos);
}

void TBarcode_FRM::HandleMouseUp(designer::TSizingHandle* handle)
{
    FSurface->HandleMouseUp(handle);
}

void TBarcode_FRM::ElementMenuRequested(QWidget*, const QPoint& globalPos)
{
    // The operations menu opens only when it has at least one entry.
    if (!ui->DesignerOperation_PM->isEmpty())
        ui->DesignerOperation_PM->popup(globalPos);
}

// A press on the empty surface deselects everything, folds the General group and puts the label
// title field current in the inspector.
void TBarcode_FRM::Designer_PNLMouseDown()
{
    SetHandlesVisible(false);
    SelectElement(nullptr);
    if (designer::TInspectorItem* general = ui->SettingList_NXI->Item(QStringLiteral("General")))
        general->setExpanded(false);
    ui->SettingList_NXI->setCurrentItem(
        ui->SettingList_NXI->Item(QStringLiteral("LabelTitle_EDT")));
    SyncElementListSelection();
}

bool TBarcode_FRM::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Only Shift, Ctrl, Alt and Meta count when matching a shortcut; the keypad flag is kept
    // apart.
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_N:
            // New, Open, Print and Save are queued and still report the key as not consumed.
            Queue(&TBarcode_FRM::New_BTNClick);
            return false;
        case Qt::Key_O:
            Queue(&TBarcode_FRM::Open_BTNClick);
            return false;
        case Qt::Key_P:
            Queue(&TBarcode_FRM::Print_BTNClick);
            return false;
        case Qt::Key_S:
            Queue(&TBarcode_FRM::Save_BTNClick);
            return false;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            // Both zoom shortcuts set the zoom slider directly, to 2 for in and 1 for out, rather
            // than stepping it.
            ui->Zoom_TB->setValue(2);
            return true;
        case Qt::Key_Minus:
            // Ctrl with the keypad minus is left unhandled, so it does not zoom out.
            if (keypad)
                return false;
            ui->Zoom_TB->setValue(1);
            return true;
        default:
            break;
        }
    }
    // Ctrl and "+" is Ctrl+Shift+= on most keyboards.
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) &&
        (key == Qt::Key_Plus || key == Qt::Key_Equal)) {
        ui->Zoom_TB->setValue(2);
        return true;
    }
    // Undo and redo act on the document unless an inspector editor has the keys for its text.
    const bool undoKey = mods == Qt::ControlModifier && (key == Qt::Key_Z || key == Qt::Key_Y);
    const bool redoKey = mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Z;
    if (undoKey || redoKey) {
        // When an inspector item or any line edit has focus, the key is passed on so the editor
        // undoes its own text.
        if (InspectorSelected || qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            return false;
        // Queued: a step may free the element view whose key event this is.
        Queue(key == Qt::Key_Z && !redoKey ? &TBarcode_FRM::Undo_PMIClick
                                           : &TBarcode_FRM::Redo_PMIClick);
        return true;
    }
    // Element keys leave the inspector's fields alone while they are being edited.
    if (!FSurface->Current() || InspectorSelected)
        return false;
    // Delete is queued only when an element is current and the inspector is not being edited;
    // unmodified Delete is still reported as not consumed.
    if (key == Qt::Key_Delete && mods == Qt::NoModifier) {
        Queue(&TBarcode_FRM::Delete_BTNClick);
        return false;
    }
    // The remaining keys get the full modifiers, keypad flag included, for the controller to
    // interpret.
    return FSurface->ElementKey(key, modifiers);
}

bool TBarcode_FRM::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        // A click on a command's caption runs the command.
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A widget points at its command through its "Command" property; a widget without one is
        // not affected here.
        auto* button = qobject_cast<QToolButton*>(watched->property("Command").value<QObject*>());
        if (button && mouse->button() == Qt::LeftButton) {
            if (button->isEnabled())
                button->click();
            // A left release on a caption is consumed even when its button is disabled, so the
            // click goes no further.
            return true;
        }
        break;
    }
    case QEvent::Resize:
        // Resizing the outer panel or the scroll area's viewport re-lays out the part that depends
        // on it; the event still goes on to QMainWindow.
        if (watched == ui->Outter_PNL)
            Outter_PNLResize();
        else if (watched == ui->Container_SCB->viewport())
            Left_PNLResize();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vantu::app
