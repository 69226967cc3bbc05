// The element commands: the element menu with its check marks, and the inspector's font,
// angle and picture-path commands. Each changes the selected element only.
#include "app/BarCode_UNT.h"

#include "app/DialogSeams.h"
#include "app/Message_UNT.h"
#include "app/PictureDialog.h"
#include "barcode/control/vnBarcode.h"
#include "designer/PictureElement.h"
#include "designer/TextElement.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>

namespace vantu::app {

using designer::ElementKind;
using designer::KindOf;
using designer::TInspectorItem;
using designer::TTextElement;

namespace {

const QString kCopiedToClipboard = QStringLiteral(
    "انتقال به حافظه انجام شد، می توانید در برنامه های دیگر از Ctrl+V یا Paste استفاده نمایید.");

TTextElement* AsText(QWidget* e)
{
    return KindOf(e) == ElementKind::Text ? static_cast<TTextElement*>(e) : nullptr;
}

barcode::TvnBarcode* AsBarcode(QWidget* e)
{
    return KindOf(e) == ElementKind::Barcode ? static_cast<barcode::TvnBarcode*>(e) : nullptr;
}

designer::TPictureElement* AsPicture(QWidget* e)
{
    return KindOf(e) == ElementKind::Picture ? static_cast<designer::TPictureElement*>(e) : nullptr;
}

// The angle of a barcode or text element; 0 for anything else.
int AngleOf(QWidget* e)
{
    if (auto* t = AsText(e))
        return t->Angle();
    if (auto* b = AsBarcode(e))
        return b->Angle();
    return 0;
}

// The dialog's choice laid over the element's font: family, size and style; the rest of the
// font (its rendering hints) stays.
QFont WithChoice(QFont font, const QFont& chosen)
{
    font.setFamily(chosen.family());
    if (chosen.pointSize() > 0)
        font.setPointSize(chosen.pointSize());
    font.setBold(chosen.bold());
    font.setItalic(chosen.italic());
    font.setUnderline(chosen.underline());
    font.setStrikeOut(chosen.strikeOut());
    return font;
}

// Horizontal alignment → the alignment item's button (0 right, 1 centre, 2 left).
int HButtonOf(TTextElement::HAlignment a)
{
    switch (a) {
    case TTextElement::taRightJustify:
        return 0;
    case TTextElement::taCenter:
        return 1;
    case TTextElement::taLeftJustify:
        return 2;
    }
    return 0;
}

// Vertical alignment → the vertical item's button (0 top, 1 centre, 2 bottom).
int VButtonOf(TTextElement::VAlignment a)
{
    switch (a) {
    case TTextElement::vaTop:
        return 0;
    case TTextElement::vaCenter:
        return 1;
    case TTextElement::vaBottom:
        return 2;
    }
    return 0;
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
    QWidget* e = FCurrentControl;
    const ElementKind kind = KindOf(e);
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
    if (auto* t = AsText(e)) {
        Border_PMI->setChecked(t->Border() == TTextElement::ebsSingle);
        Transparent_PMI->setChecked(t->Transparent());
        Left_PMI->setChecked(t->HAlign() == TTextElement::taLeftJustify);
        Right_PMI->setChecked(t->HAlign() == TTextElement::taRightJustify);
        HCenter_PMI->setChecked(t->HAlign() == TTextElement::taCenter);
        Top_PMI->setChecked(t->VAlign() == TTextElement::vaTop);
        Bottom_PMI->setChecked(t->VAlign() == TTextElement::vaBottom);
        VCenter_PMI->setChecked(t->VAlign() == TTextElement::vaCenter);
        tickAngle(t->Angle());
    } else if (auto* b = AsBarcode(e)) {
        tickAngle(b->Angle());
    }
    if (kind != ElementKind::None)
        Lock_PMI->setChecked(designer::ElementTag(e) != 0);

    const bool picture = kind == ElementKind::Picture;
    Font_PMI->setVisible(!picture);
    Rotate_PMI->setVisible(!picture);
    ChangeImage_PMI->setVisible(picture);
    ClipboardWMF_PMI->setVisible(kind == ElementKind::Barcode);
}

void TBarcode_FRM::Lock_PMIClick()
{
    QWidget* e = FCurrentControl;
    if (!e)
        return;
    const bool locked = designer::ElementTag(e) == 0;
    Lock_PMI->setChecked(locked);
    designer::SetElementTag(e, locked ? 1 : 0);
    const char* lockItem = nullptr;
    switch (KindOf(e)) {
    case ElementKind::Picture:
        lockItem = "Image_Lock_CHK";
        break;
    case ElementKind::Text:
        lockItem = "Text_Lock_CHK";
        break;
    case ElementKind::Barcode:
        lockItem = "Barcode_Lock_CHK";
        break;
    case ElementKind::None:
        break;
    }
    if (lockItem)
        FInspector->SetBoolean(FInspector->Item(QLatin1String(lockItem)), locked);
    SetSaved(false);
}

bool TBarcode_FRM::ChooseElementFont(QWidget* e, QColor* chosenColor)
{
    auto* t = AsText(e);
    auto* b = AsBarcode(e);
    if (!t && !b)
        return false;
    FontChoice initial;
    initial.font = t ? t->font() : b->CaptionHuman().Font();
    initial.color = t ? t->FontColor() : b->CaptionHuman().FontColor();
    const std::optional<FontChoice> choice = CurrentDialogPresenter().AskFont(this, initial);
    if (!choice)
        return false;
    const QFont font = WithChoice(initial.font, choice->font);
    TInspectorItem* fontItem;
    if (t) {
        t->setFont(font);
        t->SetFontColor(choice->color);
        fontItem = FInspector->Item(QStringLiteral("Text_Font_EDT"));
    } else {
        b->CaptionHuman().SetFont(font);
        b->CaptionHuman().SetFontColor(choice->color);
        fontItem = FInspector->Item(QStringLiteral("Barcode_Font_EDT"));
    }
    FInspector->SetValue(fontItem, FontDisplayText(font));
    FInspector->SetValueFont(fontItem, font, choice->color);
    e->update();
    if (chosenColor)
        *chosenColor = choice->color;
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
    TTextElement* t = AsText(FCurrentControl);
    if (!t || !ChooseElementFont(t, &color))
        return;
    t->SetBorderColor(color);
    SetSaved(false);
}

void TBarcode_FRM::Barcode_Font_EDTButtonClick()
{
    QColor color;
    barcode::TvnBarcode* b = AsBarcode(FCurrentControl);
    if (!b || !ChooseElementFont(b, &color))
        return;
    // The inspector's button colours the bars with the caption; the menu command does not.
    b->SetLinesColor(color);
    b->update();
    SetSaved(false);
}

void TBarcode_FRM::Transparent_PMIClick()
{
    if (TTextElement* t = AsText(FCurrentControl)) {
        t->SetTransparent(!t->Transparent());
        Transparent_PMI->setChecked(t->Transparent());
        FInspector->SetBoolean(FInspector->Item(QStringLiteral("Text_Tranparency_CHK")),
                               t->Transparent());
    }
    SetSaved(false);
}

void TBarcode_FRM::Border_PMIClick()
{
    TTextElement* t = AsText(FCurrentControl);
    if (!t)
        return;
    const bool single = t->Border() != TTextElement::ebsSingle;
    Border_PMI->setChecked(single);
    t->SetBorder(single ? TTextElement::ebsSingle : TTextElement::ebsNone);
    FInspector->SetBoolean(FInspector->Item(QStringLiteral("Text_Border_CHK")), single);
    SetSaved(false);
}

void TBarcode_FRM::RotateElement(QWidget* e, int angle)
{
    const int old = AngleOf(e);
    if (auto* t = AsText(e))
        t->SetAngle(angle);
    else if (auto* b = AsBarcode(e))
        b->SetAngle(angle);
    else
        return;
    // A quarter turn keeps the content's proportions: the box turns with it.
    const bool wasUpright = old % 180 == 0;
    const bool isUpright = AngleOf(e) % 180 == 0;
    if (wasUpright != isUpright)
        e->resize(e->height(), e->width());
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
    barcode::TvnBarcode* b = AsBarcode(FCurrentControl);
    if (!b)
        return;
    RotateElement(b, FInspector->Value(QStringLiteral("BarcodeAngel_CMB")).toInt());
    ShowSelection(b);
    SetSaved(false);
}

void TBarcode_FRM::Text_Angel_CMBCloseUp()
{
    TTextElement* t = AsText(FCurrentControl);
    if (!t)
        return;
    RotateElement(t, FInspector->Value(QStringLiteral("Text_Angel_CMB")).toInt());
    ShowSelection(t);
}

namespace {

void SetAlignmentButton(designer::TNextInspector* in, const char* name, int button)
{
    TInspectorItem* item = in->Item(QLatin1String(name));
    item->Tag = 100;
    in->SetValue(item, QString::number(button));
    item->Tag = 0;
}

} // namespace

void TBarcode_FRM::Left_PMIClick()
{
    if (TTextElement* t = AsText(FCurrentControl)) {
        t->SetHAlign(TTextElement::taLeftJustify);
        SetAlignmentButton(FInspector, "Text_Alignment_BTN", HButtonOf(t->HAlign()));
        SetSaved(false);
    }
}

void TBarcode_FRM::HCenter_PMIClick()
{
    if (TTextElement* t = AsText(FCurrentControl)) {
        t->SetHAlign(TTextElement::taCenter);
        SetAlignmentButton(FInspector, "Text_Alignment_BTN", HButtonOf(t->HAlign()));
        SetSaved(false);
    }
}

void TBarcode_FRM::Right_PMIClick()
{
    if (TTextElement* t = AsText(FCurrentControl)) {
        t->SetHAlign(TTextElement::taRightJustify);
        SetAlignmentButton(FInspector, "Text_Alignment_BTN", HButtonOf(t->HAlign()));
        SetSaved(false);
    }
}

void TBarcode_FRM::Top_PMIClick()
{
    if (TTextElement* t = AsText(FCurrentControl)) {
        t->SetVAlign(TTextElement::vaTop);
        SetAlignmentButton(FInspector, "Text_VertAlignment_BTN", VButtonOf(t->VAlign()));
        SetSaved(false);
    }
}

void TBarcode_FRM::VCenter_PMIClick()
{
    if (TTextElement* t = AsText(FCurrentControl)) {
        t->SetVAlign(TTextElement::vaCenter);
        SetAlignmentButton(FInspector, "Text_VertAlignment_BTN", VButtonOf(t->VAlign()));
        SetSaved(false);
    }
}

void TBarcode_FRM::Bottom_PMIClick()
{
    if (TTextElement* t = AsText(FCurrentControl)) {
        t->SetVAlign(TTextElement::vaBottom);
        SetAlignmentButton(FInspector, "Text_VertAlignment_BTN", VButtonOf(t->VAlign()));
        SetSaved(false);
    }
}

void TBarcode_FRM::BringToFront_PMIClick()
{
    QWidget* e = FCurrentControl;
    if (KindOf(e) == ElementKind::None)
        return;
    // Pictures take part as well: the item is offered for them too.
    e->raise();
    RefreshElementList();
    SetSaved(false);
}

void TBarcode_FRM::SendToBack_PMIClick()
{
    QWidget* e = FCurrentControl;
    if (KindOf(e) == ElementKind::None)
        return;
    e->lower();
    RefreshElementList();
    SetSaved(false);
}

bool TBarcode_FRM::ChangeElementPicture(QWidget* e)
{
    designer::TPictureElement* p = AsPicture(e);
    if (!p) {
        SetSaved(false);
        return false;
    }
    const QString file = CurrentDialogPresenter().GetPictureFileName(this, PictureDialogRequest());
    if (file.isEmpty())
        return false;
    QString error;
    if (!p->LoadPicture(file, &error)) {
        // The element keeps its picture and path.
        ShowMessageDialog(QStringLiteral("پیام"),
                          QStringLiteral("فایل تصویر انتخابی قابل خواندن نیست"), MessageKind::Error,
                          error);
        return false;
    }
    p->SetHint(QFileInfo(file).absoluteFilePath());
    p->update();
    SetSaved(false);
    return true;
}

void TBarcode_FRM::ChangeImage_PMIClick()
{
    ChangeElementPicture(FCurrentControl);
}

void TBarcode_FRM::ImageChange_BTNButtonClick()
{
    QWidget* e = FCurrentControl;
    if (ChangeElementPicture(e))
        FInspector->SetValue(QStringLiteral("ImageChange_BTN"), AsPicture(e)->Hint());
}

void TBarcode_FRM::ClipboardWMF_PMIClick()
{
    barcode::TvnBarcode* b = AsBarcode(FCurrentControl);
    if (!b)
        return;
    b->CopyToClipboardWMF();
    ShowMessageDialog(QStringLiteral("پیام"), kCopiedToClipboard, MessageKind::Information);
}

} // namespace vantu::app
