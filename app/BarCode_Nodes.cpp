// The active set on the design surface: loading a set, the element views kept in line with the
// model, and user edits of the views written back into the model.
#include "app/BarCode_Components.h"

#include "app/Thumbnails.h"
#include "designer/ElementView.h"
#include "render/LabelRenderer.h"

#include <QLabel>

namespace vantu::app {

const document::LabelSet* TBarcode_FRM::ActiveSet() const
{
    if (FActiveSet < 0 || FActiveSet >= int(FModel.sets.size()))
        return nullptr;
    return &FModel.sets[std::size_t(FActiveSet)];
}

QString TBarcode_FRM::ActiveSetName() const
{
    const document::LabelSet* set = ActiveSet();
    return set ? set->nodeName : QString();
}

std::vector<document::LabelElement>* TBarcode_FRM::ActiveElements()
{
    if (FActiveSet < 0 || FActiveSet >= int(FModel.sets.size()))
        return nullptr;
    return &FModel.sets[std::size_t(FActiveSet)].elements;
}

void TBarcode_FRM::LoadSetOntoSurface(const QString& setName)
{
    const int index = FModel.IndexOfSet(setName);
    FThumbnails->Highlight(setName);
    ClearDesignSurface();
    FActiveSet = index;
    const document::LabelSet* set = ActiveSet();
    if (!set)
        return;
    ui->SettingList_NXI->SetValue(QStringLiteral("LabelTitle_EDT"), set->title);
    ui->SettingList_NXI->SetValue(QStringLiteral("LabelPrintCount_EDT"), set->count);
    // Pictures are read again: a file may have changed or gone since the set was last shown.
    for (const document::LabelElement& e : set->elements) {
        if (e.kind == document::ElementKind::Picture)
            render::PictureStore::Shared().Reload(e.src);
    }
    SyncSurface();
    // The commands that need elements come on with the set's first element, as for elements
    // made by hand; the list shows the set's own elements.
    if (!set->elements.empty())
        SetElementCommandsEnabled(true);
    RefreshElementList();
}

designer::TElementView* TBarcode_FRM::ViewOf(const QString& name) const
{
    for (QWidget* w : designer::SurfaceElements(ui->Designer_PNL)) {
        if (w->objectName() == name)
            return designer::AsElement(w);
    }
    return nullptr;
}

void TBarcode_FRM::SyncSurface()
{
    const document::LabelSet* set = ActiveSet();
    QList<QWidget*> views = designer::SurfaceElements(ui->Designer_PNL);
    QList<designer::TElementView*> kept;
    if (set) {
        for (const document::LabelElement& e : set->elements) {
            designer::TElementView* view = nullptr;
            for (QWidget* w : views) {
                if (w->objectName() == e.name) {
                    view = designer::AsElement(w);
                    views.removeOne(w);
                    break;
                }
            }
            if (!view) {
                view = new designer::TElementView(e, FZoom, ui->Designer_PNL);
                FSurface->Attach(view);
                connect(view, &designer::TElementView::GeometryEdited, this,
                        [this, view] { CommitViewGeometry(view); });
                connect(view, &designer::TElementView::TroubleChanged, this, [this, view] {
                    if (view == FSurface->Current())
                        ui->ShowTrouble(view);
                });
            }
            view->Show(e, FZoom);
            // Child order is stacking order.
            view->raise();
            view->show();
            kept.append(view);
        }
    }
    // Views of elements that are gone leave the surface at once and are freed once the event
    // being handled is over.
    for (QWidget* w : views) {
        if (w == FSurface->Current())
            FSurface->SetCurrent(nullptr);
        w->hide();
        w->setParent(nullptr);
        w->deleteLater();
    }
    for (designer::TSizingHandle* node : FSurface->Handles())
        node->raise();
}

const document::LabelElement* TBarcode_FRM::ElementOf(const QWidget* view) const
{
    const document::LabelSet* set = ActiveSet();
    if (!set || !view || designer::KindOf(view) == document::ElementKind::None)
        return nullptr;
    return set->Find(view->objectName());
}

void TBarcode_FRM::CommitElement(const document::LabelElement& element)
{
    if (FActiveSet < 0 || FActiveSet >= int(FModel.sets.size()))
        return;
    document::LabelElement* stored = FModel.sets[std::size_t(FActiveSet)].Find(element.name);
    if (!stored)
        return;
    *stored = element;
    if (designer::TElementView* view = ViewOf(element.name))
        view->Show(element, FZoom);
}

void TBarcode_FRM::CommitViewGeometry(QWidget* view)
{
    const document::LabelElement* stored = ElementOf(view);
    if (!stored)
        return;
    document::LabelElement e = *stored;
    // A value the user did not change keeps its stored value, odd pixels included.
    const QRect shown = render::ViewGeometry(e, FZoom);
    const QRect now = view->geometry();
    if (now.left() != shown.left())
        e.left = render::StoredValue(now.left(), FZoom);
    if (now.top() != shown.top())
        e.top = render::StoredValue(now.top(), FZoom);
    if (now.width() != shown.width())
        e.width = render::StoredValue(now.width(), FZoom);
    if (now.height() != shown.height())
        e.height = render::StoredValue(now.height(), FZoom);
    CommitElement(e);
}

} // namespace vantu::app
