// Units, rulers and zoom of the main window: the surface is sized from the label box in
// whole millimetres, the elements follow every zoom and box change.
#include "app/BarCode_Components.h"

#include "app/Message_UNT.h"
#include "designer/PixelMMConverter.h"
#include "designer/Ruler_UNT.h"
#include "render/LabelRenderer.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

namespace vantu::app {

// Converts millimetres to pixels at the current zoom and the document scale. ApplyBoxWidth uses it
// for the surface width.
int TBarcode_FRM::MM2Pixel_H(int mm) const
{
    return document::MMToPixels_H(mm, FZoom, FServices.scale);
}

// The counterpart that ApplyBoxHeight uses for the surface height.
int TBarcode_FRM::MM2Pixel_W(int mm) const
{
    return document::MMToPixels_W(mm, FZoom, FServices.scale);
}

// Changing the zoom resizes the frame on both axes and redraws every view from the stored values.
// A repeated value returns at once, and Outter_PNL stays hidden meanwhile so the change is painted
// once.
void TBarcode_FRM::SetZoom(int v)
{
    if (v == FZoom)
        return;
    ui->Outter_PNL->hide();
    // Only 1 and 2 update the menu: at 2 only ZoomIn is enabled, and at 1 only ZoomOut. Any other
    // value leaves both items as they were.
    if (v == 2) {
        ui->ZoomIn_PMI->setEnabled(true);
        ui->ZoomOut_PMI->setEnabled(false);
    } else if (v == 1) {
        ui->ZoomIn_PMI->setEnabled(false);
        ui->ZoomOut_PMI->setEnabled(true);
    }
    FZoom = v;
    ApplyBoxWidth();
    ApplyBoxHeight();
    // The views take the stored values at the new zoom; the model stays as it is.
    SyncSurface();
    ui->Outter_PNL->show();
    PaintRulers();
}

namespace {

// Shared by both axes: frame size from the box item, then the elements rescaled from the
// last applied box size. Returns false when the item reads "0".
template <typename SetFrame>
bool ApplyBoxSize(designer::TNextInspector* inspector, const char* itemName, int& old,
                  designer::ScaleAxis axis, std::vector<document::LabelElement>* elements,
                  SetFrame setFrame)
{
    // A missing item, one reading "0" or a non-positive integer leaves the frame, the elements and
    // old untouched.
    const designer::TInspectorItem* item = inspector->Item(QLatin1String(itemName));
    if (!item || item->Value() == QLatin1String("0"))
        return false;
    const int value = item->AsInteger();
    if (value <= 0)
        return false;
    setFrame(value);
    // Elements are rescaled by the ratio of the new size to the last applied size, and a shrink is
    // passed as the negative ratio old/new. For example, old 51 and new 34 give -1.5, while old 34
    // and new 51 give 1.5. With no active set only the frame changes.
    if (elements && value != old) {
        if (value < old)
            designer::ScaleElements(*elements, -(float(old) / float(value)), axis, false);
        else
            designer::ScaleElements(*elements, float(value) / float(old), axis, false);
    }
    // old is updated even when no elements were scaled, so the next ratio starts from the size now
    // shown.
    old = value;
    return true;
}

} // namespace

void TBarcode_FRM::ApplyBoxWidth()
{
    ui->Outter_PNL->hide();
    // Applies BoxWidth_EDT to the surface width. If it took effect, the handles are hidden and the
    // selection cleared before the views are redrawn from the rescaled model.
    const bool applied = ApplyBoxSize(
        ui->SettingList_NXI, "BoxWidth_EDT", OldWidth, designer::saHorizontal, ActiveElements(),
        [this](int mm) {
            ui->PDesigner_PNL->resize(MM2Pixel_H(mm), ui->PDesigner_PNL->height());
            // The outer frame is 100 pixels wider than the designer panel, leaving room for the
            // rulers.
            ui->Outter_PNL->resize(ui->PDesigner_PNL->width() + 100, ui->Outter_PNL->height());
            PDesigner_PNLResize();
        });
    if (applied) {
        SetHandlesVisible(false);
        SelectElement(nullptr);
        SyncSurface();
    }
    ui->Outter_PNL->show();
}

void TBarcode_FRM::ApplyBoxHeight()
{
    ui->Outter_PNL->hide();
    // The height counterpart of ApplyBoxWidth, reading BoxHeight_EDT and updating OldHeight.
    const bool applied = ApplyBoxSize(
        ui->SettingList_NXI, "BoxHeight_EDT", OldHeight, designer::saVertical, ActiveElements(),
        [this](int mm) {
            ui->PDesigner_PNL->resize(ui->PDesigner_PNL->width(), MM2Pixel_W(mm));
            ui->Outter_PNL->resize(ui->Outter_PNL->width(), ui->PDesigner_PNL->height() + 100);
            PDesigner_PNLResize();
        });
    if (applied) {
        SetHandlesVisible(false);
        SelectElement(nullptr);
        SyncSurface();
    }
    ui->Outter_PNL->show();
}

void TBarcode_FRM::PaintRulers()
{
    // Each ruler draws itself on its own paint; asking them all to repaint is the whole job.
    for (QWidget* r :
         {ui->TopRuler_IMG, ui->ButtomRuler_IMG, ui->LeftRuler_IMG, ui->RightRuler_IMG})
        r->update();
}

void TBarcode_FRM::PDesigner_PNLResize()
{
    // Centres the designer panel in the container. For example, a container 400 wide and a panel
    // 300 wide give a left of 50.
    ui->Container_PNL->setGeometry(0, 0, ui->Outter_PNL->width(), ui->Outter_PNL->height());
    const QRect f((ui->Container_PNL->width() - ui->PDesigner_PNL->width()) / 2,
                  (ui->Container_PNL->height() - ui->PDesigner_PNL->height()) / 2,
                  ui->PDesigner_PNL->width(), ui->PDesigner_PNL->height());
    ui->PDesigner_PNL->move(f.topLeft());
    const int surfaceW = ui->Designer_PNL->width(), surfaceH = ui->Designer_PNL->height();
    // Each ruler is 30 pixels thick. The left and top rulers sit 5 pixels off the panel's edge,
    // and the right and bottom rulers sit 6 pixels past the surface's own size.
    ui->LeftRuler_IMG->setGeometry(f.left() - 30 - 5, f.top(), 30, f.height());
    ui->RightRuler_IMG->setGeometry(f.left() + surfaceW + 6, f.top(), 30, f.height());
    ui->TopRuler_IMG->setGeometry(f.left(), f.top() - 30 - 5, f.width(), 30);
    ui->ButtomRuler_IMG->setGeometry(f.left(), f.top() + surfaceH + 6, f.width(), 30);
    Left_PNLResize();
}

void LayoutScrollContent(TMainWindowComponents& ui_)
{
    // The scroll content is at least the visible area, and large enough for the label and the
    // information strip under it.
    const QSize view = ui_.Container_SCB->viewport()->size();
    // For example, a 500 by 400 viewport, a 300 by 200 frame and a 40-pixel info strip give
    // content of 500 by 400, with the strip at y 360.
    const int w = std::max(view.width(), ui_.Outter_PNL->width() + 2);
    const int h = std::max(view.height(), ui_.Outter_PNL->height() + ui_.Info_PNL->height() + 2);
    ui_.ScrollContent->resize(w, h);
    ui_.Info_PNL->setGeometry(0, h - ui_.Info_PNL->height(), w, ui_.Info_PNL->height());
}

void TBarcode_FRM::Left_PNLResize()
{
    LayoutScrollContent(*ui);
    const int columnH = ui->Container_SCB->viewport()->height();
    const int columnW = ui->Container_SCB->viewport()->width();
    // The frame is centred when it fits the viewport and pinned at 1 otherwise. For example, a
    // viewport 600 high, an info strip of 40 and a frame of 300 give a top of 130; a negative
    // result falls back to 1.
    int top = 1;
    if (ui->Outter_PNL->height() < columnH) {
        top = (columnH - ui->Info_PNL->height() - ui->Outter_PNL->height()) / 2;
        if (top < 0)
            top = 1;
    }
    const int left =
        ui->Outter_PNL->width() < columnW ? (columnW - ui->Outter_PNL->width()) / 2 : 1;
    ui->Outter_PNL->move(left, top);
}

void TBarcode_FRM::Outter_PNLResize()
{
    // Fits the container to the frame, as PDesigner_PNLResize does, and then re-centres.
    ui->Container_PNL->setGeometry(0, 0, ui->Outter_PNL->width(), ui->Outter_PNL->height());
    Left_PNLResize();
}

void TBarcode_FRM::ShowCoordinates(bool visible)
{
    // The coordinates stay hidden while a print job's progress bar is showing.
    if (ui->Watting_PB->isVisible())
        visible = false;
    for (QLabel* l : {ui->YAxis_LBL, ui->YAxisLabel_LBL, ui->XAxis_LBL, ui->XAxisLabel_LBL})
        l->setVisible(visible);
}

void TBarcode_FRM::ShowPointer(int x, int y)
{
    // Shows the pointer position, given in pixels, as millimetres at the current zoom.
    ui->XAxis_LBL->setText(QStringLiteral("%1 میلیمتر").arg(designer::DisplayedMM_H(x, FZoom)));
    ui->YAxis_LBL->setText(QStringLiteral("%1 میلیمتر").arg(designer::DisplayedMM_W(y, FZoom)));
}

void TBarcode_FRM::Zoom_TBChange()
{
    // Skips SetZoom when the slider already holds the zoom in use.
    if (ui->Zoom_TB->value() != FZoom)
        SetZoom(ui->Zoom_TB->value());
}

void TBarcode_FRM::ZoomIn_PMIClick()
{
    // The menu items only move the slider, and its change handler then calls SetZoom.
    ui->Zoom_TB->setValue(1);
}

void TBarcode_FRM::ZoomOut_PMIClick()
{
    ui->Zoom_TB->setValue(2);
}

QImage TBarcode_FRM::CaptureDesignSurface()
{
    // With no active set, an empty set is rendered at the panel's size.
    static const document::LabelSet kEmpty;
    const document::LabelSet* set = ActiveSet();
    return render::RenderSet(set ? *set : kEmpty, ui->Designer_PNL->size(), FZoom);
}

void TBarcode_FRM::Clipboard_PMIClick()
{
    // The label at zoom 2, whatever the zoom shown.
    static const document::LabelSet kEmpty;
    const document::LabelSet* set = ActiveSet();
    // Renders at zoom 2 on a surface size computed from the sheet, whatever the panel's current
    // size.
    const QImage picture = render::RenderSet(
        set ? *set : kEmpty, document::SurfaceSize(FModel.sheet, 2, FServices.scale), 2);
    QApplication::clipboard()->setImage(picture);
    ShowMessageDialog(QStringLiteral("پیام"),
                      QStringLiteral("انتقال به حافظه انجام شد، می توانید در برنامه های دیگر از "
                                     "Ctrl+V یا Paste استفاده نمایید."),
                      MessageKind::Information, QString());
}

} // namespace vantu::app
