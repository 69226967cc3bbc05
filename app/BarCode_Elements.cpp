// New elements of the three kinds, the picture file of a picture element, and a barcode on
// the clipboard.
#include "app/BarCode_Components.h"

#include "app/DialogSeams.h"
#include "app/PictureDialog.h"
#include "barcode/control/vnBarcode.h"
#include "designer/ElementView.h"
#include "render/LabelRenderer.h"

#include <QFileInfo>

namespace vantu::app {

using designer::KindOf;
using document::ElementKind;
using document::LabelElement;

namespace {

// The notice shown after a barcode has been copied to the clipboard.
const QString kCopiedToClipboard = QStringLiteral(
    "انتقال به حافظه انجام شد، می توانید در برنامه های دیگر از Ctrl+V یا Paste استفاده نمایید.");

} // namespace

designer::TElementView* TBarcode_FRM::AddElement(const document::LabelElement& element,
                                                 bool interactive)
{
    // An FActiveSet of -1 or past the last set adds nothing and returns nullptr.
    if (FActiveSet < 0 || FActiveSet >= int(FModel.sets.size()))
        return nullptr;
    FModel.sets[std::size_t(FActiveSet)].elements.push_back(element);
    // The surface is synced first so that ViewOf can find the new view by its name.
    SyncSurface();
    designer::TElementView* view = ViewOf(element.name);
    // Only an interactive add selects the element, refills the inspector and marks the document
    // unsaved. Otherwise the selection and the saved flag are left alone.
    if (interactive) {
        // The handles leave the element selected before and frame the new one.
        FSurface->PlaceHandles(view);
        SelectElement(view);
        FillInspector();
        SetSaved(false);
    }
    // The element list and the element commands are refreshed in both cases.
    RefreshElementList();
    SetElementCommandsEnabled(true);
    return view;
}

namespace {

// Where an element made by the user goes: 5 pixels from the corner, a share of the surface.
QRect NewElementBox(const QSize& surface, int share, bool interactive)
{
    // Interactive boxes start at (5, 5), others at the origin. The size is the surface divided by
    // share: a 400 by 300 surface gives 200 by 150 with share 2 and 133 by 100 with share 3.
    return QRect(interactive ? 5 : 0, interactive ? 5 : 0, surface.width() / share,
                 surface.height() / share);
}

QString NameFor(const document::LabelSet* set, document::ElementKind kind, const QString& name)
{
    // A given name is kept. An empty one gets DrawElementName's name for the kind in the set, or
    // stays empty when there is no active set.
    if (!name.isEmpty() || !set)
        return name;
    return document::DrawElementName(kind, *set);
}

} // namespace

designer::TElementView* TBarcode_FRM::CreateBarcodeElement(const QString& name, bool interactive)
{
    document::LabelElement e =
        document::NewBarcodeElement(NameFor(ActiveSet(), ElementKind::Barcode, name), FZoom);
    QRect box = NewElementBox(ui->Designer_PNL->size(), 2, interactive);
    // The symbol never starts narrower than one pixel per module.
    box.setWidth(std::max(box.width(), render::BarcodeMinWidth(e)));
    // The box is measured in surface pixels at the shown zoom and stored at the reference zoom,
    // with each value converted on its own.
    e.SetGeometry(QRect(ToReferenceZoom(box.left()), ToReferenceZoom(box.top()),
                        ToReferenceZoom(box.width()), ToReferenceZoom(box.height())));
    return AddElement(e, interactive);
}

designer::TElementView* TBarcode_FRM::CreateTextElement(const QString& name, bool interactive)
{
    document::LabelElement e =
        document::NewTextElement(NameFor(ActiveSet(), ElementKind::Text, name), FZoom);
    const QRect box = NewElementBox(ui->Designer_PNL->size(), 3, interactive);
    e.SetGeometry(QRect(ToReferenceZoom(box.left()), ToReferenceZoom(box.top()),
                        ToReferenceZoom(box.width()), ToReferenceZoom(box.height())));
    return AddElement(e, interactive);
}

designer::TElementView* TBarcode_FRM::CreatePictureElement(const QString& name, bool interactive)
{
    QString file;
    // Only the interactive path asks for a file; otherwise the element is made with an empty path.
    if (interactive) {
        file = Dialogs().GetPictureFileName(this, PictureDialogRequest());
        // An empty file name means the dialog was cancelled, and no element is made.
        if (file.isEmpty())
            return nullptr;
        QString error;
        // The path is made absolute before loading, so the stored src does not depend on the
        // working folder.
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
    const QRect box = NewElementBox(ui->Designer_PNL->size(), 3, interactive);
    e.SetGeometry(QRect(ToReferenceZoom(box.left()), ToReferenceZoom(box.top()),
                        ToReferenceZoom(box.width()), ToReferenceZoom(box.height())));
    return AddElement(e, interactive);
}

void TBarcode_FRM::Barcode_BTNClick()
{
    CreateBarcodeElement(QString(), true);
}

void TBarcode_FRM::Text_BTNClick()
{
    CreateTextElement(QString(), true);
}

void TBarcode_FRM::Image_BTNClick()
{
    CreatePictureElement(QString(), true);
}

bool TBarcode_FRM::ChangeElementPicture(QWidget* view)
{
    // Returns true only when a picture element took a new file that loads.
    const LabelElement* stored = ElementOf(view);
    if (!stored || stored->kind != ElementKind::Picture) {
        SetSaved(false);
        return false;
    }
    QString file = Dialogs().GetPictureFileName(this, PictureDialogRequest());
    // A cancelled dialog returns false and leaves the element as it was.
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
    // The file is already in the shared picture store by the time src points at it.
    e.src = file;
    CommitElement(e);
    SetSaved(false);
    return true;
}

void TBarcode_FRM::ChangeImage_PMIClick()
{
    ChangeElementPicture(FSurface->Current());
}

void TBarcode_FRM::ImageChange_BTNButtonClick()
{
    QWidget* view = FSurface->Current();
    if (ChangeElementPicture(view))
        ui->SettingList_NXI->SetValue(QStringLiteral("ImageChange_BTN"), ElementOf(view)->src);
}

void TBarcode_FRM::ClipboardWMF_PMIClick()
{
    const LabelElement* e = ElementOf(FSurface->Current());
    if (!e || e->kind != ElementKind::Barcode)
        return;
    // The symbol as the element shows it at zoom 2.
    barcode::TvnBarcode symbol;
    // A standalone symbol is configured from the element and sized to its stored width and height,
    // not to the view on the surface.
    render::ConfigureEngine(symbol.Engine(), *e);
    symbol.resize(e->width, e->height);
    symbol.CopyToClipboardWMF();
    ShowMessageDialog(QStringLiteral("پیام"), kCopiedToClipboard, MessageKind::Information);
}

} // namespace vantu::app
