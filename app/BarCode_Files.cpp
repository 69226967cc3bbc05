// Document files of the main window: opening a file by rebuilding it set by set on the design
// surface, refreshing the header before saving, and the Open and Save commands.
#include "app/BarCode_UNT.h"

#include "app/DialogSeams.h"
#include "app/Message_UNT.h"
#include "app/Thumbnails.h"
#include "document/DocumentFile.h"
#include "document/ProgramInfo.h"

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

// Puts what the file holds into the inspector and onto the surface, one set after another,
// through the same operations that build sets by hand.
class WindowFileSink final : public document::DocumentFileSink {
public:
    explicit WindowFileSink(TBarcode_FRM& w) : w_(w), in_(*w.SettingList_NXI()) {}

    std::optional<int> fileZoom;

    void ReadPage(const document::FilePage& p) override
    {
        fileZoom = p.zoom;
        in_.SetItemIndex(in_.Item(QStringLiteral("PaperSize_CMB")), p.type);
        in_.SetValue(QStringLiteral("PaperHeight_EDT"), p.height);
        in_.SetValue(QStringLiteral("PaperWidth_EDT"), p.width);
        in_.SetValue(QStringLiteral("LeftMargin_EDT"), p.leftMargin);
        in_.SetValue(QStringLiteral("RightMargin_EDT"), p.rightMargin);
        in_.SetValue(QStringLiteral("TopMargin_EDT"), p.topMargin);
        in_.SetValue(QStringLiteral("BottomMargin_EDT"), p.bottomMargin);
    }

    void ReadUnit(const document::FileUnit& u) override
    {
        in_.SetValue(QStringLiteral("Col_EDT"), u.col);
        in_.SetValue(QStringLiteral("Row_EDT"), u.row);
        in_.SetValue(QStringLiteral("Top_EDT"), u.top);
        in_.SetValue(QStringLiteral("Left_EDT"), u.left);
        in_.SetValue(QStringLiteral("BoxWidth_EDT"), u.boxWidth);
        in_.SetValue(QStringLiteral("BoxHeight_EDT"), u.boxHeight);
        in_.SetBoolean(in_.Item(QStringLiteral("Border_CHK")), u.printBorder);
        // The surface is still empty: it takes the document's label size, nothing is rescaled.
        w_.ApplyBoxWidth();
        w_.ApplyBoxHeight();
    }

    void BeginSets() override { w_.SetZoom(2); }

    void BeginSet() override
    {
        w_.LoadSetOntoSurface(w_.NewLabelSet());
        // Loading the set allowed write-backs again; the set is stored once it is complete.
        w_.Allow_SaveActiveSet = false;
    }

    void SetTitleAndCount(const QString& title, const QString& count) override
    {
        in_.SetValue(QStringLiteral("LabelTitle_EDT"), title);
        in_.SetValue(QStringLiteral("LabelPrintCount_EDT"), count);
    }

    void ReadElement(document::ElementKind kind, pugi::xml_node node) override
    {
        w_.ReadElementNode(kind, node, true);
    }

    void EndSet() override { w_.StoreActiveSet(); }

private:
    TBarcode_FRM& w_;
    designer::TNextInspector& in_;
};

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
        // A file refused before its first set leaves no set; what the user makes next needs
        // one to be kept in.
        if (FThumbnails->Count() == 0)
            LoadSetOntoSurface(NewLabelSet());
    }
    Outter_PNL->show();
    FInspector->setCurrentItem(FInspector->Item(QStringLiteral("PaperSize_CMB")));
    Watting_PB->hide();
    FInspector->Tag = 0;
    return read;
}

bool TBarcode_FRM::ReadDocumentFile(const QString& path)
{
    Container_PNL->hide();
    FThumbnails->SetBulkAdding(true);
    Allow_SaveActiveSet = false;
    WindowFileSink sink(*this);
    bool read = false;
    try {
        document::ParseDocumentFile(path, Temp_Doc_XML);
        if (const auto refusal = document::ReadDocumentTree(Temp_Doc_XML, sink))
            ShowFileError(refusal->content, refusal->details);
        else
            read = true;
    } catch (const std::exception& e) {
        ClearDesignSurface();
        ShowFileError(document::kReadFailedText, QString::fromUtf8(e.what()));
    }
    Temp_Doc_XML.reset();
    // The file's zoom for a moment, then the track bar's: the surface ends at the zoom shown.
    if (sink.fileZoom && (*sink.fileZoom == 1 || *sink.fileZoom == 2))
        SetZoom(*sink.fileZoom);
    SetZoom(Zoom_TB->value());
    FThumbnails->SetBulkAdding(false);
    Container_PNL->show();
    Allow_SaveActiveSet = true;
    return read;
}

bool TBarcode_FRM::WriteDocumentHeader()
{
    try {
        return FDocument.RefreshHeader(PageFields());
    } catch (const std::exception&) {
        return false;
    }
}

void TBarcode_FRM::StoreActiveSetForSaving()
{
    Container_PNL->hide();
    const int zoom = FZoom;
    SetZoom(2);
    StoreActiveSet();
    SetZoom(zoom);
    Container_PNL->show();
}

bool TBarcode_FRM::WriteDocumentFile(const QString& path)
{
    try {
        WriteDocumentHeader();
        // Written beside the target and renamed over it: a failed save leaves the old file.
        FDocument.SaveToFile(path);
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
    Container_SCB->setFocus();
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
