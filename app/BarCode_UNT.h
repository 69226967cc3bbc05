#pragma once
// The designer's main window: the operations the program calls it by, as short forwards into
// what it owns (label model, surface controller, inspector binder, thumbnails, history). Its
// components are private (BarCode_Components.h); tests find them by their object names.
#include "app/Services.h"
#include "designer/SurfaceController.h"
#include "document/DocumentState.h"
#include "document/LabelDocument.h"
#include "document/LabelModel.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;

namespace vantu::designer {
class TElementList;
class TElementView;
class TInspectorBinder;
class TInspectorItem;
class TNextInspector;
} // namespace vantu::designer
namespace vantu::import::dialog {
class TImports_FRM;
}

namespace vantu::app {

class TThumbnailStrip;
class TUndoHistory;
struct TMainWindowComponents;
enum class MessageKind : int;

class TBarcode_FRM : public QMainWindow, private designer::TSurfaceHost {
    Q_OBJECT
public:
    // Built hidden, with a new document's settings, no name, saved.
    explicit TBarcode_FRM(const Services& services = QtServices(), QWidget* parent = nullptr);
    ~TBarcode_FRM() override;

    void SetCommandLineDocument(const QString& path) { FCommandLineFile = path; }
    void FormShow();
    void FormActivate();
    bool FormCloseQuery(); // true when the window may close (after the save question)
    void DropFiles(const QStringList& files);
    static bool IsDocumentFile(const QString& path);                      // .vlb, any letter case
    void ExceptionHandler(const QObject* sender, const QString& message); // logged and shown
    bool IsShowWizard = false;
    bool CommandLineDocumentOpened() const { return FCommandLineOpened; }
    std::function<void(const QString&)> OnOpenDocumentFile;
    std::function<void()> OnSaveCommand;
    std::function<void()> OnWizard;

    void SetSaved(bool flag);
    bool IsSaved() const { return FState.isSaved(); }
    void SetDocumentName(const QString& name);
    const QString& FileName() const { return FState.fileName(); }
    void NewDocument();
    const document::LabelDocument& Current_Doc_XML(); // as the Save command would write it
    document::PageSettings PageFields() const;
    const document::LabelModel& Model() const { return FModel; }
    const document::LabelSet* ActiveSet() const; // none while a document is being replaced
    QString ActiveSetName() const;

    QString NewLabelSet(const QString& templateSet = {}); // a copy or empty; not made active
    void StoreActiveSet(); // title and count fields in, thumbnail drawn anew
    void RemoveAllThumbnails();
    void NewSet_BTNClick();
    void CopySet_BTNClick();
    void DeleteSet_BTNClick();
    void Image2Click(QWidget* picture); // a thumbnail picture's set becomes the active one
    void ThumbsContainer_PNLResize();
    TThumbnailStrip* Thumbnails() const { return FThumbnails; }
    void TakeWizardValues();

    void LoadSetOntoSurface(const QString& setName);
    void SyncSurface(); // the element views made, placed, stacked and freed as the set says
    const document::LabelElement* ElementOf(const QWidget* view) const;
    void CommitElement(const document::LabelElement& element); // replaced by name, and shown
    void CommitViewGeometry(QWidget* view); // only what the user moved or sized changes

    bool OpenDocumentFile(const QString& path);
    bool ReadDocumentFile(const QString& path);
    bool WriteDocumentHeader();
    void StoreActiveSetForSaving();
    bool WriteDocumentFile(const QString& path); // a failure is shown and changes nothing

    enum class TPrintMode { Preview, Print };
    void RunLabelPrintJob(TPrintMode mode);
    void ExcelImport_BTNClick();
    void CopyDesignSurface(QWidget* target); // element views at the zoom that stands
    int ImportSheetRows(import::dialog::TImports_FRM& dialog);    // throws, changing nothing
    bool AcceptRefusedRows(import::dialog::TImports_FRM& dialog); // the rows left out, asked

    void New_BTNClick();
    void Open_BTNClick();
    void Save_BTNClick();
    void Print_BTNClick();
    void Preview_BTNClick();
    void PrinterCalibration_PMIClick();
    void Barcode_BTNClick();
    void Text_BTNClick();
    void Image_BTNClick();
    void Delete_BTNClick();
    void AboutUs_BTNClick();
    void Undo_PMIClick();
    void Redo_PMIClick();

    int Zoom() const { return FZoom; }
    void SetZoom(int v);
    int MM2Pixel_H(int mm) const;
    int MM2Pixel_W(int mm) const;
    void ApplyBoxWidth();
    void ApplyBoxHeight();
    void PaintRulers();
    void ShowCoordinates(bool visible);
    void ShowPointer(int x, int y);
    void PDesigner_PNLResize();
    void Left_PNLResize();
    void Outter_PNLResize();
    void Zoom_TBChange();
    void ZoomIn_PMIClick();
    void ZoomOut_PMIClick();
    void Clipboard_PMIClick(); // the label at zoom 2 on the clipboard
    QImage CaptureDesignSurface();
    int OldWidth = 1, OldHeight = 1;

    designer::TElementView* CreateBarcodeElement(const QString& name, bool interactive);
    designer::TElementView* CreateTextElement(const QString& name, bool interactive);
    designer::TElementView* CreatePictureElement(const QString& name, bool interactive);
    void SelectElement(QWidget* element);
    void ShowSelection(QWidget* element) override;
    void SetHandlesVisible(bool visible);
    void RepaintElements();
    void ClearDesignSurface();
    void SetElementCommandsEnabled(bool enabled);
    QWidget* CurrentControl() const;
    designer::TDesignSurface* Designer_PNL() const;
    designer::TDesignerFrame* PDesigner_PNL() const;
    const QList<designer::TSizingHandle*>& Nodes() const;
    bool IsAllowPrint() const { return FIsAllowPrint; }
    bool InspectorSelected = false;
    void ElementMouseDown(QWidget* element, const QPoint& globalPos);
    void ElementMouseMove(QWidget* element, const QPoint& localPos, const QPoint& globalPos);
    void ElementMouseUp(QWidget* element);
    void ElementClick(QWidget* element);
    void HandleMouseDown(designer::TSizingHandle* handle, const QPoint& globalPos);
    void HandleMouseMove(designer::TSizingHandle* handle, const QPoint& globalPos);
    void HandleMouseUp(designer::TSizingHandle* handle);
    void Designer_PNLMouseDown();
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers); // true when consumed

    designer::TNextInspector* SettingList_NXI() const;
    designer::TElementList* Object_LV() const;
    void FillPaperSizes();
    void FillInspector();
    void SetupElementList();
    void RefreshElementList();
    void SyncElementListSelection();
    void ApplySymbologyHints(int index);
    void SettingList_NXIChange(designer::TInspectorItem* item, const QString& value);
    void SettingList_NXISelectItem(designer::TInspectorItem* item);
    void Object_LVSelectItem(int row);
    void SettingList_NXIEdit(designer::TInspectorItem* item, const QString& value);
    void Text_Alignment_BTNToolButtonClick(int index);
    void Text_VertAlignment_BTNToolButtonClick(int index);
    bool ValidateBarcodeValue(const QString& value, int index);

    void DesignerOperation_PMPopup();
    void Lock_PMIClick();
    void Font_PMIClick();
    void Transparent_PMIClick();
    void Rotate0_PMIClick(QAction* item); // any angle item; its angle is its "Tag" property
    void Border_PMIClick();
    void Left_PMIClick();
    void HCenter_PMIClick();
    void Right_PMIClick();
    void Top_PMIClick();
    void VCenter_PMIClick();
    void Bottom_PMIClick();
    void BringToFront_PMIClick();
    void SendToBack_PMIClick();
    void ClipboardWMF_PMIClick();
    void ChangeImage_PMIClick();
    void Text_Font_EDTButtonClick();
    void Barcode_Font_EDTButtonClick();
    void Text_Angel_CMBCloseUp();
    void BarcodeAngel_CMBCloseUp();
    void ImageChange_BTNButtonClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend struct TMainWindowComponents;
    friend class TUndoHistory;
    void FormCreate(); // the components, laid out (BarCode_Layout.cpp)
    void InitInterface();
    void ConnectInspectorCommands();
    // Runs a command once the event asking for it is over: it may free that event's widget.
    void Queue(void (TBarcode_FRM::*command)());
    bool ConfirmDiscardChanges(); // false when the user cancelled the save question
    int ToReferenceZoom(int value) const { return value * 2 / FZoom; }
    std::vector<document::LabelElement>* ActiveElements();
    designer::TElementView* AddElement(const document::LabelElement& element, bool interactive);
    designer::TElementView* ViewOf(const QString& name) const;
    void RefreshThumbnail(int setIndex);
    void ShowSheet(); // the page fields and label box as the model says, elements unscaled
    void ShowModel(int fileZoom); // a new model: fields, label box, thumbnails, last set
    void RotateElement(QWidget* element, int angle);
    bool ChooseElementFont(QWidget* element, bool colourBarsOrBorder);
    bool ChangeElementPicture(QWidget* element);
    bool Align(QWidget* element, int horizontal, int vertical);

    void ShowMessageDialog(const QString& instruction, const QString& content, MessageKind kind,
                           const QString& details = {});
    DialogPresenter& Dialogs() const { return *FServices.dialogs; }

    void ViewGeometryEdited(QWidget* view) override { CommitViewGeometry(view); }
    void ElementClicked(QWidget* element) override { ElementClick(element); }
    void SurfacePressed() override { Designer_PNLMouseDown(); }
    void PointerAt(int x, int y) override { ShowPointer(x, y); }
    void PointerOverSurface(bool over) override { ShowCoordinates(over); }
    void ElementMenuRequested(QWidget* element, const QPoint& globalPos) override;

    Services FServices;
    document::LabelModel FModel;
    int FActiveSet = -1;
    document::LabelDocument FXml;
    document::DocumentState FState;
    QString FCommandLineFile;
    bool FCommandLineOpened = false;
    bool FShown = false;
    int FZoom = 2;
    bool FIsAllowPrint = false;

    std::unique_ptr<TMainWindowComponents> ui;
    designer::TSurfaceController* FSurface = nullptr;
    std::unique_ptr<designer::TInspectorBinder> FBinder;
    TThumbnailStrip* FThumbnails = nullptr;
    TUndoHistory* FHistory = nullptr;
    QObject* FKeyPreview = nullptr;
};

} // namespace vantu::app
