#pragma once
// The designer's main window. Its operations keep the names the rest of the program calls
// them by; the work lives in the designer classes it owns. Members are defined in one file per
// subsystem: BarCode_Shell.cpp (frame, window events, document state), BarCode_Rulers.cpp
// (units, zoom, rulers, layout), BarCode_Surface.cpp (elements, selection, mouse and keys),
// BarCode_Inspector.cpp (inspector and element list), BarCode_Sets.cpp (label sets, thumbnails,
// New), BarCode_Nodes.cpp (element nodes, set loading), BarCode_Files.cpp (Open, Save),
// BarCode_Print.cpp (print job), BarCode_Import.cpp (spreadsheet import).
#include "designer/DesignSurface.h"
#include "designer/ElementList.h"
#include "designer/Inspector.h"
#include "designer/Ruler_UNT.h"
#include "document/DocumentState.h"
#include "document/LabelDocument.h"
#include "document/LabelModel.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QScrollArea;
class QSlider;
class QSplitter;
class QToolButton;

namespace vantu::barcode {
class TvnBarcode;
}
namespace vantu::printing {
class TfrxReport;
class TfrxReportPage;
struct TSheetTexts;
} // namespace vantu::printing
namespace vantu::designer {
class TElementView;
} // namespace vantu::designer
namespace vantu::import::dialog {
class TImports_FRM;
}

namespace vantu::app {

class TThumbnailStrip;

class TBarcode_FRM : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window hidden: layout, handles, paper sizes, the 51 × 34 mm label box, no
    // document name, saved. `scale` is the document's pixel: 1/96 inch on every machine (tests
    // may pick a rounder one).
    explicit TBarcode_FRM(const document::DocumentScale& scale = {}, QWidget* parent = nullptr);
    ~TBarcode_FRM() override;

    // --- Application shell ---
    // The document named on the command line (first argument), opened at the first show.
    void SetCommandLineDocument(const QString& path) { FCommandLineFile = path; }
    void FormShow();
    void FormActivate();
    // True when the window may close (after the save question).
    bool FormCloseQuery();
    // A file list dropped from the shell: the first file only.
    void DropFiles(const QStringList& files);
    // A document's extension (.vlb, any letter case).
    static bool IsDocumentFile(const QString& path);
    // Every error that escaped an event handler: logged and shown; the program goes on.
    void ExceptionHandler(const QObject* sender, const QString& message);
    bool IsShowWizard = false;
    bool CommandLineDocumentOpened() const { return FCommandLineOpened; }

    // --- Document (name, saved state, tree) ---
    void SetSaved(bool flag);
    bool IsSaved() const { return FState.isSaved(); }
    void SetDocumentName(const QString& name);
    const QString& FileName() const { return FState.fileName(); }
    void NewDocument();
    // The document as the Save command would write it now.
    const document::LabelDocument& Current_Doc_XML();
    document::PageFieldTexts PageFields() const;
    // The model every view shows.
    const document::LabelModel& Model() const { return FModel; }
    // The set on the design surface (none while a document is being replaced).
    const document::LabelSet* ActiveSet() const;
    // The active set's node name, empty without one.
    QString ActiveSetName() const;
    const document::DocumentScale& Scale() const { return FScale; }

    // --- Label sets and thumbnails (BarCode_Sets.cpp) ---
    // Adds a set node (a copy of `templateSet`'s elements, or empty) and its thumbnail;
    // returns the new node's name. Does not make it active.
    QString NewLabelSet(const QString& templateSet = {});
    // Writes the surface into the active set's node (zoom-2 values) and refreshes its thumbnail.
    void StoreActiveSet();
    void RemoveAllThumbnails();
    void NewSet_BTNClick();
    void CopySet_BTNClick();
    void DeleteSet_BTNClick();
    // A click on a thumbnail picture: its set becomes the active one.
    void Image2Click(QWidget* picture);
    void ThumbsContainer_PNLResize();
    TThumbnailStrip* Thumbnails() const { return FThumbnails; }
    void TakeWizardValues();
    // Observers of the document commands and the wizard (tests listen here).
    std::function<void(const QString&)> OnOpenDocumentFile;
    std::function<void()> OnSaveCommand;
    std::function<void()> OnWizard;

    // --- Set loading (BarCode_Nodes.cpp) ---
    // Shows a set on the surface and makes it the active set.
    void LoadSetOntoSurface(const QString& setName);
    // The element views of the surface brought in line with the active set: made, placed,
    // stacked and freed as the set says.
    void SyncSurface();
    // The value of an element on the surface (none for anything else).
    const document::LabelElement* ElementOf(const QWidget* view) const;
    // Replaces the active set's element of the same name and shows it.
    void CommitElement(const document::LabelElement& element);
    // The active set's element shown by the view, written back from the view's geometry: only
    // what the user moved or sized changes.
    void CommitViewGeometry(QWidget* view);

    // --- Document files (BarCode_Files.cpp) ---
    bool OpenDocumentFile(const QString& path);
    bool ReadDocumentFile(const QString& path);
    bool WriteDocumentHeader();
    // The Save command's preparation: the active set stored at zoom 2 with the surface hidden.
    void StoreActiveSetForSaving();
    // The Save command once a file name is chosen: header, file, name, saved state, notice;
    // a failure is shown and leaves the file on disk and the unsaved state as they were.
    bool WriteDocumentFile(const QString& path);

    // --- Print job (BarCode_Print.cpp) ---
    enum class TPrintMode { Preview, Print };
    // Every set of the document, in order, drawn once and laid out copy by copy on sheets,
    // which go to the printer or to the preview.
    void RunLabelPrintJob(TPrintMode mode);

    // --- Spreadsheet import (BarCode_Import.cpp) ---
    // One new set per row of a sheet, copies of the active set, chosen in the import dialog.
    void ExcelImport_BTNClick();
    // Views of the active set's elements, same kinds and names, onto `target` at the zoom that
    // stands.
    void CopyDesignSurface(QWidget* target);
    // After the dialog's Finish: the new sets appended to a copy of the document, which then
    // replaces the document under its name, unsaved. Returns the number of rows. Throws on
    // failure, leaving the document as it was.
    int ImportSheetRows(import::dialog::TImports_FRM& dialog);

    // Toolbar commands.
    void New_BTNClick();
    void Open_BTNClick();
    void Save_BTNClick();
    void Print_BTNClick();
    void Preview_BTNClick();
    void Barcode_BTNClick();
    void Text_BTNClick();
    void Image_BTNClick();
    void Delete_BTNClick();
    void AboutUs_BTNClick();

    // --- Units, rulers and zoom ---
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
    // The label at zoom 2 on the clipboard as a picture.
    void Clipboard_PMIClick();
    // The design surface with its elements as a 32-bit picture.
    QImage CaptureDesignSurface();
    int OldWidth = 1;
    int OldHeight = 1;

    // --- Design surface and elements ---
    designer::TElementView* CreateBarcodeElement(const QString& name, bool interactive);
    designer::TElementView* CreateTextElement(const QString& name, bool interactive);
    designer::TElementView* CreatePictureElement(const QString& name, bool interactive);
    void SelectElement(QWidget* element);
    void ShowSelection(QWidget* element);
    void SetHandlesVisible(bool visible);
    void RepaintElements();
    void ClearDesignSurface();
    void SetElementCommandsEnabled(bool enabled);
    QWidget* CurrentControl() const { return FCurrentControl; }
    designer::TDesignSurface* Designer_PNL() const { return FDesigner; }
    designer::TDesignerFrame* PDesigner_PNL() const { return FFrame; }
    const QList<designer::TSizingHandle*>& Nodes() const { return FNodes; }
    bool IsAllowPrint() const { return FIsAllowPrint; }
    bool InspectorSelected = false;

    // Mouse on elements, handles and the empty surface; keys seen before the focused control.
    void ElementMouseDown(QWidget* element, const QPoint& globalPos);
    void ElementMouseMove(QWidget* element, const QPoint& localPos, const QPoint& globalPos);
    void ElementMouseUp(QWidget* element);
    void ElementClick(QWidget* element);
    void HandleMouseDown(designer::TSizingHandle* handle, const QPoint& globalPos);
    void HandleMouseMove(designer::TSizingHandle* handle, const QPoint& globalPos);
    void HandleMouseUp(designer::TSizingHandle* handle);
    void Designer_PNLMouseDown();
    // True when the key was consumed.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // --- Inspector and element list ---
    designer::TNextInspector* SettingList_NXI() const { return FInspector; }
    designer::TElementList* Object_LV() const { return FElementList; }
    void FillPaperSizes();
    void FillInspector();
    void SetupElementList();
    void RefreshElementList();
    void SyncElementListSelection();
    void ApplySymbologyHints(int index);
    static QString FontDisplayText(const QFont& font);
    void SettingList_NXIChange(designer::TInspectorItem* item, const QString& value);
    void SettingList_NXISelectItem(designer::TInspectorItem* item);
    void Object_LVSelectItem(int row);
    // Items whose change applies while the user is still editing them.
    void SettingList_NXIEdit(designer::TInspectorItem* item, const QString& value);
    void Text_Alignment_BTNToolButtonClick(int index);
    void Text_VertAlignment_BTNToolButtonClick(int index);
    // A typed barcode value against the symbology at list index `index`; a refusal is shown.
    static bool ValidateBarcodeValue(const QString& value, int index);

    // --- Element commands (BarCode_Commands.cpp): element menu and inspector buttons ---
    void DesignerOperation_PMPopup();
    void Lock_PMIClick();
    void Font_PMIClick();
    void Transparent_PMIClick();
    // Any of the four angle items; its angle is the item's "Tag" property.
    void Rotate0_PMIClick(QAction* item);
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
    QAction* Lock_PMI = nullptr;
    QAction* Font_PMI = nullptr;
    QAction* Transparent_PMI = nullptr;
    QAction* Rotate_PMI = nullptr;
    QAction* Rotate0_PMI = nullptr;
    QAction* Rotate90_PMI = nullptr;
    QAction* Rotate180_PMI = nullptr;
    QAction* Rotate270_PMI = nullptr;
    QAction* Border_PMI = nullptr;
    QAction* HAlignment_PMI = nullptr;
    QAction* Left_PMI = nullptr;
    QAction* HCenter_PMI = nullptr;
    QAction* Right_PMI = nullptr;
    QAction* VAlignment_PMI = nullptr;
    QAction* Top_PMI = nullptr;
    QAction* VCenter_PMI = nullptr;
    QAction* Bottom_PMI = nullptr;
    QAction* BringToFront_PMI = nullptr;
    QAction* SendToBack_PMI = nullptr;
    QAction* ClipboardWMF_PMI = nullptr;
    QAction* ChangeImage_PMI = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void InitInterface();
    void BuildToolBar();
    void BuildStatusBar();
    QWidget* BuildDesignArea();
    QWidget* BuildInspectorColumn();
    QWidget* BuildThumbStrip();
    void BuildMenus();
    void CreateHandles();
    void InstallKeyPreview();
    // Creates the thumbnail strip and wires the set buttons.
    void SetupSetStrip();
    // The stored value of an on-screen position, size or font size (zoom 2).
    int ToReferenceZoom(int value) const { return value * 2 / FZoom; }
    // The active set's elements, null without an active set.
    std::vector<document::LabelElement>* ActiveElements();
    // Adds an element to the active set and shows it.
    designer::TElementView* AddElement(const document::LabelElement& element, bool interactive);
    designer::TElementView* ViewOf(const QString& name) const;
    // Makes `index` the active set without touching the surface.
    void SetActiveSet(int index);
    // The set's thumbnail drawn anew from the model.
    void RefreshThumbnail(int setIndex);
    // The model replaced (a file opened, an import): thumbnails, label box, last set shown.
    void ShowModel(int fileZoom);
    // Runs a command once the event that asked for it is over: a command that replaces the
    // surface or opens a modal dialog must not free widgets an event is still being
    // delivered to.
    void Queue(void (TBarcode_FRM::*command)());
    void WireCommand(QToolButton* button, QLabel* caption, void (TBarcode_FRM::*command)());
    void SetCommandEnabled(QToolButton* button, bool enabled);
    void RunCommand(void (TBarcode_FRM::*command)());
    void LayoutScrollContent();
    QRect ScreenRect(const QWidget* w) const;
    // Asks to save unsaved changes; false when the user cancelled.
    bool ConfirmDiscardChanges();
    // Once at start-up: the inspector's edit, button and close-up events, and the element menu.
    void ConnectInspectorCommands();
    void BuildElementMenu();
    // The selected element's settings from the element menu or an inspector item.
    bool ApplyElementItem(designer::TInspectorItem* item, const QString& value);
    void RotateElement(QWidget* element, int angle);
    bool ChooseElementFont(QWidget* element, QColor* chosenColor);
    bool ChangeElementPicture(QWidget* element);
    // The paper rules that follow a paper size, height or width.
    void ApplyPaperRules(int index);
    void ApplyPaperHeightRules();
    void ApplyPaperWidthRules();

    QObject* FKeyPreview = nullptr;

    // Document.
    document::LabelModel FModel;
    int FActiveSet = -1;
    document::DocumentScale FScale;
    document::LabelDocument FXml;
    document::DocumentState FState;
    // While a document is being replaced, nothing is written back into it.
    bool FLoading = false;
    QString FCommandLineFile;
    bool FCommandLineOpened = false;
    bool FShown = false;

    // Units.
    int FZoom = 2;

    // Surface.
    QPointer<QWidget> FCurrentControl;
    QList<designer::TSizingHandle*> FNodes;
    bool inReposition = false;
    bool FNodePositioning = false;
    QPoint oldPos;
    bool FIsAllowPrint = false;

public:
    // Components, named as their objectName.
    QFrame* ToolBar_PNL = nullptr;
    QToolButton* New_BTN = nullptr;
    QToolButton* Open_BTN = nullptr;
    QToolButton* Save_BTN = nullptr;
    QToolButton* Print_BTN = nullptr;
    QToolButton* Preview_BTN = nullptr;
    QToolButton* Barcode_BTN = nullptr;
    QToolButton* Text_BTN = nullptr;
    QToolButton* Image_BTN = nullptr;
    QToolButton* Delete_BTN = nullptr;
    QToolButton* AboutUs_BTN = nullptr;
    QFrame* Status_PNL = nullptr;
    QSlider* Zoom_TB = nullptr;
    QLabel* XAxis_LBL = nullptr;
    QLabel* XAxisLabel_LBL = nullptr;
    QLabel* YAxis_LBL = nullptr;
    QLabel* YAxisLabel_LBL = nullptr;
    QProgressBar* Watting_PB = nullptr;
    QSplitter* Main_SPL = nullptr;
    QFrame* ThumbsContainer_PNL = nullptr;
    QScrollArea* ThumbsContainer_SCRB = nullptr;
    QFrame* Left_PNL = nullptr;
    QScrollArea* Container_SCB = nullptr;
    QWidget* ScrollContent = nullptr;
    QFrame* Outter_PNL = nullptr;
    QFrame* Container_PNL = nullptr;
    designer::TRulerPanel* TopRuler_IMG = nullptr;
    designer::TRulerPanel* ButtomRuler_IMG = nullptr;
    designer::TRulerPanel* LeftRuler_IMG = nullptr;
    designer::TRulerPanel* RightRuler_IMG = nullptr;
    QFrame* Info_PNL = nullptr;
    QLabel* Version_LBL = nullptr;
    QToolButton* NewSet_BTN = nullptr;
    QToolButton* CopySet_BTN = nullptr;
    QToolButton* DeleteSet_BTN = nullptr;
    QToolButton* ExcelImport_BTN = nullptr;
    QFrame* Right_PNL = nullptr;
    QFrame* Description_PNL = nullptr;
    QLabel* Description_LBL = nullptr;
    QMenu* AdvPopupMenu1 = nullptr;
    QMenu* DesignerOperation_PM = nullptr;
    QAction* ZoomIn_PMI = nullptr;
    QAction* ZoomOut_PMI = nullptr;
    QAction* Preview_PMI = nullptr;
    QAction* Print_PMI = nullptr;
    QAction* Clipboard_PMI = nullptr;

private:
    designer::TDesignerFrame* FFrame = nullptr;
    designer::TDesignSurface* FDesigner = nullptr;
    designer::TNextInspector* FInspector = nullptr;
    designer::TElementList* FElementList = nullptr;
    TThumbnailStrip* FThumbnails = nullptr;
};

} // namespace vantu::app
