// Label sets of the main window: creating, storing, switching, copying and deleting sets,
// the thumbnail strip, and the New command.
#include "app/BarCode_Components.h"

#include "app/BarCode_Undo.h"
#include "app/Message_UNT.h"
#include "app/Thumbnails.h"
#include "document/ProgramInfo.h"
#include "render/LabelRenderer.h"
#include "wizard/WizardPresenter.h"

#include <QScrollArea>
#include <QToolButton>

namespace vantu::app {

namespace {

// Runs `work` with the design container hidden, so that a set replacing another is drawn
// once rather than element by element.
template <typename Work> void WithSurfaceHidden(TMainWindowComponents& ui, Work work)
{
    ui.Container_PNL->hide();
    work();
    ui.Container_PNL->show();
}

} // namespace

// Appends a set to the model and its thumbnail to the strip, and returns the new set's node name.
// A templateSet that is not found, so that IndexOfSet is below 0, gives a set with no elements.
QString TBarcode_FRM::NewLabelSet(const QString& templateSet)
{
    const int from = FModel.IndexOfSet(templateSet);
    const int index = FModel.AppendSet();
    document::LabelSet& set = FModel.sets[std::size_t(index)];
    // A copy carries the template's elements under their names, not its title and count.
    if (from >= 0)
        set.elements = FModel.sets[std::size_t(from)].elements;
    // The thumbnail height is derived from the inspector's box width and height and from the
    // strip's width.
    FThumbnails->Add(set.nodeName, render::RenderSet(set, ui->Designer_PNL->size(), FZoom),
                     TThumbnailStrip::EntryHeight(
                         ui->SettingList_NXI->Item(QStringLiteral("BoxWidth_EDT"))->AsInteger(),
                         ui->SettingList_NXI->Item(QStringLiteral("BoxHeight_EDT"))->AsInteger(),
                         ui->ThumbsContainer_PNL->width()));
    return set.nodeName;
}

void TBarcode_FRM::RefreshThumbnail(int setIndex)
{
    // Out-of-range indices, including -1 for no active set, are ignored.
    if (setIndex < 0 || setIndex >= int(FModel.sets.size()))
        return;
    const document::LabelSet& set = FModel.sets[std::size_t(setIndex)];
    FThumbnails->SetPicture(set.nodeName, render::RenderSet(set, ui->Designer_PNL->size(), FZoom));
}

void TBarcode_FRM::StoreActiveSet()
{
    if (FActiveSet < 0 || FActiveSet >= int(FModel.sets.size()))
        return;
    document::LabelSet& set = FModel.sets[std::size_t(FActiveSet)];
    // Copies the title and count back from the inspector, then redraws the thumbnail so it matches
    // the stored set.
    set.title = ui->SettingList_NXI->Value(QStringLiteral("LabelTitle_EDT"));
    set.count = ui->SettingList_NXI->Value(QStringLiteral("LabelPrintCount_EDT"));
    RefreshThumbnail(FActiveSet);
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
    // Clicking the set already shown does nothing.
    if (name == ActiveSetName())
        return;
    WithSurfaceHidden(*ui, [&] {
        // The outgoing set is stored first, because LoadSetOntoSurface overwrites the inspector's
        // title and count with the new set's values.
        StoreActiveSet();
        LoadSetOntoSurface(name);
    });
    // Tells the history which set is shown after the switch.
    FHistory->Showing(name);
}

void TBarcode_FRM::NewSet_BTNClick()
{
    LoadSetOntoSurface(NewLabelSet());
    SetSaved(false);
}

void TBarcode_FRM::CopySet_BTNClick()
{
    const QString active = ActiveSetName();
    // With no active set there is nothing to copy.
    if (active.isEmpty())
        return;
    WithSurfaceHidden(*ui, [&] { LoadSetOntoSurface(NewLabelSet(active)); });
    SetSaved(false);
}

void TBarcode_FRM::DeleteSet_BTNClick()
{
    if (const document::LabelSet* set = ActiveSet()) {
        FThumbnails->Remove(set->nodeName);
        // FActiveSet is reset right after the erase, so it never indexes past the shorter list.
        FModel.sets.erase(FModel.sets.begin() + FActiveSet);
        FActiveSet = -1;
    }
    ClearDesignSurface();
    // After a delete, the set of the last thumbnail is loaded, or a fresh set is created when none
    // remain.
    if (FThumbnails->Count() > 0) {
        // The most recently added of the sets left.
        const QString last = FThumbnails->NameAt(FThumbnails->Count() - 1);
        WithSurfaceHidden(*ui, [&] { LoadSetOntoSurface(last); });
    } else {
        // A document always keeps a set.
        LoadSetOntoSurface(NewLabelSet());
    }
    SetSaved(false);
}

void TBarcode_FRM::ThumbsContainer_PNLResize()
{
    FThumbnails->SetEntryHeights(TThumbnailStrip::EntryHeight(
        ui->SettingList_NXI->Item(QStringLiteral("BoxWidth_EDT"))->AsInteger(),
        ui->SettingList_NXI->Item(QStringLiteral("BoxHeight_EDT"))->AsInteger(),
        ui->ThumbsContainer_PNL->width()));
}

void TBarcode_FRM::TakeWizardValues()
{
    if (OnWizard)
        OnWizard();
    // A null result leaves every setting unchanged.
    const auto values = FServices.wizard->ShowWizard(this);
    if (!values)
        return;
    // Each value as if typed: the paper rules, the maxima and the box sizes follow.
    for (const wizard::TInspectorWrite& write : wizard::InspectorWrites(*values)) {
        // Each value is written into its item and then passed through SettingList_NXIChange.
        ui->SettingList_NXI->SetValue(write.Item, write.Value);
        SettingList_NXIChange(ui->SettingList_NXI->Item(write.Item), write.Value);
    }
}

void TBarcode_FRM::New_BTNClick()
{
    // Choosing Cancel in the save prompt leaves the document as it was.
    if (!ConfirmDiscardChanges())
        return;
    // The order matters here. The thumbnails and views are cleared before the model is reset, and
    // the new set exists before the wizard writes its values. SetSaved(true) comes last, so the
    // fresh document counts as saved.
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
