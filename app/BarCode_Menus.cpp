// The element menu with its check marks, and the thumbnail strip with the set buttons.
#include "app/BarCode_Components.h"

#include "app/BarCode_Undo.h"
#include "app/Thumbnails.h"
#include "designer/ElementView.h"
#include "render/LabelRenderer.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>

namespace vantu::app {

using document::ElementKind;
using document::LabelElement;

// Builds the element popup into DesignerOperation_PM and keeps each action in its member, so
// DesignerOperation_PMPopup can show, hide and tick them later. Each object name matches its
// member name.
void TMainWindowComponents::BuildElementMenu(TBarcode_FRM& w)
{
    QMenu* menu = DesignerOperation_PM;
    // Adds one action with the given object name. A null handler leaves the action unconnected, so
    // the caller can connect a handler that needs the action itself, as the angle items and
    // FitBarcode_PMI do.
    auto item = [&w](QMenu* into, const char* name, const QString& text,
                     void (TBarcode_FRM::*run)()) {
        QAction* a = into->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (run)
            QObject::connect(a, &QAction::triggered, &w, [&w, run] { (w.*run)(); });
        return a;
    };
    // Each submenu is created with the top menu as its parent and is laid out left to right
    // whatever the window's direction; its menu action carries the given object name.
    auto sub = [&w, menu](const char* name, const QString& text) {
        auto* m = new QMenu(text, menu);
        m->setLayoutDirection(Qt::LeftToRight);
        QAction* a = menu->addMenu(m);
        a->setObjectName(QLatin1String(name));
        return m;
    };
    // The check marks are set from the element each time the menu opens and by the commands
    // themselves, so Qt's own toggling of a checkable item is not relied on.
    auto radio = [](QActionGroup* group, QAction* a) {
        a->setCheckable(true);
        group->addAction(a);
        return a;
    };

    // Lock, Transparent and Border are checkable but belong to no group, so each ticks on its own;
    // DesignerOperation_PMPopup sets their ticks from the element.
    Lock_PMI =
        item(menu, "Lock_PMI", QStringLiteral("عدم تغییر مکان"), &TBarcode_FRM::Lock_PMIClick);
    Lock_PMI->setCheckable(true);
    Font_PMI = item(menu, "Font_PMI", QStringLiteral("قلم"), &TBarcode_FRM::Font_PMIClick);
    Transparent_PMI = item(menu, "Transparent_PMI", QStringLiteral("پس زمینه شفاف"),
                           &TBarcode_FRM::Transparent_PMIClick);
    Transparent_PMI->setCheckable(true);

    QMenu* rotate = sub("Rotate_PMI", QStringLiteral("زاویه"));
    Rotate_PMI = rotate->menuAction();
    // The group makes the four angles exclusive, so checking one unticks the other three.
    auto* angles = new QActionGroup(rotate);
    QAction** angleItems[] = {&Rotate0_PMI, &Rotate90_PMI, &Rotate180_PMI, &Rotate270_PMI};
    const char* angleNames[] = {"Rotate0_PMI", "Rotate90_PMI", "Rotate180_PMI", "Rotate270_PMI"};
    // i * 90 gives 0, 90, 180 and 270, used both as the caption and as the "Tag" property.
    for (int i = 0; i < 4; ++i) {
        QAction* a = radio(angles, item(rotate, angleNames[i], QString::number(i * 90), nullptr));
        a->setProperty("Tag", i * 90);
        // All four angles share one handler and pass it the triggering action, so the handler can
        // tell the angles apart only through that action.
        QObject::connect(a, &QAction::triggered, &w, [&w, a] { w.Rotate0_PMIClick(a); });
        *angleItems[i] = a;
    }

    Border_PMI =
        item(menu, "Border_PMI", QStringLiteral("نمایش حاشیه"), &TBarcode_FRM::Border_PMIClick);
    Border_PMI->setCheckable(true);

    QMenu* horizontal = sub("HAlignment_PMI", QStringLiteral("چینش عمودی"));
    HAlignment_PMI = horizontal->menuAction();
    // Left, centre and right form one exclusive group, and top, centre and bottom form another, so
    // each axis shows a single tick.
    auto* hGroup = new QActionGroup(horizontal);
    Left_PMI = radio(hGroup, item(horizontal, "Left_PMI", QStringLiteral("چپ چین"),
                                  &TBarcode_FRM::Left_PMIClick));
    HCenter_PMI = radio(hGroup, item(horizontal, "HCenter_PMI", QStringLiteral("وسط چین"),
                                     &TBarcode_FRM::HCenter_PMIClick));
    Right_PMI = radio(hGroup, item(horizontal, "Right_PMI", QStringLiteral("راست چین"),
                                   &TBarcode_FRM::Right_PMIClick));

    QMenu* vertical = sub("VAlignment_PMI", QStringLiteral("چینش افقی"));
    VAlignment_PMI = vertical->menuAction();
    auto* vGroup = new QActionGroup(vertical);
    Top_PMI = radio(vGroup,
                    item(vertical, "Top_PMI", QStringLiteral("بالا"), &TBarcode_FRM::Top_PMIClick));
    VCenter_PMI = radio(vGroup, item(vertical, "VCenter_PMI", QStringLiteral("وسط"),
                                     &TBarcode_FRM::VCenter_PMIClick));
    Bottom_PMI = radio(vGroup, item(vertical, "Bottom_PMI", QStringLiteral("پایین"),
                                    &TBarcode_FRM::Bottom_PMIClick));

    BringToFront_PMI = item(menu, "BringToFront_PMI", QStringLiteral("فرستادن به جلو"),
                            &TBarcode_FRM::BringToFront_PMIClick);
    SendToBack_PMI = item(menu, "SendToBack_PMI", QStringLiteral("فرستادن به پشت"),
                          &TBarcode_FRM::SendToBack_PMIClick);
    ClipboardWMF_PMI = item(menu, "ClipboardWMF_PMI", QStringLiteral("Clipboard (WMF) انتقال به"),
                            &TBarcode_FRM::ClipboardWMF_PMIClick);
    ChangeImage_PMI = item(menu, "ChangeImage_PMI", QStringLiteral("تغییر تصویر"),
                           &TBarcode_FRM::ChangeImage_PMIClick);

    FitBarcode_PMI =
        item(menu, "FitBarcode_PMI", QStringLiteral("بزرگ کردن کادر به اندازه بارکد"), nullptr);
    // Fits the current element's box to its barcode. It returns before committing when there is no
    // element or when the fitted box equals the stored one, so an unchanged element is never
    // recorded as an edit.
    QObject::connect(FitBarcode_PMI, &QAction::triggered, &w, [&w] {
        const LabelElement* e = w.ElementOf(w.CurrentControl());
        if (!e)
            return;
        const LabelElement fitted = render::FitBarcodeBox(*e);
        if (fitted == *e)
            return;
        // CommitElement writes the model and redraws the view. SetSaved(false) then records the
        // step in the history, and ShowSelection puts the handles on the new box.
        w.CommitElement(fitted);
        w.SetSaved(false);
        w.ShowSelection(w.CurrentControl());
    });

    // Both menus refresh on every open, so the visibility and ticks match the element that is
    // current at that moment.
    QObject::connect(DesignerOperation_PM, &QMenu::aboutToShow, &w,
                     [&w] { w.DesignerOperation_PMPopup(); });
    QObject::connect(AdvPopupMenu1, &QMenu::aboutToShow, &w,
                     [&w] { w.DesignerOperation_PMPopup(); });
}

// Shows only the commands that suit the current element's kind and ticks the choices from its
// stored values. With no current element the kind is None, so the text and barcode branches are
// skipped.
void TBarcode_FRM::DesignerOperation_PMPopup()
{
    ui->Undo_PMI->setEnabled(FHistory->Stack().canUndo());
    ui->Redo_PMI->setEnabled(FHistory->Stack().canRedo());
    const LabelElement* e = ElementOf(FSurface->Current());
    const ElementKind kind = e ? e->kind : ElementKind::None;
    // The stacking commands appear only when the surface holds more than one element view.
    const bool several = designer::SurfaceElements(ui->Designer_PNL).size() > 1;
    ui->BringToFront_PMI->setVisible(several);
    ui->SendToBack_PMI->setVisible(several);

    const bool text = kind == ElementKind::Text;
    // Transparency, both alignment submenus and the border are shown for text elements only.
    for (QAction* a : {ui->Transparent_PMI, ui->VAlignment_PMI, ui->HAlignment_PMI, ui->Border_PMI})
        a->setVisible(text);

    // An angle other than 0, 90, 180 or 270 leaves all four items unticked.
    const auto tickAngle = [this](int angle) {
        ui->Rotate0_PMI->setChecked(angle == 0);
        ui->Rotate90_PMI->setChecked(angle == 90);
        ui->Rotate180_PMI->setChecked(angle == 180);
        ui->Rotate270_PMI->setChecked(angle == 270);
    };
    if (text) {
        ui->Border_PMI->setChecked(e->border);
        ui->Transparent_PMI->setChecked(e->transparent);
        // hAlignment 0, 1 and 2 map to left, right and centre, and vAlignment 0, 1 and 2 map to
        // top, bottom and centre. Any other value ticks nothing in that group.
        ui->Left_PMI->setChecked(e->hAlignment == 0);
        ui->Right_PMI->setChecked(e->hAlignment == 1);
        ui->HCenter_PMI->setChecked(e->hAlignment == 2);
        ui->Top_PMI->setChecked(e->vAlignment == 0);
        ui->Bottom_PMI->setChecked(e->vAlignment == 1);
        ui->VCenter_PMI->setChecked(e->vAlignment == 2);
        tickAngle(e->angle);
    } else if (kind == ElementKind::Barcode) {
        tickAngle(e->angle);
    }
    // With no current element the lock item keeps whatever tick it had before.
    if (e)
        ui->Lock_PMI->setChecked(e->locked);

    // Offered while the box is too small for the symbol at some zoom and a larger one helps.
    ui->FitBarcode_PMI->setVisible(kind == ElementKind::Barcode &&
                                   !(render::FitBarcodeBox(*e) == *e));

    // A picture swaps the font and angle commands for the change-image command. The WMF clipboard
    // copy is shown for barcodes only.
    const bool picture = kind == ElementKind::Picture;
    ui->Font_PMI->setVisible(!picture);
    ui->Rotate_PMI->setVisible(!picture);
    ui->ChangeImage_PMI->setVisible(picture);
    ui->ClipboardWMF_PMI->setVisible(kind == ElementKind::Barcode);
}

// Creates the thumbnail strip in the thumbnail container and wires the strip and the four set
// buttons to the window's handlers, then returns the strip.
TThumbnailStrip* TMainWindowComponents::BuildSetStrip(TBarcode_FRM& w)
{
    auto* strip = new TThumbnailStrip(ThumbsContainer_PNL, ThumbsContainer_SCRB->widget());
    // When the strip is resized, the entry heights are recomputed from the box size and the
    // container width.
    strip->OnResize = [&w] { w.ThumbsContainer_PNLResize(); };
    // Clicking a thumbnail switches the surface to that set through Image2Click.
    QObject::connect(strip, &TThumbnailStrip::PictureClicked, &w,
                     [&w](QWidget* picture) { w.Image2Click(picture); });
    QObject::connect(NewSet_BTN, &QToolButton::clicked, &w, [&w] { w.NewSet_BTNClick(); });
    QObject::connect(CopySet_BTN, &QToolButton::clicked, &w, [&w] { w.CopySet_BTNClick(); });
    QObject::connect(DeleteSet_BTN, &QToolButton::clicked, &w, [&w] { w.DeleteSet_BTNClick(); });
    QObject::connect(ExcelImport_BTN, &QToolButton::clicked, &w,
                     [&w] { w.ExcelImport_BTNClick(); });
    return strip;
}

} // namespace vantu::app
