// The design surface of the main window: creating elements, selecting them with the eight
// sizing handles, moving and sizing them with the mouse and the keys, deleting them.
#include "app/BarCode_UNT.h"

#include "app/Message_UNT.h"
#include "app/PictureDialog.h"
#include "designer/ElementView.h"
#include "render/LabelRenderer.h"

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

using document::ElementKind;
using designer::KindOf;

designer::TElementView* TBarcode_FRM::AddElement(const document::LabelElement& element,
                                                 bool interactive)
{
    if (FActiveSet < 0 || FActiveSet >= int(FModel.sets.size()))
        return nullptr;
    FModel.sets[std::size_t(FActiveSet)].elements.push_back(element);
    SyncSurface();
    designer::TElementView* view = ViewOf(element.name);
    if (interactive) {
        SelectElement(view);
        FillInspector();
        SetSaved(false);
    }
    RefreshElementList();
    SetElementCommandsEnabled(true);
    return view;
}

namespace {

// Where an element made by the user goes: 5 pixels from the corner, a share of the surface.
QRect NewElementBox(const QSize& surface, int share, bool interactive)
{
    return QRect(interactive ? 5 : 0, interactive ? 5 : 0, surface.width() / share,
                 surface.height() / share);
}

QString NameFor(const document::LabelSet* set, document::ElementKind kind, const QString& name)
{
    if (!name.isEmpty() || !set)
        return name;
    return document::DrawElementName(kind, *set);
}

} // namespace

designer::TElementView* TBarcode_FRM::CreateBarcodeElement(const QString& name, bool interactive)
{
    document::LabelElement e =
        document::NewBarcodeElement(NameFor(ActiveSet(), ElementKind::Barcode, name), FZoom);
    QRect box = NewElementBox(FDesigner->size(), 2, interactive);
    // The symbol never starts narrower than one pixel per module.
    box.setWidth(std::max(box.width(), render::BarcodeMinWidth(e)));
    e.SetGeometry(QRect(ToReferenceZoom(box.left()), ToReferenceZoom(box.top()),
                        ToReferenceZoom(box.width()), ToReferenceZoom(box.height())));
    return AddElement(e, interactive);
}

designer::TElementView* TBarcode_FRM::CreateTextElement(const QString& name, bool interactive)
{
    document::LabelElement e =
        document::NewTextElement(NameFor(ActiveSet(), ElementKind::Text, name), FZoom);
    const QRect box = NewElementBox(FDesigner->size(), 3, interactive);
    e.SetGeometry(QRect(ToReferenceZoom(box.left()), ToReferenceZoom(box.top()),
                        ToReferenceZoom(box.width()), ToReferenceZoom(box.height())));
    return AddElement(e, interactive);
}

designer::TElementView* TBarcode_FRM::CreatePictureElement(const QString& name, bool interactive)
{
    QString file;
    if (interactive) {
        file = CurrentDialogPresenter().GetPictureFileName(this, PictureDialogRequest());
        if (file.isEmpty())
            return nullptr;
        QString error;
        file = QFileInfo(file).absoluteFilePath();
        if (!render::PictureStore::Shared().Reload(file, &error)) {
            // Nothing is made of a file that is not a picture.
            ShowMessageDialog(QStringLiteral("پیام"),
                              QStringLiteral("فایل تصویر انتخابی قابل خواندن نیست"),
                              MessageKind::Error, error);
            return nullptr;
        }
    }
    document::LabelElement e =
        document::NewPictureElement(NameFor(ActiveSet(), ElementKind::Picture, name), file);
    const QRect box = NewElementBox(FDesigner->size(), 3, interactive);
    e.SetGeometry(QRect(ToReferenceZoom(box.left()), ToReferenceZoom(box.top()),
                        ToReferenceZoom(box.width()), ToReferenceZoom(box.height())));
    return AddElement(e, interactive);
}

void TBarcode_FRM::Barcode_BTNClick() { CreateBarcodeElement(QString(), true); }

void TBarcode_FRM::Text_BTNClick() { CreateTextElement(QString(), true); }

void TBarcode_FRM::Image_BTNClick() { CreatePictureElement(QString(), true); }

void TBarcode_FRM::Delete_BTNClick()
{
    if (!Delete_BTN->isEnabled())
        return;
    if (const document::LabelElement* e = ElementOf(FCurrentControl)) {
        auto& elements = FModel.sets[std::size_t(FActiveSet)].elements;
        elements.erase(elements.begin() + FModel.sets[std::size_t(FActiveSet)].IndexOf(e->name));
        SyncSurface();
    }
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
    // Off the surface at once, freed once the event being handled is over: a command started
    // from an element's own event may replace the surface.
    for (QWidget* e : designer::SurfaceElements(FDesigner)) {
        e->hide();
        e->setParent(nullptr);
        e->deleteLater();
    }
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
        CommitViewGeometry(element);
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
        CommitViewGeometry(element);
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
        case Qt::Key_N: Queue(&TBarcode_FRM::New_BTNClick); return false;
        case Qt::Key_O: Queue(&TBarcode_FRM::Open_BTNClick); return false;
        case Qt::Key_P: Queue(&TBarcode_FRM::Print_BTNClick); return false;
        case Qt::Key_S: Queue(&TBarcode_FRM::Save_BTNClick); return false;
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
        Queue(&TBarcode_FRM::Delete_BTNClick);
        return false;
    }
    QRect g = FCurrentControl->geometry();
    if (!designer::ApplyElementKey(key, modifiers, g, FDesigner->size()))
        return false;
    FCurrentControl->setGeometry(g);
    CommitViewGeometry(FCurrentControl);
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
