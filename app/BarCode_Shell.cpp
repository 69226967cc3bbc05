// The main window's frame: construction, layout of its regions, window events, the document
// name and saved state, and the handler of unhandled errors.
#include "app/BarCode_Components.h"
#include "app/BarCode_Undo.h"

#include "app/ErrorLog.h"
#include "app/Message_UNT.h"
#include "app/StartUp.h"
#include "app/UFileCatcher.h"
#include "designer/Icons.h"
#include "designer/PixelMMConverter.h"
#include "document/ModelFile.h"
#include "document/ProgramInfo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantu::app {

namespace {

const QString kNotValidFile = QStringLiteral("فایل انتخابی معتبر نیست");
const QString kWrongFormat = QStringLiteral("فرمت فایل انتخابی صحیح نیست");

} // namespace

// FHistory is created before InitInterface, whose SetSaved call uses it.
TBarcode_FRM::TBarcode_FRM(const Services& services, QWidget* parent)
    : QMainWindow(parent), FServices(services), FState(kApplicationTitle.toString())
{
    setObjectName(QStringLiteral("Barcode_FRM"));
    // The rulers and the millimetres shown measure document pixels, never the screen's.
    designer::ScreenScale::PixelsPerMM_H = float(services.scale.pixelsPerMM_H);
    designer::ScreenScale::PixelsPerMM_W = float(services.scale.pixelsPerMM_W);
    FHistory = new TUndoHistory(*this);
    FormCreate();
    // The design area stays hidden until the first show has set up a document.
    ui->Left_PNL->hide();
    // Updates are off while the interface is built, so the window paints once at the end.
    setUpdatesEnabled(false);
    InitInterface();
    setUpdatesEnabled(true);
    // Files dropped from the desktop.
    setAcceptDrops(true);
}

TBarcode_FRM::~TBarcode_FRM()
{
    // Removes the key filter from the application and resets the unhandled-error handler to an
    // empty function.
    qApp->removeEventFilter(FKeyPreview);
    SetUnhandledErrorHandler({});
}

void TBarcode_FRM::Queue(void (TBarcode_FRM::*command)())
{
    // Runs command once control returns to the event loop. Because this is the context object, the
    // call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this, command] { (this->*command)(); });
}

void TBarcode_FRM::InitInterface()
{
    // Starts at zoom 2 with ZoomOut disabled, matching the state SetZoom gives zoom 2.
    FZoom = 2;
    ui->ZoomOut_PMI->setEnabled(false);
    designer::BuildSettingItems(*ui->SettingList_NXI);
    // The inspector column opens wide enough for its captions.
    ui->Main_SPL->setSizes({std::max(245, ui->SettingList_NXI->FitCaptions()), 600, 170});
    ConnectInspectorCommands();
    FillPaperSizes();
    // OldWidth and OldHeight start at 1, so the first apply of 51 by 34 counts as a change of
    // size.
    OldWidth = 1;
    OldHeight = 1;
    ui->SettingList_NXI->SetValue(QStringLiteral("BoxWidth_EDT"), QStringLiteral("51"));
    ui->SettingList_NXI->SetValue(QStringLiteral("BoxHeight_EDT"), QStringLiteral("34"));
    ApplyBoxWidth();
    ApplyBoxHeight();
    ShowCoordinates(false);
    SetupElementList();
    SetDocumentName(QString());
    ui->Version_LBL->setText(QStringLiteral("نگارش : ") + kProgramVersion.toString());
    SetElementCommandsEnabled(false);
    SelectElement(nullptr);
    SetSaved(true);
}

// ---------------------------------------------------------------------------------------
// Window events

void TBarcode_FRM::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // FShown makes only the first show run FormShow.
    if (FShown)
        return;
    FShown = true;
    FormShow();
}

void TBarcode_FRM::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Only an activation that happens before the wizard has been shown triggers FormActivate,
    // which is deferred by a zero timer.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !IsShowWizard) {
        // Handled once the activation itself is over.
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    }
}

bool TBarcode_FRM::IsDocumentFile(const QString& path)
{
    // Only the file name is lowercased before the test, so kDocumentExtension is compared exactly
    // as written.
    return QFileInfo(path).fileName().toLower().endsWith(kDocumentExtension);
}

void TBarcode_FRM::FormShow()
{
    FShown = true;
    // Qt paints every window double-buffered already: nothing to switch on here.
    FCommandLineOpened = false;
    // A command-line file with the wrong extension, or one that fails to open, falls back to a new
    // document with one set, just as having no file does.
    if (!FCommandLineFile.isEmpty()) {
        if (!IsDocumentFile(FCommandLineFile)) {
            ShowMessageDialog(QStringLiteral("پیام"), kNotValidFile, MessageKind::Error,
                              kWrongFormat);
        } else {
            FCommandLineOpened = OpenDocumentFile(FCommandLineFile);
        }
        // A file that could not be read leaves the window a document to work in.
        if (!FCommandLineOpened) {
            NewDocument();
            LoadSetOntoSurface(NewLabelSet());
        }
    } else {
        NewDocument();
        LoadSetOntoSurface(NewLabelSet());
    }
    // Reveals the design area that the constructor hid, then centres it.
    ui->Left_PNL->show();
    Left_PNLResize();
    // Whatever was loaded counts as unchanged.
    SetSaved(true);
}

void TBarcode_FRM::FormActivate()
{
    if (IsShowWizard)
        return;
    // The flag is set before the pause, so an activation during PumpMessagesFor returns at once.
    // The new-document path runs only when no command-line file was opened.
    IsShowWizard = true;
    if (!FCommandLineOpened) {
        PumpMessagesFor(FServices.timings.pauseMs);
        New_BTNClick();
    }
}

bool TBarcode_FRM::ConfirmDiscardChanges()
{
    if (IsSaved())
        return true;
    // Yes saves first, No discards, and any result other than Cancel lets the caller go on.
    switch (app::AskSaveChanges(*FServices.messages, FileName())) {
    case ModalResult::Cancel:
        return false;
    case ModalResult::Yes:
        Save_BTNClick();
        return true;
    default:
        return true;
    }
}

bool TBarcode_FRM::FormCloseQuery()
{
    return ConfirmDiscardChanges();
}

void TBarcode_FRM::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TBarcode_FRM::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TBarcode_FRM::dropEvent(QDropEvent* event)
{
    // Collects every dropped file, though DropFiles opens only the first.
    const TFileCatcher catcher(*event);
    QStringList files;
    for (int i = 0; i < catcher.FileCount(); ++i)
        files << catcher.GetFile(i);
    event->acceptProposedAction();
    DropFiles(files);
}

void TBarcode_FRM::DropFiles(const QStringList& files)
{
    if (files.isEmpty())
        return;
    const QString file = files.first();
    // A file with the wrong extension is refused before the user is asked about unsaved changes.
    if (!IsDocumentFile(file)) {
        ShowMessageDialog(QStringLiteral("پیام"), kNotValidFile, MessageKind::Error, kWrongFormat);
        return;
    }
    if (!ConfirmDiscardChanges())
        return;
    OpenDocumentFile(file);
}

void TBarcode_FRM::ShowMessageDialog(const QString& instruction, const QString& content,
                                     MessageKind kind, const QString& details)
{
    app::ShowMessageDialog(*FServices.messages, instruction, content, kind, details);
}

void TBarcode_FRM::ExceptionHandler(const QObject*, const QString& message)
{
    // The log line starts with the active window's object name, or this window's name when no
    // window is active.
    const QWidget* active = QApplication::activeWindow();
    const QString window = active ? active->objectName() : objectName();
    WriteErrorLog(window + QStringLiteral(" -- ") + message);
    ShowMessageDialog(QStringLiteral("هشدار"),
                      QStringLiteral("خطای مدیریت نشده در برنامه رخ داده است، لطفا در اولین "
                                     "فرصت مورد را به واحد پشتیبانی اطلاع دهید."),
                      MessageKind::Error, message);
}

// ---------------------------------------------------------------------------------------
// Document name and saved state

void TBarcode_FRM::SetDocumentName(const QString& name)
{
    // A document without a name has no file yet.
    if (name.isEmpty())
        FDocumentPath.clear();
    FState.SetDocumentName(name);
    setWindowTitle(FState.caption());
}

void TBarcode_FRM::SetSaved(bool flag)
{
    // The active set's inspector values are stored first, but only while the window is visible.
    if (ActiveSet() && isVisible())
        StoreActiveSet();
    // Saved or changed is what the model says: undoing back to the saved model is saved.
    if (flag)
        FHistory->Saved();
    else
        FHistory->Record();
    // FState takes the saved flag from the history, so the title and the Save button follow the
    // model's state.
    FState.SetSaved(FHistory->IsSaved(), {});
    setWindowTitle(FState.caption());
    SetCommandEnabled(ui->Save_BTN, FState.saveEnabled());
}

void TBarcode_FRM::NewDocument()
{
    // The fresh model takes the current page fields, and no set is active until one is loaded.
    FModel = document::LabelModel{};
    FModel.sheet = PageFields();
    FActiveSet = -1;
    FHistory->Start();
}

const document::LabelDocument& TBarcode_FRM::Current_Doc_XML()
{
    // Writes into the member FXml and returns a reference to it, so the reference reflects only
    // the most recent call.
    document::WriteModel(FModel, FZoom, FXml);
    return FXml;
}

} // namespace vantu::app
