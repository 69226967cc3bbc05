#pragma once
// The main window's components, named as their object names. Only the window's own files see
// them; everything outside finds a component by its name.
#include "app/BarCode_UNT.h"
#include "app/Message_UNT.h"
#include "designer/ElementList.h"
#include "designer/Inspector.h"
#include "designer/InspectorBinder.h"

class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QScrollArea;
class QSlider;
class QSplitter;
class QToolButton;

namespace vantu::designer {
class TRulerPanel;
}

namespace vantu::app {

struct TMainWindowComponents {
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
    QLabel* Trouble_LBL = nullptr;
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
    designer::TDesignerFrame* PDesigner_PNL = nullptr;
    designer::TDesignSurface* Designer_PNL = nullptr;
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
    designer::TNextInspector* SettingList_NXI = nullptr;
    QFrame* Description_PNL = nullptr;
    QLabel* Description_LBL = nullptr;
    designer::TElementList* Object_LV = nullptr;
    QMenu* AdvPopupMenu1 = nullptr;
    QAction* Undo_PMI = nullptr;
    QAction* Redo_PMI = nullptr;
    QAction* ZoomIn_PMI = nullptr;
    QAction* ZoomOut_PMI = nullptr;
    QAction* Preview_PMI = nullptr;
    QAction* Print_PMI = nullptr;
    QAction* PrinterCalibration_PMI = nullptr;
    QAction* Clipboard_PMI = nullptr;
    QMenu* DesignerOperation_PM = nullptr;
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
    QAction* FitBarcode_PMI = nullptr;

    // The regions of the window and its menus, built once with it.
    void BuildToolBar(TBarcode_FRM& w);
    void BuildStatusBar(TBarcode_FRM& w);
    // The status line: why the selected element shows the red cross, on one line.
    void ShowTrouble(const QWidget* element);
    QWidget* BuildThumbStrip(TBarcode_FRM& w);
    QWidget* BuildInspectorColumn(TBarcode_FRM& w);
    QWidget* BuildDesignArea(TBarcode_FRM& w);
    void BuildMenus(TBarcode_FRM& w);
    void BuildElementMenu(TBarcode_FRM& w);
    TThumbnailStrip* BuildSetStrip(TBarcode_FRM& w);
    // A button and its caption label run `command`; a click on the caption runs it too.
    void WireCommand(TBarcode_FRM& w, QToolButton* button, QLabel* caption,
                     void (TBarcode_FRM::*command)());
};

QFrame* NamedPanel(QWidget* parent, const char* name);
QToolButton* PictureButton(QWidget* parent, const char* name, const QString& icon, int size);

// A toolbar button and its caption label enabled or disabled together.
void SetCommandEnabled(QToolButton* button, bool enabled);
// The design area's scroll content sized for the label and the information strip under it.
void LayoutScrollContent(TMainWindowComponents& ui);

} // namespace vantu::app
