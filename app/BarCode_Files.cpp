// Document files of the main window: opening a file by rebuilding it set by set on the design
// surface, refreshing the header before saving, and the Open and Save commands.
#include "app/BarCode_UNT.h"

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

void ShowFileError(QStringView content, const QString& details)
{
    ShowMessageDialog(document::kFileMessageInstruction.toString(), content.toString(),
                      MessageKind::Error, details);
}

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
    Watting_PB->show();
    Outter_PNL->hide();
    RemoveAllThumbnails();
    ClearDesignSurface();
    NewDocument();
    const bool read = ReadDocumentFile(path);
    if (read) {
        SetDocumentName(QFileInfo(path).completeBaseName());
        SetSaved(true);
    } else {
        SetDocumentName(QString());
    }
    Outter_PNL->show();
    FInspector->setCurrentItem(FInspector->Item(QStringLiteral("PaperSize_CMB")));
    Watting_PB->hide();
    return read;
}

void TBarcode_FRM::ShowModel(int fileZoom)
{
    FLoading = true;
    designer::TNextInspector& in = *FInspector;
    const document::PageSettings& p = FModel.sheet;
    in.SetItemIndex(in.Item(QStringLiteral("PaperSize_CMB")), p.type);
    in.SetValue(QStringLiteral("PaperHeight_EDT"), p.height);
    in.SetValue(QStringLiteral("PaperWidth_EDT"), p.width);
    in.SetValue(QStringLiteral("LeftMargin_EDT"), p.leftMargin);
    in.SetValue(QStringLiteral("RightMargin_EDT"), p.rightMargin);
    in.SetValue(QStringLiteral("TopMargin_EDT"), p.topMargin);
    in.SetValue(QStringLiteral("BottomMargin_EDT"), p.bottomMargin);
    in.SetValue(QStringLiteral("Col_EDT"), p.col);
    in.SetValue(QStringLiteral("Row_EDT"), p.row);
    in.SetValue(QStringLiteral("Top_EDT"), p.top);
    in.SetValue(QStringLiteral("Left_EDT"), p.left);
    in.SetValue(QStringLiteral("BoxWidth_EDT"), p.boxWidth);
    in.SetValue(QStringLiteral("BoxHeight_EDT"), p.boxHeight);
    in.SetBoolean(in.Item(QStringLiteral("Border_CHK")), p.printBorder);
    ApplyPaperHeightRules();
    ApplyPaperWidthRules();
    // The elements are the document's: the label takes its size, nothing is rescaled.
    OldWidth = std::max(in.Item(QStringLiteral("BoxWidth_EDT"))->AsInteger(), 1);
    OldHeight = std::max(in.Item(QStringLiteral("BoxHeight_EDT"))->AsInteger(), 1);
    ApplyBoxWidth();
    ApplyBoxHeight();
    // The file's zoom for a moment, then the track bar's: the surface ends at the zoom shown.
    if (fileZoom == 1 || fileZoom == 2)
        SetZoom(fileZoom);
    SetZoom(Zoom_TB->value());
    FThumbnails->SetBulkAdding(true);
    FThumbnails->Clear();
    const int height =
        TThumbnailStrip::EntryHeight(in.Item(QStringLiteral("BoxWidth_EDT"))->AsInteger(),
                                     in.Item(QStringLiteral("BoxHeight_EDT"))->AsInteger(),
                                     ThumbsContainer_PNL->width());
    for (const document::LabelSet& set : FModel.sets) {
        FThumbnails->AddDrawnLater(
            set.nodeName,
            [this, name = set.nodeName] {
                const int index = FModel.IndexOfSet(name);
                return index < 0 ? QImage()
                                 : render::RenderSet(FModel.sets[std::size_t(index)],
                                                     FDesigner->size(), FZoom);
            },
            height);
    }
    FThumbnails->SetBulkAdding(false);
    // A file refused before its first set leaves no set; what the user makes next needs one
    // to be kept in.
    if (FModel.sets.empty())
        NewLabelSet();
    LoadSetOntoSurface(FModel.sets.back().nodeName);
    FLoading = false;
}

bool TBarcode_FRM::ReadDocumentFile(const QString& path)
{
    Container_PNL->hide();
    document::ModelReading reading = document::ReadModelFile(path, PageFields(), FScale);
    FModel = std::move(reading.model);
    SetActiveSet(-1);
    ShowModel(reading.fileZoom.value_or(0));
    if (reading.refusal) {
        ShowFileError(reading.refusal->content, reading.refusal->details);
    } else if (reading.error) {
        ClearDesignSurface();
        ShowFileError(document::kReadFailedText, *reading.error);
    }
    Container_PNL->show();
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
    Container_SCB->setFocus();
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
        ShowFlashNotice(document::kSavedNoticeText.toString());
        return true;
    } catch (const std::exception& e) {
        ShowFileError(document::kSaveFailedText, QString::fromUtf8(e.what()));
        return false;
    }
}

void TBarcode_FRM::Save_BTNClick()
{
    if (OnSaveCommand)
        OnSaveCommand();
    if (!Save_BTN->isEnabled())
        return;
    StoreActiveSetForSaving();
    FileDialogRequest request = DocumentDialog();
    request.defaultExtension = kDocumentExtension.toString();
    request.fileName = FileName();
    const QString path = CurrentDialogPresenter().AskSaveFile(this, request);
    if (path.isEmpty())
        return;
    WriteDocumentFile(path);
    FInspector->setCurrentItem(FInspector->Item(QStringLiteral("PaperSize_CMB")));
}

void TBarcode_FRM::Open_BTNClick()
{
    if (!ConfirmDiscardChanges())
        return;
    const QString path = CurrentDialogPresenter().AskOpenFile(this, DocumentDialog());
    if (path.isEmpty())
        return;
    OpenDocumentFile(path);
    ApplyBoxHeight();
    ApplyBoxWidth();
    RefreshElementList();
}

} // namespace vantu::app
