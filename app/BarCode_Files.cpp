// Document files of the main window: opening a file by rebuilding it set by set on the design
// surface, refreshing the header before saving, and the Open and Save commands.
#include "app/BarCode_Components.h"

#include "app/DialogSeams.h"
#include "app/Message_UNT.h"
#include "app/Thumbnails.h"
#include "document/ModelFile.h"
#include "document/ProgramInfo.h"
#include "render/LabelRenderer.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>

namespace vantu::app {

namespace {

FileDialogRequest DocumentDialog()
{
    FileDialogRequest request;
    request.title = document::kDocumentDialogTitle.toString();
    request.filter = document::kDocumentDialogFilter.toString();
    return request;
}

} // namespace

bool TBarcode_FRM::OpenDocumentFile(const QString& path)
{
    if (OnOpenDocumentFile)
        OnOpenDocumentFile(path);
    ui->Watting_PB->show();
    ui->Outter_PNL->hide();
    RemoveAllThumbnails();
    ClearDesignSurface();
    NewDocument();
    const bool read = ReadDocumentFile(path);
    if (read) {
        SetDocumentName(QFileInfo(path).completeBaseName());
        SetSaved(true);
    } else {
        SetDocumentName(QString());
        // What could be read is where the history of this document starts.
        SetSaved(true);
    }
    ui->Outter_PNL->show();
    ui->SettingList_NXI->setCurrentItem(ui->SettingList_NXI->Item(QStringLiteral("PaperSize_CMB")));
    ui->Watting_PB->hide();
    return read;
}

void TBarcode_FRM::ShowSheet()
{
    designer::TNextInspector& in = *ui->SettingList_NXI;
    FBinder->ShowSheet(FModel.sheet);
    // The elements are the document's: the label takes its size, nothing is rescaled.
    OldWidth = std::max(in.Item(QStringLiteral("BoxWidth_EDT"))->AsInteger(), 1);
    OldHeight = std::max(in.Item(QStringLiteral("BoxHeight_EDT"))->AsInteger(), 1);
    ApplyBoxWidth();
    ApplyBoxHeight();
}

void TBarcode_FRM::ShowModel(int fileZoom)
{
    designer::TNextInspector& in = *ui->SettingList_NXI;
    ShowSheet();
    // The file's zoom for a moment, then the track bar's: the surface ends at the zoom shown.
    if (fileZoom == 1 || fileZoom == 2)
        SetZoom(fileZoom);
    SetZoom(ui->Zoom_TB->value());
    FThumbnails->SetBulkAdding(true);
    FThumbnails->Clear();
    const int height = TThumbnailStrip::EntryHeight(
        in.Item(QStringLiteral("BoxWidth_EDT"))->AsInteger(),
        in.Item(QStringLiteral("BoxHeight_EDT"))->AsInteger(), ui->ThumbsContainer_PNL->width());
    for (const document::LabelSet& set : FModel.sets) {
        FThumbnails->AddDrawnLater(
            set.nodeName,
            [this, name = set.nodeName] {
                const int index = FModel.IndexOfSet(name);
                return index < 0 ? QImage()
                                 : render::RenderSet(FModel.sets[std::size_t(index)],
                                                     ui->Designer_PNL->size(), FZoom);
            },
            height);
    }
    FThumbnails->SetBulkAdding(false);
    // A file refused before its first set leaves no set; what the user makes next needs one
    // to be kept in.
    if (FModel.sets.empty())
        NewLabelSet();
    LoadSetOntoSurface(FModel.sets.back().nodeName);
}

bool TBarcode_FRM::ReadDocumentFile(const QString& path)
{
    ui->Container_PNL->hide();
    document::ModelReading reading = document::ReadModelFile(path, PageFields(), FServices.scale);
    FModel = std::move(reading.model);
    FActiveSet = -1;
    ShowModel(reading.fileZoom.value_or(0));
    if (reading.refusal) {
        ShowMessageDialog(document::kFileMessageInstruction.toString(), reading.refusal->content,
                          MessageKind::Error, reading.refusal->details);
    } else if (reading.error) {
        ClearDesignSurface();
        ShowMessageDialog(document::kFileMessageInstruction.toString(),
                          document::kReadFailedText.toString(), MessageKind::Error, *reading.error);
    }
    ui->Container_PNL->show();
    return reading.ok();
}

bool TBarcode_FRM::WriteDocumentHeader()
{
    FModel.sheet = PageFields();
    return true;
}

void TBarcode_FRM::StoreActiveSetForSaving()
{
    StoreActiveSet();
    ui->Container_SCB->setFocus();
}

bool TBarcode_FRM::WriteDocumentFile(const QString& path)
{
    try {
        WriteDocumentHeader();
        // Written beside the target and renamed over it: a failed save leaves the old file.
        document::SaveModel(FModel, FZoom, path);
        SetDocumentName(QFileInfo(path).completeBaseName());
        SelectElement(nullptr);
        SetHandlesVisible(false);
        SetSaved(true);
        app::ShowFlashNotice(*FServices.messages, document::kSavedNoticeText.toString());
        return true;
    } catch (const std::exception& e) {
        ShowMessageDialog(document::kFileMessageInstruction.toString(),
                          document::kSaveFailedText.toString(), MessageKind::Error,
                          QString::fromUtf8(e.what()));
        return false;
    }
}

void TBarcode_FRM::Save_BTNClick()
{
    if (OnSaveCommand)
        OnSaveCommand();
    if (!ui->Save_BTN->isEnabled())
        return;
    StoreActiveSetForSaving();
    FileDialogRequest request = DocumentDialog();
    request.defaultExtension = kDocumentExtension.toString();
    request.fileName = FileName();
    const QString path = Dialogs().AskSaveFile(this, request);
    if (path.isEmpty())
        return;
    WriteDocumentFile(path);
    ui->SettingList_NXI->setCurrentItem(ui->SettingList_NXI->Item(QStringLiteral("PaperSize_CMB")));
}

void TBarcode_FRM::Open_BTNClick()
{
    if (!ConfirmDiscardChanges())
        return;
    const QString path = Dialogs().AskOpenFile(this, DocumentDialog());
    if (path.isEmpty())
        return;
    OpenDocumentFile(path);
    ApplyBoxHeight();
    ApplyBoxWidth();
    RefreshElementList();
}

} // namespace vantu::app
