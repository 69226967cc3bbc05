// The design surface of the main window: creating elements, selecting them with the eight
// sizing handles, moving and sizing them with the mouse and the keys, deleting them.
#include "app/BarCode_UNT.h"

#include "app/Message_UNT.h"
#include "app/PictureDialog.h"
#include "barcode/control/vnBarcode.h"
#include "designer/PictureElement.h"
#include "designer/TextElement.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>

namespace vantu::app {

using designer::ElementKind;
using designer::KindOf;

namespace {

// Takes an element off the surface at once (it no longer counts as one of its children) and
// frees it once the event being handled is over.
void DiscardElement(QWidget* element)
{
    element->hide();
    element->setParent(nullptr);
    element->deleteLater();
}

} // namespace

void TBarcode_FRM::AttachElement(QWidget* element, const QString& name)
{
    element->setObjectName(name.isEmpty() ? designer::DrawElementName(FDesigner, KindOf(element))
                                          : name);
    designer::SetElementTag(element, 0);
    element->setMouseTracking(true);
    element->setContextMenuPolicy(Qt::PreventContextMenu);
    element->installEventFilter(this);
    element->hide();
}

barcode::TvnBarcode* TBarcode_FRM::CreateBarcodeElement(const QString& name, bool interactive)
{
    auto* b = new barcode::TvnBarcode(FDesigner);
    AttachElement(b, name);
    b->SetBarcodeSymbology(barcode::bcEan13);
    b->SetBarCode(QStringLiteral("9771210107001"));
    b->ErrorInfo().SetMode(barcode::emPaintRedCross);
    b->CaptionHuman().SetVisible(true);
    // 12 points at every zoom: the caption is not scaled by the zoom when created.
    QFont caption(QStringLiteral("Vantu"), 12);
    caption.setStyleStrategy(QFont::PreferAntialias);
    b->CaptionHuman().SetFont(caption);
    b->resize(FDesigner->width() / 2, FDesigner->height() / 2);
    b->SetOptions(barcode::kDesignerOptions);
    if (interactive) {
        b->move(5, 5);
        b->CaptionUpper().SetVisible(false);
        b->CaptionBottom().SetVisible(false);
        b->show();
        SelectElement(b);
        FillInspector();
        SetSaved(false);
    }
    RefreshElementList();
    SetElementCommandsEnabled(true);
    return b;
}

designer::TTextElement* TBarcode_FRM::CreateTextElement(const QString& name, bool interactive)
{
    auto* t = new designer::TTextElement(FDesigner);
    AttachElement(t, name);
    t->SetAutoSize(false);
    QFont f(QStringLiteral("Vantu"), 12 * FZoom);
    f.setStyleStrategy(QFont::PreferAntialias);
    t->setFont(f);
    t->SetFontColor(Qt::black);
    t->SetBorder(designer::TTextElement::ebsNone);
    t->SetBorderColor(Qt::black);
    t->SetWordWrap(true);
    if (interactive) {
        t->move(5, 5);
        t->SetCaption(QStringLiteral("متن"));
        t->SetVAlign(designer::TTextElement::vaCenter);
        t->SetHAlign(designer::TTextElement::taCenter);
        t->resize(FDesigner->width() / 3, FDesigner->height() / 3);
        SelectElement(t);
        FillInspector();
        t->show();
        SetSaved(false);
    }
    RefreshElementList();
    SetElementCommandsEnabled(true);
    return t;
}

designer::TPictureElement* TBarcode_FRM::CreatePictureElement(const QString& name, bool interactive)
{
    QString file;
    if (interactive) {
        file = CurrentDialogPresenter().GetPictureFileName(this, PictureDialogRequest());
        if (file.isEmpty())
            return nullptr;
    }
    auto* p = new designer::TPictureElement(FDesigner);
    AttachElement(p, name);
    p->SetCaptionVisible(false);
    if (interactive) {
        QString error;
        if (!p->LoadPicture(file, &error)) {
            // Nothing stays half-made on the surface.
            DiscardElement(p);
            ShowMessageDialog(QStringLiteral("پیام"),
                              QStringLiteral("فایل تصویر انتخابی قابل خواندن نیست"),
                              MessageKind::Error, error);
            return nullptr;
        }
        p->move(5, 5);
        p->SetHint(QFileInfo(file).absoluteFilePath());
        p->resize(FDesigner->width() / 3, FDesigner->height() / 3);
        SelectElement(p);
        FillInspector();
        p->show();
        SetSaved(false);
    }
    RefreshElementList();
    SetElementCommandsEnabled(true);
    return p;
}

void TBarcode_FRM::Barcode_BTNClick() { CreateBarcodeElement(QString(), true); }

void TBarcode_FRM::Text_BTNClick() { CreateTextElement(QString(), true); }

void TBarcode_FRM::Image_BTNClick() { CreatePictureElement(QString(), true); }

void TBarcode_FRM::Delete_BTNClick()
{
    if (!Delete_BTN->isEnabled())
        return;
    if (FCurrentControl)
        DiscardElement(FCurrentControl);
    SelectElement(nullptr);
    SetHandlesVisible(false);
    RefreshElementList();
    const bool remaining = !designer::SurfaceElements(FDesigner).isEmpty();
    SetElementCommandsEnabled(remaining);
    // An empty label is as good as saved.
    SetSaved(!remaining);
}

void TBarcode_FRM::CreateHandles()
{
    for (int i = 0; i < 8; ++i) {
        auto* node = new designer::TSizingHandle(i, FFrame);
        node->installEventFilter(this);
        FNodes.append(node);
    }
}

void TBarcode_FRM::SetHandlesVisible(bool visible)
{
    for (designer::TSizingHandle* node : FNodes) {
        node->setVisible(visible);
        if (visible)
            node->raise();
    }
}

void TBarcode_FRM::ShowSelection(QWidget* element)
{
    if (!element)
        return;
    for (designer::TSizingHandle* node : FNodes) {
        const QPoint p = designer::HandlePoint(node->Index(), element->geometry());
        node->move(FDesigner->mapTo(FFrame, p));
    }
    SelectElement(element);
    SetSaved(false);
    FillInspector();
    SetHandlesVisible(true);
}

void TBarcode_FRM::SelectElement(QWidget* e)
{
    using designer::TInspectorItem;
    TInspectorItem* barcode = FInspector->Item(QStringLiteral("Barcode"));
    TInspectorItem* text = FInspector->Item(QStringLiteral("Text"));
    TInspectorItem* image = FInspector->Item(QStringLiteral("Image"));
    if (!e) {
        for (TInspectorItem* c : {barcode, text, image})
            FInspector->SetItemVisible(c, false);
        SetCommandEnabled(Delete_BTN, false);
        FInspector->viewport()->update();
    } else if (e != FCurrentControl) {
        const ElementKind kind = KindOf(e);
        FInspector->SetItemVisible(barcode, kind == ElementKind::Barcode);
        FInspector->SetItemVisible(text, kind == ElementKind::Text);
        FInspector->SetItemVisible(image, kind == ElementKind::Picture);
        if (kind == ElementKind::Text)
            FInspector->setCurrentItem(FInspector->Item(QStringLiteral("Text_Caption_EDT")));
        else if (kind == ElementKind::Barcode)
            FInspector->setCurrentItem(FInspector->Item(QStringLiteral("BarcodeType_CMB")));
        SetCommandEnabled(Delete_BTN, true);
        FInspector->viewport()->update();
    }
    FCurrentControl = e;
}

void TBarcode_FRM::SetElementCommandsEnabled(bool enabled)
{
    FIsAllowPrint = enabled;
    SetCommandEnabled(Print_BTN, enabled);
    SetCommandEnabled(Preview_BTN, enabled);
    SetCommandEnabled(Delete_BTN, enabled);
    Print_PMI->setEnabled(enabled);
    Preview_PMI->setEnabled(enabled);
    Clipboard_PMI->setEnabled(enabled);
}

void TBarcode_FRM::RepaintElements()
{
    for (QWidget* e : designer::SurfaceElements(FDesigner))
        e->repaint();
}

void TBarcode_FRM::ClearDesignSurface()
{
    // Freed at once: no element's own event is running when a set or document replaces the
    // surface, and taking thousands of elements out of the window one by one (a large file
    // being opened) would walk the window's whole focus chain for each of them.
    qDeleteAll(designer::SurfaceElements(FDesigner));
    SelectElement(nullptr);
    SetHandlesVisible(false);
}

QRect TBarcode_FRM::ScreenRect(const QWidget* w) const
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// ---------------------------------------------------------------------------------------
// Mouse

void TBarcode_FRM::ElementMouseDown(QWidget* element, const QPoint& globalPos)
{
    FDesigner->setFocus(Qt::MouseFocusReason);
    if (designer::ElementTag(element) == 0) {
        inReposition = true;
        oldPos = globalPos;
    }
    ShowSelection(element);
}

void TBarcode_FRM::ElementMouseMove(QWidget* element, const QPoint& localPos, const QPoint& globalPos)
{
    ShowCoordinates(true);
    ShowPointer(localPos.x() + element->x(), localPos.y() + element->y());
    if (!inReposition)
        return;
    element->setCursor(Qt::SizeAllCursor);
    // Inside the surface, its right and bottom edge excluded.
    const QRect surface = ScreenRect(FDesigner);
    if (surface.contains(globalPos)) {
        element->move(designer::DragPosition(element->geometry(), FDesigner->size(),
                                             globalPos - oldPos));
        oldPos = globalPos;
    }
    RepaintElements();
    ShowSelection(element);
}

void TBarcode_FRM::ElementMouseUp(QWidget* element)
{
    if (!inReposition)
        return;
    element->unsetCursor();
    inReposition = false;
    RepaintElements();
}

void TBarcode_FRM::ElementClick(QWidget*) { SyncElementListSelection(); }

void TBarcode_FRM::HandleMouseDown(designer::TSizingHandle*, const QPoint& globalPos)
{
    FNodePositioning = true;
    oldPos = globalPos;
}

void TBarcode_FRM::HandleMouseMove(designer::TSizingHandle* handle, const QPoint& globalPos)
{
    if (!FNodePositioning || !FCurrentControl)
        return;
    QWidget* element = FCurrentControl;
    if (ScreenRect(element->parentWidget()).contains(globalPos)) {
        const QPoint p = FDesigner->mapFromGlobal(globalPos);
        element->setGeometry(designer::ResizeByHandle(handle->Index(), element->geometry(), p));
        oldPos = globalPos;
    }
    ShowSelection(element);
}

void TBarcode_FRM::HandleMouseUp(designer::TSizingHandle*)
{
    FNodePositioning = false;
}

void TBarcode_FRM::Designer_PNLMouseDown()
{
    SetHandlesVisible(false);
    SelectElement(nullptr);
    if (designer::TInspectorItem* general = FInspector->Item(QStringLiteral("General")))
        general->setExpanded(false);
    FInspector->setCurrentItem(FInspector->Item(QStringLiteral("LabelTitle_EDT")));
    SyncElementListSelection();
}

// ---------------------------------------------------------------------------------------
// Keys

bool TBarcode_FRM::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_N: New_BTNClick(); return false;
        case Qt::Key_O: Open_BTNClick(); return false;
        case Qt::Key_P: Print_BTNClick(); return false;
        case Qt::Key_S: Save_BTNClick(); return false;
        case Qt::Key_Plus:
        case Qt::Key_Equal: Zoom_TB->setValue(2); return true;
        case Qt::Key_Minus:
            if (keypad)
                return false;
            Zoom_TB->setValue(1);
            return true;
        default: break;
        }
    }
    // Element keys leave the inspector's fields alone while they are being edited.
    if (!FCurrentControl || InspectorSelected)
        return false;
    if (key == Qt::Key_Delete && mods == Qt::NoModifier) {
        Delete_BTNClick();
        return false;
    }
    QRect g = FCurrentControl->geometry();
    if (!designer::ApplyElementKey(key, modifiers, g, FDesigner->size()))
        return false;
    FCurrentControl->setGeometry(g);
    ShowSelection(FCurrentControl);
    return true;
}

// ---------------------------------------------------------------------------------------
// Event routing to the handlers above

namespace {

// Shows the window every key before the focused control sees it, once per key: at its first
// receiver, the focused control or, without one, the window itself.
class KeyPreview : public QObject {
public:
    explicit KeyPreview(TBarcode_FRM* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window() != window_)
            return false;
        QWidget* focus = QApplication::focusWidget();
        const bool first = focus && focus->window() == window_ ? w == focus : w == window_;
        if (!first)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        return window_->FormKeyDown(key->key(), key->modifiers());
    }

private:
    TBarcode_FRM* window_;
};

} // namespace

void TBarcode_FRM::InstallKeyPreview()
{
    FKeyPreview = new KeyPreview(this);
    qApp->installEventFilter(FKeyPreview);
}

bool TBarcode_FRM::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        if (auto* handle = qobject_cast<designer::TSizingHandle*>(watched)) {
            if (event->type() == QEvent::MouseButtonPress)
                HandleMouseDown(handle, global);
            else if (event->type() == QEvent::MouseMove)
                HandleMouseMove(handle, global);
            else
                HandleMouseUp(handle);
            return true;
        }
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->parentWidget() == FDesigner && KindOf(w) != ElementKind::None) {
            if (event->type() == QEvent::MouseButtonPress) {
                ElementMouseDown(w, global);
                if (mouse->button() == Qt::RightButton && !DesignerOperation_PM->isEmpty())
                    DesignerOperation_PM->popup(global);
            } else if (event->type() == QEvent::MouseMove) {
                ElementMouseMove(w, mouse->position().toPoint(), global);
            } else {
                ElementMouseUp(w);
                if (mouse->button() == Qt::LeftButton)
                    ElementClick(w);
            }
            return true;
        }
        if (watched == FDesigner) {
            if (event->type() == QEvent::MouseButtonPress)
                Designer_PNLMouseDown();
            else if (event->type() == QEvent::MouseMove)
                ShowPointer(mouse->position().toPoint().x(), mouse->position().toPoint().y());
            break;
        }
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            // A click on a command's caption runs the command.
            if (auto* button = qobject_cast<QToolButton*>(watched->property("Command").value<QObject*>())) {
                if (button->isEnabled())
                    button->click();
                return true;
            }
        }
        break;
    }
    case QEvent::Enter:
        if (watched == FDesigner)
            ShowCoordinates(true);
        break;
    case QEvent::Leave:
        if (watched == FDesigner)
            ShowCoordinates(false);
        break;
    case QEvent::Resize:
        if (watched == Outter_PNL)
            Outter_PNLResize();
        else if (watched == Container_SCB->viewport())
            Left_PNLResize();
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vantu::app
