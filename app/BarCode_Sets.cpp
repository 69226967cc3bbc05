// Label sets of the main window: creating, storing, switching, copying and deleting sets,
// the thumbnail strip, and the New command.
#include "app/BarCode_UNT.h"

#include "app/Message_UNT.h"
#include "app/Thumbnails.h"
#include "document/ProgramInfo.h"
#include "wizard/WizardPresenter.h"

#include <QScrollArea>
#include <QToolButton>

namespace vantu::app {

namespace {

// Runs `work` with the design container hidden and the surface at zoom 2, the zoom of stored
// values, and puts the zoom back afterwards.
template <typename Work> void AtReferenceZoom(TBarcode_FRM& w, Work work)
{
    w.Container_PNL->hide();
    const int zoom = w.Zoom();
    w.SetZoom(2);
    work();
    w.SetZoom(zoom);
    w.Container_PNL->show();
}

} // namespace

void TBarcode_FRM::SetupSetStrip()
{
    FThumbnails = new TThumbnailStrip(ThumbsContainer_PNL, ThumbsContainer_SCRB->widget());
    FThumbnails->OnResize = [this] { ThumbsContainer_PNLResize(); };
    connect(FThumbnails, &TThumbnailStrip::PictureClicked, this,
            [this](QWidget* picture) { Image2Click(picture); });
    connect(NewSet_BTN, &QToolButton::clicked, this, [this] { NewSet_BTNClick(); });
    connect(CopySet_BTN, &QToolButton::clicked, this, [this] { CopySet_BTNClick(); });
    connect(DeleteSet_BTN, &QToolButton::clicked, this, [this] { DeleteSet_BTNClick(); });
}

QString TBarcode_FRM::NewLabelSet(const QString& templateSet)
{
    if (templateSet.isEmpty())
        ClearDesignSurface();
    else
        LoadSetOntoSurface(templateSet);
    const QString name = FDocument.DrawSetNodeName();
    const pugi::xml_node set = FDocument.AppendSet(name);
    // A copy carries the template's elements under their names, not its title and count.
    WriteSurfaceElements(set);
    FThumbnails->Add(
        name, CaptureDesignSurface(),
        TThumbnailStrip::EntryHeight(FInspector->Item(QStringLiteral("BoxWidth_EDT"))->AsInteger(),
                                     FInspector->Item(QStringLiteral("BoxHeight_EDT"))->AsInteger(),
                                     ThumbsContainer_PNL->width()));
    return name;
}

void TBarcode_FRM::StoreActiveSet()
{
    if (!ActiveSetNode)
        return;
    ActiveSetNode.remove_children();
    document::SetAttribute(ActiveSetNode, "Title",
                           FInspector->Value(QStringLiteral("LabelTitle_EDT")));
    document::SetAttribute(ActiveSetNode, "Count",
                           FInspector->Value(QStringLiteral("LabelPrintCount_EDT")));
    WriteSurfaceElements(ActiveSetNode);
    FThumbnails->SetPicture(document::NodeName(ActiveSetNode), CaptureDesignSurface());
}

void TBarcode_FRM::RemoveAllThumbnails()
{
    FThumbnails->Clear();
}

void TBarcode_FRM::Image2Click(QWidget* picture)
{
    if (!picture)
        return;
    const QString name = picture->objectName();
    if (ActiveSetNode && name == document::NodeName(ActiveSetNode))
        return;
    AtReferenceZoom(*this, [&] {
        StoreActiveSet();
        LoadSetOntoSurface(name);
    });
}

void TBarcode_FRM::NewSet_BTNClick()
{
    LoadSetOntoSurface(NewLabelSet());
    SetSaved(false);
}

void TBarcode_FRM::CopySet_BTNClick()
{
    if (!ActiveSetNode)
        return;
    const QString active = document::NodeName(ActiveSetNode);
    AtReferenceZoom(*this, [&] { LoadSetOntoSurface(NewLabelSet(active)); });
    SetSaved(false);
}

void TBarcode_FRM::DeleteSet_BTNClick()
{
    if (ActiveSetNode) {
        ActiveSetNode.remove_children();
        FThumbnails->Remove(document::NodeName(ActiveSetNode));
        FDocument.RemoveSet(ActiveSetNode);
        ActiveSetNode = pugi::xml_node();
    }
    ClearDesignSurface();
    if (FThumbnails->Count() > 0) {
        // The most recently added of the sets left.
        const QString last = FThumbnails->NameAt(FThumbnails->Count() - 1);
        AtReferenceZoom(*this, [&] { LoadSetOntoSurface(last); });
    } else {
        // A document always keeps a set.
        LoadSetOntoSurface(NewLabelSet());
    }
    SetSaved(false);
}

void TBarcode_FRM::ThumbsContainer_PNLResize()
{
    FThumbnails->SetEntryHeights(
        TThumbnailStrip::EntryHeight(FInspector->Item(QStringLiteral("BoxWidth_EDT"))->AsInteger(),
                                     FInspector->Item(QStringLiteral("BoxHeight_EDT"))->AsInteger(),
                                     ThumbsContainer_PNL->width()));
}

void TBarcode_FRM::TakeWizardValues()
{
    if (OnWizard)
        OnWizard();
    const auto values = wizard::RunWizard(this);
    if (!values)
        return;
    // Heard by the change handler: the paper rules, the maxima and the box sizes follow.
    for (const wizard::TInspectorWrite& write : wizard::InspectorWrites(*values))
        FInspector->SetValue(write.Item, write.Value);
}

void TBarcode_FRM::New_BTNClick()
{
    if (!ConfirmDiscardChanges())
        return;
    RemoveAllThumbnails();
    ClearDesignSurface();
    NewDocument();
    LoadSetOntoSurface(NewLabelSet());
    TakeWizardValues();
    RefreshElementList();
    SetDocumentName(QString());
    SetSaved(true);
}

void TBarcode_FRM::AboutUs_BTNClick()
{
    ShowMessageDialog(QStringLiteral("درباره ما"),
                      kApplicationTitle.toString() + QStringLiteral(" - نگارش ") +
                          kProgramVersion.toString(),
                      MessageKind::Information);
}

} // namespace vantu::app
