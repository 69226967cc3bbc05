// The main window's design area (rulers, frame, surface, set buttons), its inspector column
// and the design surface's menu.
#include "app/BarCode_Components.h"

#include "app/CalibrationDialog.h"

#include "designer/ElementList.h"
#include "designer/Icons.h"
#include "designer/Inspector.h"
#include "designer/Ruler_UNT.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantu::app {

// Builds the right column. A vertical splitter holds the inspector and a hidden description panel
// above, and the element list under its caption below. The method wires both to the window's
// handlers and returns Right_PNL for the caller to place.
QWidget* TMainWindowComponents::BuildInspectorColumn(TBarcode_FRM& w)
{
    Right_PNL = NamedPanel(&w, "Right_PNL");
    // The column is at least 200 pixels wide and starts at 245.
    Right_PNL->setMinimumWidth(200);
    Right_PNL->resize(245, Right_PNL->height());
    auto* box = new QVBoxLayout(Right_PNL);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto* split = new QSplitter(Qt::Vertical, Right_PNL);
    split->setObjectName(QStringLiteral("Inspector_SPL"));
    // Neither pane can be dragged down to nothing.
    split->setChildrenCollapsible(false);

    auto* top = new QWidget(split);
    auto* topBox = new QVBoxLayout(top);
    topBox->setContentsMargins(0, 0, 0, 0);
    topBox->setSpacing(0);
    SettingList_NXI = new designer::TNextInspector(top);
    // Stretch 1 gives the inspector all the spare height above the description panel.
    topBox->addWidget(SettingList_NXI, 1);
    Description_PNL = NamedPanel(top, "Description_PNL");
    Description_PNL->setFrameShape(QFrame::StyledPanel);
    auto* d = new QVBoxLayout(Description_PNL);
    d->setContentsMargins(4, 4, 4, 4);
    Description_LBL = new QLabel(Description_PNL);
    Description_LBL->setObjectName(QStringLiteral("Description_LBL"));
    Description_LBL->setWordWrap(true);
    Description_LBL->setMinimumHeight(36);
    d->addWidget(Description_LBL);
    // The description panel starts hidden; its label wraps and keeps at least 36 pixels of height.
    Description_PNL->hide();
    topBox->addWidget(Description_PNL);

    auto* bottom = new QWidget(split);
    auto* bottomBox = new QVBoxLayout(bottom);
    bottomBox->setContentsMargins(0, 0, 0, 0);
    bottomBox->setSpacing(0);
    auto* caption = new QLabel(QStringLiteral("  لیست عناصر"), bottom);
    caption->setObjectName(QStringLiteral("ElementList_LBL"));
    caption->setStyleSheet(
        QStringLiteral("background: rgb(88, 88, 88); color: white; padding: 3px;"));
    bottomBox->addWidget(caption);
    Object_LV = new designer::TElementList(bottom);
    bottomBox->addWidget(Object_LV, 1);
    split->addWidget(top);
    split->addWidget(bottom);
    // Extra height is shared three to one between the inspector pane and the element list.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    box->addWidget(split);

    // The lambdas hold the window by reference. Passing &w as the context drops these connections
    // when the window is destroyed.
    QObject::connect(SettingList_NXI, &designer::TNextInspector::Change, &w,
                     [&w](designer::TInspectorItem* item, const QString& value) {
                         w.SettingList_NXIChange(item, value);
                     });
    QObject::connect(SettingList_NXI, &designer::TNextInspector::SelectItem, &w,
                     [&w](designer::TInspectorItem* item) { w.SettingList_NXISelectItem(item); });
    // Keys belong to an inspector editor while one has the focus; the tree itself having it
    // (it is the first control of the window) leaves them to the selected element.
    QObject::connect(qApp, &QApplication::focusChanged, &w, [this, &w](QWidget*, QWidget* now) {
        // InspectorSelected is true only when the focus goes to a widget strictly inside the
        // inspector. The inspector itself, a widget elsewhere or no focus (null) gives false.
        w.InspectorSelected = now && now != SettingList_NXI && SettingList_NXI->isAncestorOf(now);
    });
    // This lambda and the focus one capture this, so the components object has to live as long as
    // the window's connections.
    QObject::connect(Object_LV, &QTreeWidget::itemSelectionChanged, &w, [this, &w] {
        const auto selected = Object_LV->selectedItems();
        // Passes the index of the first selected top-level row, or -1 when nothing is selected.
        // indexOfTopLevelItem also gives -1 for a row that is not top level.
        w.Object_LVSelectItem(
            selected.isEmpty() ? -1 : Object_LV->indexOfTopLevelItem(selected.first()));
    });
    return Right_PNL;
}

// Builds the left side: a scroll area holding nested frames with the design surface, its four
// rulers and an information strip, plus a column of set buttons beside it. Returns Left_PNL.
QWidget* TMainWindowComponents::BuildDesignArea(TBarcode_FRM& w)
{
    Left_PNL = NamedPanel(&w, "Left_PNL");
    auto* row = new QHBoxLayout(Left_PNL);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    Container_SCB = new QScrollArea(Left_PNL);
    Container_SCB->setObjectName(QStringLiteral("Container_SCB"));
    // The content keeps the size it is given instead of following the viewport, so the area can
    // scroll over a label larger than the view.
    Container_SCB->setWidgetResizable(false);
    Container_SCB->setFrameShape(QFrame::NoFrame);
    ScrollContent = new QWidget;
    ScrollContent->setObjectName(QStringLiteral("ScrollContent"));
    // The scroll content is laid out left to right whatever the window's direction. It is painted
    // in the rulers' background colour around the label.
    ScrollContent->setLayoutDirection(Qt::LeftToRight);
    ScrollContent->setAutoFillBackground(true);
    QPalette dark = ScrollContent->palette();
    dark.setColor(QPalette::Window, designer::TRulerPanel::BackgroundColor());
    ScrollContent->setPalette(dark);
    Container_SCB->setWidget(ScrollContent);
    // The window filters the events of the viewport and, further down, of Outter_PNL.
    Container_SCB->viewport()->installEventFilter(&w);

    Outter_PNL = NamedPanel(ScrollContent, "Outter_PNL");
    Container_PNL = NamedPanel(Outter_PNL, "Container_PNL");
    PDesigner_PNL = new designer::TDesignerFrame(Container_PNL);
    // Designer_PNL is the frame's own surface. Its custom context menu policy makes it emit
    // customContextMenuRequested, which BuildMenus connects to the popup menu.
    Designer_PNL = PDesigner_PNL->Surface();
    Designer_PNL->setContextMenuPolicy(Qt::CustomContextMenu);
    // A click on the label takes the keys away from the inspector's fields.
    Designer_PNL->setFocusPolicy(Qt::ClickFocus);
    // The rulers call this on every use, so they follow the window's current zoom without being
    // told of changes.
    auto zoom = [&w] { return w.Zoom(); };
    using designer::TRulerPanel;
    TopRuler_IMG = new TRulerPanel(designer::tpBottom, zoom, Container_PNL);
    TopRuler_IMG->setObjectName(QStringLiteral("TopRuler_IMG"));
    ButtomRuler_IMG = new TRulerPanel(designer::tpTop, zoom, Container_PNL);
    ButtomRuler_IMG->setObjectName(QStringLiteral("ButtomRuler_IMG"));
    LeftRuler_IMG = new TRulerPanel(designer::tpRight, zoom, Container_PNL);
    LeftRuler_IMG->setObjectName(QStringLiteral("LeftRuler_IMG"));
    RightRuler_IMG = new TRulerPanel(designer::tpLeft, zoom, Container_PNL);
    RightRuler_IMG->setObjectName(QStringLiteral("RightRuler_IMG"));
    Outter_PNL->installEventFilter(&w);
    // Each resize of the frame runs the window's PDesigner_PNLResize.
    QObject::connect(PDesigner_PNL, &designer::TDesignerFrame::Resized, &w,
                     [&w] { w.PDesigner_PNLResize(); });

    Info_PNL = NamedPanel(ScrollContent, "Info_PNL");
    // The strip is a fixed 26 pixels high and laid out right to left, so the version label sits at
    // the right edge and the stretch fills the rest.
    Info_PNL->setFixedHeight(26);
    Info_PNL->setAutoFillBackground(true);
    Info_PNL->setLayoutDirection(Qt::RightToLeft);
    auto* info = new QHBoxLayout(Info_PNL);
    info->setContentsMargins(8, 2, 8, 2);
    Version_LBL = new QLabel(Info_PNL);
    Version_LBL->setObjectName(QStringLiteral("Version_LBL"));
    info->addWidget(Version_LBL);
    info->addStretch(1);
    // The scroll area takes all spare width; the set column keeps its own width.
    row->addWidget(Container_SCB, 1);

    // The set buttons stand in a column at the left edge of the design area.
    auto* sets = NamedPanel(Left_PNL, "SetButtons_PNL");
    auto* setColumn = new QVBoxLayout(sets);
    setColumn->setContentsMargins(2, 6, 2, 6);
    setColumn->setSpacing(4);
    // Four 24-pixel picture buttons, each named as its component.
    NewSet_BTN = PictureButton(sets, "NewSet_BTN", QStringLiteral("newset"), 24);
    CopySet_BTN = PictureButton(sets, "CopySet_BTN", QStringLiteral("copyset"), 24);
    DeleteSet_BTN = PictureButton(sets, "DeleteSet_BTN", QStringLiteral("deleteset"), 24);
    ExcelImport_BTN = PictureButton(sets, "ExcelImport_BTN", QStringLiteral("import"), 24);
    NewSet_BTN->setToolTip(QStringLiteral("مجموعه برچسب جدید"));
    CopySet_BTN->setToolTip(QStringLiteral("رونوشت از مجموعه برچسب جاری"));
    DeleteSet_BTN->setToolTip(QStringLiteral("حذف مجموعه برچسب جاری"));
    ExcelImport_BTN->setToolTip(QStringLiteral("ساخت مجموعه های برچسب از فایل داده"));
    for (QToolButton* b : {NewSet_BTN, CopySet_BTN, DeleteSet_BTN, ExcelImport_BTN})
        setColumn->addWidget(b);
    // The trailing stretch keeps the buttons at the top of the column.
    setColumn->addStretch(1);
    // Right to left: the last widget of the row is at the left edge.
    row->addWidget(sets);
    return Left_PNL;
}

// Builds the design surface's popup menu and creates the element menu. BuildToolBar and
// BuildDesignArea must have run first, because Print_BTN and Designer_PNL are used here.
void TMainWindowComponents::BuildMenus(TBarcode_FRM& w)
{
    AdvPopupMenu1 = new QMenu(&w);
    AdvPopupMenu1->setObjectName(QStringLiteral("AdvPopupMenu1"));
    AdvPopupMenu1->setLayoutDirection(Qt::LeftToRight);
    // Each item gets its component's object name and runs the given member of the window when
    // triggered, with the window as the connection's context.
    auto action = [this, &w](const char* name, const QString& text, void (TBarcode_FRM::*run)()) {
        QAction* a = AdvPopupMenu1->addAction(text);
        a->setObjectName(QLatin1String(name));
        QObject::connect(a, &QAction::triggered, &w, [&w, run] { (w.*run)(); });
        return a;
    };
    Undo_PMI = action("Undo_PMI", QStringLiteral("برگشت             Ctrl + Z"),
                      &TBarcode_FRM::Undo_PMIClick);
    Redo_PMI = action("Redo_PMI", QStringLiteral("انجام دوباره     Ctrl + Y"),
                      &TBarcode_FRM::Redo_PMIClick);
    AdvPopupMenu1->addSeparator();
    ZoomIn_PMI = action("ZoomIn_PMI", QStringLiteral("کوچک نمایی  Ctrl + [-]"),
                        &TBarcode_FRM::ZoomIn_PMIClick);
    ZoomOut_PMI = action("ZoomOut_PMI", QStringLiteral("بزرگ نمایی    Ctrl + [+]"),
                         &TBarcode_FRM::ZoomOut_PMIClick);
    Preview_PMI =
        action("Preview_PMI", QStringLiteral("پیش نمایش"), &TBarcode_FRM::Preview_BTNClick);
    Print_PMI = action("Print_PMI", QStringLiteral("چاپ               Ctrl + P"),
                       &TBarcode_FRM::Print_BTNClick);
    PrinterCalibration_PMI = action("PrinterCalibration_PMI", kCalibrationCommand.toString(),
                                    &TBarcode_FRM::PrinterCalibration_PMIClick);
    // The print button offers it too, beside the job it concerns.
    auto* printMenu = new QMenu(Print_BTN);
    printMenu->setObjectName(QStringLiteral("Print_PM"));
    printMenu->addAction(PrinterCalibration_PMI);
    Print_BTN->setMenu(printMenu);
    // The button keeps its own click, and its arrow opens the calibration menu.
    Print_BTN->setPopupMode(QToolButton::MenuButtonPopup);
    Clipboard_PMI = action("Clipboard_PMI", QStringLiteral("Clipboard انتقال به"),
                           &TBarcode_FRM::Clipboard_PMIClick);
    QObject::connect(
        Designer_PNL, &QWidget::customContextMenuRequested, &w,
        [this](const QPoint& p) { AdvPopupMenu1->popup(Designer_PNL->mapToGlobal(p)); });

    // The menu is created empty and left to right; this method adds no items to it.
    DesignerOperation_PM = new QMenu(&w);
    DesignerOperation_PM->setObjectName(QStringLiteral("DesignerOperation_PM"));
    DesignerOperation_PM->setLayoutDirection(Qt::LeftToRight);
}

} // namespace vantu::app
