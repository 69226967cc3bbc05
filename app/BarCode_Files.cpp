// Document files of the main window: opening a file by rebuilding it set by set on the design
// surface, refreshing the header before saving, and the Open and Save commands.
#include "app/BarCode_Components.h"

#include "app/DialogSeams.h"
#include "app/Message_UNT.h"
#include "app/Thumbnails.h"
#include "document/ModelFile.h"
#include "document/ProgramInfo.h"
#include "render/LabelRenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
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

// The line of a byte offset in a file: what a person looks for in an editor.
int LineAt(const QString& path, qint64 offset)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(std::max<qint64>(offset, 0));
    return int(head.count('\n')) + 1;
}

} // namespace

QString ReadingFailureDetails(const QString& path, const document::ModelReading& reading)
{
    using document::FileCheck;
    QString sentence;
    QString technical;
    if (reading.refusal) {
        technical = reading.refusal->details;
        switch (reading.refusal->check) {
        case FileCheck::Version:
            sentence = QStringLiteral("این فایل با نگارش دیگری از برنامه ذخیره شده است.");
            break;
        case FileCheck::Page:
            sentence = QStringLiteral("بخش کاغذ (TPage) در فایل نیست.");
            break;
        case FileCheck::Unit:
            sentence = QStringLiteral("بخش برچسب ها (TUnit) در فایل نیست.");
            break;
        case FileCheck::Control:
            sentence = QStringLiteral("یکی از عنصرهای فایل شناخته نمی شود.");
            break;
        case FileCheck::FirstRead:
        case FileCheck::Root:
        case FileCheck::Guid:
            sentence = QStringLiteral("این فایل سند بارکد ساز وانتو نیست.");
            break;
        }
    } else if (reading.error) {
        technical = *reading.error;
        static const QRegularExpression offset(QStringLiteral("\\(offset (\\d+)\\)"));
        const QRegularExpressionMatch m = offset.match(technical);
        if (m.hasMatch())
            sentence = QStringLiteral("فایل یک سند XML درست نیست: خطا در سطر %1.")
                           .arg(LineAt(path, m.captured(1).toLongLong()));
        else if (!QFileInfo(path).isFile())
            sentence = QStringLiteral("فایل پیدا نشد یا خوانده نمی شود.");
        else
            sentence = QStringLiteral("مقداری در فایل درست نیست.");
    }
    return technical.isEmpty() ? sentence : sentence + u'\n' + technical;
}

QString TBarcode_FRM::StartFolder() const
{
    QString folder = FLastFolder;
    if (folder.isEmpty() && !FServices.settingsFile.isEmpty())
        folder = QSettings(FServices.settingsFile, QSettings::IniFormat)
                     .value(QStringLiteral("Files/LastFolder"))
                     .toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return folder;
}

void TBarcode_FRM::RememberFolder(const QString& folder)
{
    FLastFolder = folder;
    if (FServices.settingsFile.isEmpty())
        return;
    QSettings settings(FServices.settingsFile, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Files/LastFolder"), folder);
}

bool TBarcode_FRM::OpenDocumentFile(const QString& path)
{
    if (OnOpenDocumentFile)
        OnOpenDocumentFile(path);
    // Read whole before anything of the open document goes: a file that cannot be read
    // leaves the document, its name and its history as they were.
    document::ModelReading reading =
        document::ReadModelFile(path, PageFields(), FServices.scale);
    if (!reading.ok()) {
        const QString content = reading.refusal ? reading.refusal->content
                                                : document::kReadFailedText.toString();
        ShowMessageDialog(document::kFileMessageInstruction.toString(), content,
                          MessageKind::Error, ReadingFailureDetails(path, reading));
        return false;
    }
    ui->Watting_PB->show();
    ui->Outter_PNL->hide();
    RemoveAllThumbnails();
    ClearDesignSurface();
    NewDocument();
    ui->Container_PNL->hide();
    FModel = std::move(reading.model);
    FActiveSet = -1;
    ShowModel(reading.fileZoom.value_or(0));
    ui->Container_PNL->show();
    SetDocumentName(QFileInfo(path).completeBaseName());
    FDocumentPath = QFileInfo(path).absoluteFilePath();
    RememberFolder(QFileInfo(path).absolutePath());
    SetSaved(true);
    ui->Outter_PNL->show();
    ui->SettingList_NXI->setCurrentItem(ui->SettingList_NXI->Item(QStringLiteral("PaperSize_CMB")));
    ui->Watting_PB->hide();
    return true;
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
        FDocumentPath = QFileInfo(path).absoluteFilePath();
        RememberFolder(QFileInfo(path).absolutePath());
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
    // Where the document lives, under its own name: Save can no longer write into a folder
    // the user did not choose. A new document starts in the folder used last.
    const QString folder =
        FDocumentPath.isEmpty() ? StartFolder() : QFileInfo(FDocumentPath).absolutePath();
    request.directory = folder;
    request.fileName = QDir(folder).filePath(FileName());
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
    FileDialogRequest request = DocumentDialog();
    request.directory = StartFolder();
    const QString path = Dialogs().AskOpenFile(this, request);
    if (path.isEmpty())
        return;
    OpenDocumentFile(path);
    ApplyBoxHeight();
    ApplyBoxWidth();
    RefreshElementList();
}

} // namespace vantu::app
