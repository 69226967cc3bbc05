// Units, rulers and zoom of the main window: the surface is sized from the label box in
// whole millimetres, the elements follow every zoom and box change.
#include "app/BarCode_UNT.h"

#include "app/Message_UNT.h"
#include "designer/PixelMMConverter.h"
#include "render/LabelRenderer.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

namespace vantu::app {

int TBarcode_FRM::MM2Pixel_H(int mm) const { return document::MMToPixels_H(mm, FZoom, FScale); }

int TBarcode_FRM::MM2Pixel_W(int mm) const { return document::MMToPixels_W(mm, FZoom, FScale); }

void TBarcode_FRM::SetZoom(int v)
{
    if (v == FZoom)
        return;
    Outter_PNL->hide();
    if (v == 2) {
        ZoomIn_PMI->setEnabled(true);
        ZoomOut_PMI->setEnabled(false);
    } else if (v == 1) {
        ZoomIn_PMI->setEnabled(false);
        ZoomOut_PMI->setEnabled(true);
    }
    FZoom = v;
    ApplyBoxWidth();
    ApplyBoxHeight();
    // The views take the stored values at the new zoom; the model stays as it is.
    SyncSurface();
    Outter_PNL->show();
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
    const designer::TInspectorItem* item = inspector->Item(QLatin1String(itemName));
    if (!item || item->Value() == QLatin1String("0"))
        return false;
    const int value = item->AsInteger();
    if (value <= 0)
        return false;
    setFrame(value);
    if (elements && value != old) {
        if (value < old)
            designer::ScaleElements(*elements, -(float(old) / float(value)), axis, false);
        else
            designer::ScaleElements(*elements, float(value) / float(old), axis, false);
    }
    old = value;
    return true;
}

} // namespace

void TBarcode_FRM::ApplyBoxWidth()
{
    Outter_PNL->hide();
    const bool applied =
        ApplyBoxSize(FInspector, "BoxWidth_EDT", OldWidth, designer::saHorizontal, ActiveElements(),
                     [this](int mm) {
                         FFrame->resize(MM2Pixel_H(mm), FFrame->height());
                         Outter_PNL->resize(FFrame->width() + 100, Outter_PNL->height());
                         PDesigner_PNLResize();
                     });
    if (applied) {
        SetHandlesVisible(false);
        SelectElement(nullptr);
        SyncSurface();
    }
    Outter_PNL->show();
}

void TBarcode_FRM::ApplyBoxHeight()
{
    Outter_PNL->hide();
    const bool applied =
        ApplyBoxSize(FInspector, "BoxHeight_EDT", OldHeight, designer::saVertical, ActiveElements(),
                     [this](int mm) {
                         FFrame->resize(FFrame->width(), MM2Pixel_W(mm));
                         Outter_PNL->resize(Outter_PNL->width(), FFrame->height() + 100);
                         PDesigner_PNLResize();
                     });
    if (applied) {
        SetHandlesVisible(false);
        SelectElement(nullptr);
        SyncSurface();
    }
    Outter_PNL->show();
}

void TBarcode_FRM::PaintRulers()
{
    // Each ruler draws itself on its own paint; asking them all to repaint is the whole job.
    for (QWidget* r : {TopRuler_IMG, ButtomRuler_IMG, LeftRuler_IMG, RightRuler_IMG})
        r->update();
}

void TBarcode_FRM::PDesigner_PNLResize()
{
    Container_PNL->setGeometry(0, 0, Outter_PNL->width(), Outter_PNL->height());
    const QRect f((Container_PNL->width() - FFrame->width()) / 2,
                  (Container_PNL->height() - FFrame->height()) / 2, FFrame->width(),
                  FFrame->height());
    FFrame->move(f.topLeft());
    const int surfaceW = FDesigner->width(), surfaceH = FDesigner->height();
    LeftRuler_IMG->setGeometry(f.left() - 30 - 5, f.top(), 30, f.height());
    RightRuler_IMG->setGeometry(f.left() + surfaceW + 6, f.top(), 30, f.height());
    TopRuler_IMG->setGeometry(f.left(), f.top() - 30 - 5, f.width(), 30);
    ButtomRuler_IMG->setGeometry(f.left(), f.top() + surfaceH + 6, f.width(), 30);
    Left_PNLResize();
}

void TBarcode_FRM::LayoutScrollContent()
{
    // The scroll content is at least the visible area, and large enough for the label and the
    // information strip under it.
    const QSize view = Container_SCB->viewport()->size();
    const int w = std::max(view.width(), Outter_PNL->width() + 2);
    const int h = std::max(view.height(), Outter_PNL->height() + Info_PNL->height() + 2);
    ScrollContent->resize(w, h);
    Info_PNL->setGeometry(0, h - Info_PNL->height(), w, Info_PNL->height());
}

void TBarcode_FRM::Left_PNLResize()
{
    LayoutScrollContent();
    const int columnH = Container_SCB->viewport()->height();
    const int columnW = Container_SCB->viewport()->width();
    int top = 1;
    if (Outter_PNL->height() < columnH) {
        top = (columnH - Info_PNL->height() - Outter_PNL->height()) / 2;
        if (top < 0)
            top = 1;
    }
    const int left = Outter_PNL->width() < columnW ? (columnW - Outter_PNL->width()) / 2 : 1;
    Outter_PNL->move(left, top);
}

void TBarcode_FRM::Outter_PNLResize()
{
    Container_PNL->setGeometry(0, 0, Outter_PNL->width(), Outter_PNL->height());
    Left_PNLResize();
}

void TBarcode_FRM::ShowCoordinates(bool visible)
{
    if (Watting_PB->isVisible())
        visible = false;
    for (QLabel* l : {YAxis_LBL, YAxisLabel_LBL, XAxis_LBL, XAxisLabel_LBL})
        l->setVisible(visible);
}

void TBarcode_FRM::ShowPointer(int x, int y)
{
    XAxis_LBL->setText(QStringLiteral("%1 میلیمتر").arg(designer::DisplayedMM_H(x, FZoom)));
    YAxis_LBL->setText(QStringLiteral("%1 میلیمتر").arg(designer::DisplayedMM_W(y, FZoom)));
}

void TBarcode_FRM::Zoom_TBChange()
{
    if (Zoom_TB->value() != FZoom)
        SetZoom(Zoom_TB->value());
}

void TBarcode_FRM::ZoomIn_PMIClick() { Zoom_TB->setValue(1); }

void TBarcode_FRM::ZoomOut_PMIClick() { Zoom_TB->setValue(2); }

QImage TBarcode_FRM::CaptureDesignSurface()
{
    static const document::LabelSet kEmpty;
    const document::LabelSet* set = ActiveSet();
    return render::RenderSet(set ? *set : kEmpty, FDesigner->size(), FZoom);
}

void TBarcode_FRM::Clipboard_PMIClick()
{
    // The label at zoom 2, whatever the zoom shown.
    static const document::LabelSet kEmpty;
    const document::LabelSet* set = ActiveSet();
    const QImage picture = render::RenderSet(
        set ? *set : kEmpty, document::SurfaceSize(FModel.sheet, 2, FScale), 2);
    QApplication::clipboard()->setImage(picture);
    ShowMessageDialog(QStringLiteral("پیام"),
                      QStringLiteral("انتقال به حافظه انجام شد، می توانید در برنامه های دیگر از "
                                     "Ctrl+V یا Paste استفاده نمایید."),
                      MessageKind::Information, QString());
}

} // namespace vantu::app
