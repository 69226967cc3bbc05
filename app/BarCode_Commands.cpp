// The element commands: the element menu with its check marks, and the inspector's font,
// angle and picture-path commands. Each changes the selected element only.
#include "app/BarCode_UNT.h"

#include "app/DialogSeams.h"
#include "app/Message_UNT.h"
#include "app/PictureDialog.h"
#include "barcode/control/vnBarcode.h"
#include "designer/ElementView.h"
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

const QString kCopiedToClipboard = QStringLiteral(
    "انتقال به حافظه انجام شد، می توانید در برنامه های دیگر از Ctrl+V یا Paste استفاده نمایید.");

// Horizontal alignment → the alignment item's button (0 right, 1 centre, 2 left).
int HButtonOf(int a)
{
    static const int buttons[3] = {2, 0, 1};
    return buttons[std::clamp(a, 0, 2)];
}

// Vertical alignment → the vertical item's button (0 top, 1 centre, 2 bottom).
int VButtonOf(int a)
{
    static const int buttons[3] = {0, 2, 1};
    return buttons[std::clamp(a, 0, 2)];
}

} // namespace

void TBarcode_FRM::BuildElementMenu()
{
    QMenu* menu = DesignerOperation_PM;
    auto item = [this](QMenu* into, const char* name, const QString& text,
                       void (TBarcode_FRM::*run)()) {
        QAction* a = into->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (run)
            connect(a, &QAction::triggered, this, [this, run] { RunCommand(run); });
        return a;
    };
    auto sub = [this, menu](const char* name, const QString& text) {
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

    Lock_PMI =
        item(menu, "Lock_PMI", QStringLiteral("عدم تغییر مکان"), &TBarcode_FRM::Lock_PMIClick);
    Lock_PMI->setCheckable(true);
    Font_PMI = item(menu, "Font_PMI", QStringLiteral("قلم"), &TBarcode_FRM::Font_PMIClick);
    Transparent_PMI = item(menu, "Transparent_PMI", QStringLiteral("پس زمینه شفاف"),
                           &TBarcode_FRM::Transparent_PMIClick);
    Transparent_PMI->setCheckable(true);

    QMenu* rotate = sub("Rotate_PMI", QStringLiteral("زاویه"));
    Rotate_PMI = rotate->menuAction();
    auto* angles = new QActionGroup(rotate);
    QAction** angleItems[] = {&Rotate0_PMI, &Rotate90_PMI, &Rotate180_PMI, &Rotate270_PMI};
    const char* angleNames[] = {"Rotate0_PMI", "Rotate90_PMI", "Rotate180_PMI", "Rotate270_PMI"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = radio(angles, item(rotate, angleNames[i], QString::number(i * 90), nullptr));
        a->setProperty("Tag", i * 90);
        connect(a, &QAction::triggered, this, [this, a] { Rotate0_PMIClick(a); });
        *angleItems[i] = a;
    }

    Border_PMI =
        item(menu, "Border_PMI", QStringLiteral("نمایش حاشیه"), &TBarcode_FRM::Border_PMIClick);
    Border_PMI->setCheckable(true);

    QMenu* horizontal = sub("HAlignment_PMI", QStringLiteral("چینش عمودی"));
    HAlignment_PMI = horizontal->menuAction();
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

    connect(DesignerOperation_PM, &QMenu::aboutToShow, this,
            [this] { DesignerOperation_PMPopup(); });
    connect(AdvPopupMenu1, &QMenu::aboutToShow, this, [this] { DesignerOperation_PMPopup(); });
}

void TBarcode_FRM::DesignerOperation_PMPopup()
{
    const LabelElement* e = ElementOf(FCurrentControl);
    const ElementKind kind = e ? e->kind : ElementKind::None;
    const bool several = designer::SurfaceElements(FDesigner).size() > 1;
    BringToFront_PMI->setVisible(several);
    SendToBack_PMI->setVisible(several);

    const bool text = kind == ElementKind::Text;
    for (QAction* a : {Transparent_PMI, VAlignment_PMI, HAlignment_PMI, Border_PMI})
        a->setVisible(text);

    const auto tickAngle = [this](int angle) {
        Rotate0_PMI->setChecked(angle == 0);
        Rotate90_PMI->setChecked(angle == 90);
        Rotate180_PMI->setChecked(angle == 180);
        Rotate270_PMI->setChecked(angle == 270);
    };
    if (text) {
        Border_PMI->setChecked(e->border);
        Transparent_PMI->setChecked(e->transparent);
        Left_PMI->setChecked(e->hAlignment == 0);
        Right_PMI->setChecked(e->hAlignment == 1);
        HCenter_PMI->setChecked(e->hAlignment == 2);
        Top_PMI->setChecked(e->vAlignment == 0);
        Bottom_PMI->setChecked(e->vAlignment == 1);
        VCenter_PMI->setChecked(e->vAlignment == 2);
        tickAngle(e->angle);
    } else if (kind == ElementKind::Barcode) {
        tickAngle(e->angle);
    }
    if (e)
        Lock_PMI->setChecked(e->locked);

    const bool picture = kind == ElementKind::Picture;
    Font_PMI->setVisible(!picture);
    Rotate_PMI->setVisible(!picture);
    ChangeImage_PMI->setVisible(picture);
    ClipboardWMF_PMI->setVisible(kind == ElementKind::Barcode);
}

void TBarcode_FRM::Lock_PMIClick()
{
    const LabelElement* stored = ElementOf(FCurrentControl);
    if (!stored)
        return;
    LabelElement e = *stored;
    e.locked = !e.locked;
    Lock_PMI->setChecked(e.locked);
    CommitElement(e);
    const char* lockItem = e.kind == ElementKind::Picture ? "Image_Lock_CHK"
                           : e.kind == ElementKind::Text  ? "Text_Lock_CHK"
                                                          : "Barcode_Lock_CHK";
    FInspector->SetBoolean(FInspector->Item(QLatin1String(lockItem)), e.locked);
    SetSaved(false);
}

bool TBarcode_FRM::ChooseElementFont(QWidget* view, QColor* chosenColor)
{
    const LabelElement* stored = ElementOf(view);
    if (!stored || (stored->kind != ElementKind::Text && stored->kind != ElementKind::Barcode))
        return false;
    LabelElement e = *stored;
    // The dialog shows the font as the surface does, at the zoom shown.
    FontChoice initial;
    initial.font = e.font.font;
    initial.font.setPointSize(render::ViewPointSize(e.font.pointSize(), FZoom));
    initial.color = document::ToQColor(e.font.color, Qt::black);
    const std::optional<FontChoice> choice = CurrentDialogPresenter().AskFont(this, initial);
    if (!choice)
        return false;
    e.font.font.setFamily(choice->font.family());
    if (choice->font.pointSize() > 0)
        e.font.font.setPointSize(std::max(ToReferenceZoom(choice->font.pointSize()), 1));
    e.font.font.setBold(choice->font.bold());
    e.font.font.setItalic(choice->font.italic());
    e.font.font.setUnderline(choice->font.underline());
    e.font.font.setStrikeOut(choice->font.strikeOut());
    // The stored colour stays as written while it is still the colour chosen.
    if (document::ToQColor(e.font.color, Qt::black) != choice->color)
        e.font.color = document::FromQColor(choice->color);
    if (chosenColor)
        *chosenColor = choice->color;
    if (e.kind == ElementKind::Text && chosenColor)
        e.borderColor = document::FromQColor(choice->color);
    if (e.kind == ElementKind::Barcode && chosenColor)
        e.linesColor = e.font.color;
    CommitElement(e);
    TInspectorItem* fontItem = FInspector->Item(e.kind == ElementKind::Text
                                                    ? QStringLiteral("Text_Font_EDT")
                                                    : QStringLiteral("Barcode_Font_EDT"));
    QFont shown = e.font.font;
    shown.setPointSize(render::ViewPointSize(e.font.pointSize(), FZoom));
    FInspector->SetValue(fontItem, FontDisplayText(shown));
    FInspector->SetValueFont(fontItem, shown, choice->color);
    return true;
}

void TBarcode_FRM::Font_PMIClick()
{
    if (ChooseElementFont(FCurrentControl, nullptr))
        SetSaved(false);
}

void TBarcode_FRM::Text_Font_EDTButtonClick()
{
    QColor color;
    // The inspector's button colours the border with the text.
    if (KindOf(FCurrentControl) == ElementKind::Text && ChooseElementFont(FCurrentControl, &color))
        SetSaved(false);
}

void TBarcode_FRM::Barcode_Font_EDTButtonClick()
{
    QColor color;
    // The inspector's button colours the bars with the caption; the menu command does not.
    if (KindOf(FCurrentControl) == ElementKind::Barcode &&
        ChooseElementFont(FCurrentControl, &color))
        SetSaved(false);
}

void TBarcode_FRM::Transparent_PMIClick()
{
    const LabelElement* stored = ElementOf(FCurrentControl);
    if (stored && stored->kind == ElementKind::Text) {
        LabelElement e = *stored;
        e.transparent = !e.transparent;
        CommitElement(e);
        Transparent_PMI->setChecked(e.transparent);
        FInspector->SetBoolean(FInspector->Item(QStringLiteral("Text_Tranparency_CHK")),
                               e.transparent);
    }
    SetSaved(false);
}

void TBarcode_FRM::Border_PMIClick()
{
    const LabelElement* stored = ElementOf(FCurrentControl);
    if (!stored || stored->kind != ElementKind::Text)
        return;
    LabelElement e = *stored;
    e.border = !e.border;
    Border_PMI->setChecked(e.border);
    CommitElement(e);
    FInspector->SetBoolean(FInspector->Item(QStringLiteral("Text_Border_CHK")), e.border);
    SetSaved(false);
}

void TBarcode_FRM::RotateElement(QWidget* view, int angle)
{
    const LabelElement* stored = ElementOf(view);
    if (!stored || (stored->kind != ElementKind::Text && stored->kind != ElementKind::Barcode))
        return;
    LabelElement e = *stored;
    const int old = e.angle;
    e.angle = ((angle / 90) * 90 % 360 + 360) % 360;
    // A quarter turn keeps the content's proportions: the box turns with it.
    if ((old % 180 == 0) != (e.angle % 180 == 0))
        std::swap(e.width, e.height);
    CommitElement(e);
}

void TBarcode_FRM::Rotate0_PMIClick(QAction* item)
{
    QWidget* e = FCurrentControl;
    const ElementKind kind = KindOf(e);
    if (!item || (kind != ElementKind::Barcode && kind != ElementKind::Text))
        return;
    const int angle = item->property("Tag").toInt();
    RotateElement(e, angle);
    FInspector->SetItemIndex(FInspector->Item(kind == ElementKind::Barcode
                                                  ? QStringLiteral("BarcodeAngel_CMB")
                                                  : QStringLiteral("Text_Angel_CMB")),
                             angle / 90);
    ShowSelection(e);
}

void TBarcode_FRM::BarcodeAngel_CMBCloseUp()
{
    QWidget* e = FCurrentControl;
    if (KindOf(e) != ElementKind::Barcode)
        return;
    RotateElement(e, FInspector->Value(QStringLiteral("BarcodeAngel_CMB")).toInt());
    ShowSelection(e);
    SetSaved(false);
}

void TBarcode_FRM::Text_Angel_CMBCloseUp()
{
    QWidget* e = FCurrentControl;
    if (KindOf(e) != ElementKind::Text)
        return;
    RotateElement(e, FInspector->Value(QStringLiteral("Text_Angel_CMB")).toInt());
    ShowSelection(e);
}

namespace {

// Sets the text element's alignment and the inspector's buttons to match.
bool Align(TBarcode_FRM& w, QWidget* view, int horizontal, int vertical)
{
    const LabelElement* stored = w.ElementOf(view);
    if (!stored || stored->kind != ElementKind::Text)
        return false;
    LabelElement e = *stored;
    if (horizontal >= 0)
        e.hAlignment = horizontal;
    if (vertical >= 0)
        e.vAlignment = vertical;
    w.CommitElement(e);
    designer::TNextInspector* in = w.SettingList_NXI();
    if (horizontal >= 0)
        in->SetValue(QStringLiteral("Text_Alignment_BTN"), QString::number(HButtonOf(horizontal)));
    if (vertical >= 0)
        in->SetValue(QStringLiteral("Text_VertAlignment_BTN"),
                     QString::number(VButtonOf(vertical)));
    return true;
}

} // namespace

void TBarcode_FRM::Left_PMIClick()
{
    if (Align(*this, FCurrentControl, 0, -1))
        SetSaved(false);
}

void TBarcode_FRM::HCenter_PMIClick()
{
    if (Align(*this, FCurrentControl, 2, -1))
        SetSaved(false);
}

void TBarcode_FRM::Right_PMIClick()
{
    if (Align(*this, FCurrentControl, 1, -1))
        SetSaved(false);
}

void TBarcode_FRM::Top_PMIClick()
{
    if (Align(*this, FCurrentControl, -1, 0))
        SetSaved(false);
}

void TBarcode_FRM::VCenter_PMIClick()
{
    if (Align(*this, FCurrentControl, -1, 2))
        SetSaved(false);
}

void TBarcode_FRM::Bottom_PMIClick()
{
    if (Align(*this, FCurrentControl, -1, 1))
        SetSaved(false);
}

namespace {

// The element moved to the top or the bottom of its set's stacking order.
void Restack(std::vector<LabelElement>& elements, const QString& name, bool toFront)
{
    for (auto it = elements.begin(); it != elements.end(); ++it) {
        if (it->name != name)
            continue;
        LabelElement e = std::move(*it);
        elements.erase(it);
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
    QWidget* e = FCurrentControl;
    std::vector<LabelElement>* elements = ActiveElements();
    if (KindOf(e) == ElementKind::None || !elements)
        return;
    // Pictures take part as well: the item is offered for them too.
    Restack(*elements, e->objectName(), true);
    SyncSurface();
    RefreshElementList();
    SetSaved(false);
}

void TBarcode_FRM::SendToBack_PMIClick()
{
    QWidget* e = FCurrentControl;
    std::vector<LabelElement>* elements = ActiveElements();
    if (KindOf(e) == ElementKind::None || !elements)
        return;
    Restack(*elements, e->objectName(), false);
    SyncSurface();
    RefreshElementList();
    SetSaved(false);
}

bool TBarcode_FRM::ChangeElementPicture(QWidget* view)
{
    const LabelElement* stored = ElementOf(view);
    if (!stored || stored->kind != ElementKind::Picture) {
        SetSaved(false);
        return false;
    }
    QString file = CurrentDialogPresenter().GetPictureFileName(this, PictureDialogRequest());
    if (file.isEmpty())
        return false;
    file = QFileInfo(file).absoluteFilePath();
    QString error;
    if (!render::PictureStore::Shared().Reload(file, &error)) {
        // The element keeps its picture and path.
        ShowMessageDialog(QStringLiteral("پیام"),
                          QStringLiteral("فایل تصویر انتخابی قابل خواندن نیست"), MessageKind::Error,
                          error);
        return false;
    }
    LabelElement e = *stored;
    e.src = file;
    CommitElement(e);
    SetSaved(false);
    return true;
}

void TBarcode_FRM::ChangeImage_PMIClick()
{
    ChangeElementPicture(FCurrentControl);
}

void TBarcode_FRM::ImageChange_BTNButtonClick()
{
    QWidget* view = FCurrentControl;
    if (ChangeElementPicture(view))
        FInspector->SetValue(QStringLiteral("ImageChange_BTN"), ElementOf(view)->src);
}

void TBarcode_FRM::ClipboardWMF_PMIClick()
{
    const LabelElement* e = ElementOf(FCurrentControl);
    if (!e || e->kind != ElementKind::Barcode)
        return;
    // The symbol as the element shows it at zoom 2.
    barcode::TvnBarcode symbol;
    render::ConfigureEngine(symbol.Engine(), *e);
    symbol.resize(e->width, e->height);
    symbol.CopyToClipboardWMF();
    ShowMessageDialog(QStringLiteral("پیام"), kCopiedToClipboard, MessageKind::Information);
}

} // namespace vantu::app
