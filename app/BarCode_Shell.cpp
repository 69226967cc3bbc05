// The main window's frame: construction, layout of its regions, window events, the document
// name and saved state, and the handler of unhandled errors.
#include "app/BarCode_UNT.h"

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

QFrame* Panel(QWidget* parent, const char* name)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    return p;
}

QToolButton* PictureButton(QWidget* parent, const char* name, const QString& icon, int size)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(designer::CommandIcon(icon, size));
    b->setIconSize(QSize(size, size));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TBarcode_FRM::TBarcode_FRM(const document::DocumentScale& scale, QWidget* parent)
    : QMainWindow(parent), FScale(scale), FState(kApplicationTitle.toString())
{
    setObjectName(QStringLiteral("Barcode_FRM"));
    // The rulers and the millimetres shown measure document pixels, never the screen's.
    designer::ScreenScale::PixelsPerMM_H = float(scale.pixelsPerMM_H);
    designer::ScreenScale::PixelsPerMM_W = float(scale.pixelsPerMM_W);
    FormCreate();
    // The design area stays hidden until the first show has set up a document.
    Left_PNL->hide();
    setUpdatesEnabled(false);
    InitInterface();
    setUpdatesEnabled(true);
    // Files dropped from the desktop.
    setAcceptDrops(true);
}

TBarcode_FRM::~TBarcode_FRM()
{
    qApp->removeEventFilter(FKeyPreview);
    SetUnhandledErrorHandler({});
}

void TBarcode_FRM::FormCreate()
{
    SetUnhandledErrorHandler(
        [this](const QObject* sender, const QString& message) { ExceptionHandler(sender, message); });
    setLayoutDirection(Qt::RightToLeft);
    QFont f(QStringLiteral("Vantu"));
    f.setPixelSize(12);
    f.setBold(true);
    setFont(f);
    setMinimumSize(700, 450);
    setWindowTitle(kApplicationTitle.toString());
    InstallKeyPreview();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Client_PNL"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    BuildToolBar();
    column->addWidget(ToolBar_PNL);

    Main_SPL = new QSplitter(Qt::Horizontal, central);
    Main_SPL->setObjectName(QStringLiteral("Main_SPL"));
    Main_SPL->setChildrenCollapsible(false);
    // Right to left: the inspector at the right edge, the thumbnails at the left.
    Main_SPL->addWidget(BuildInspectorColumn());
    Main_SPL->addWidget(BuildDesignArea());
    Main_SPL->addWidget(BuildThumbStrip());
    Main_SPL->setStretchFactor(0, 0);
    Main_SPL->setStretchFactor(1, 1);
    Main_SPL->setStretchFactor(2, 0);
    Main_SPL->setSizes({245, 600, 170});
    column->addWidget(Main_SPL, 1);
    BuildStatusBar();
    column->addWidget(Status_PNL);
    setCentralWidget(central);
    BuildMenus();
    SetupSetStrip();
    connect(ExcelImport_BTN, &QToolButton::clicked, this,
            [this] { RunCommand(&TBarcode_FRM::ExcelImport_BTNClick); });

    if (const QScreen* s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    Watting_PB->hide();
}

void TBarcode_FRM::WireCommand(QToolButton* button, QLabel* caption, void (TBarcode_FRM::*command)())
{
    connect(button, &QToolButton::clicked, this, [this, command] { RunCommand(command); });
    button->setProperty("CaptionLabel", QVariant::fromValue<QObject*>(caption));
    if (caption) {
        // A click on the caption runs the same command.
        caption->setProperty("Command", QVariant::fromValue<QObject*>(button));
        caption->installEventFilter(this);
    }
}

void TBarcode_FRM::RunCommand(void (TBarcode_FRM::*command)())
{
    (this->*command)();
}

void TBarcode_FRM::Queue(void (TBarcode_FRM::*command)())
{
    QTimer::singleShot(0, this, [this, command] { (this->*command)(); });
}

void TBarcode_FRM::SetCommandEnabled(QToolButton* button, bool enabled)
{
    button->setEnabled(enabled);
    if (auto* caption = qobject_cast<QLabel*>(button->property("CaptionLabel").value<QObject*>()))
        caption->setEnabled(enabled);
}

void TBarcode_FRM::BuildToolBar()
{
    ToolBar_PNL = Panel(this, "ToolBar_PNL");
    ToolBar_PNL->setFixedHeight(66);
    ToolBar_PNL->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(ToolBar_PNL);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(4);
    struct Command {
        QToolButton** button;
        const char* name;
        const char* captionName;
        const char* icon;
        QString caption;
        void (TBarcode_FRM::*run)();
    };
    const Command commands[] = {
        {&New_BTN, "New_BTN", "New_LBL", "new", QStringLiteral("جدید"), &TBarcode_FRM::New_BTNClick},
        {&Open_BTN, "Open_BTN", "Open_LBL", "open", QStringLiteral("باز کردن"),
         &TBarcode_FRM::Open_BTNClick},
        {&Save_BTN, "Save_BTN", "Save_LBL", "save", QStringLiteral("ذخیره"),
         &TBarcode_FRM::Save_BTNClick},
        {&Print_BTN, "Print_BTN", "Print_LBL", "print", QStringLiteral("چاپ"),
         &TBarcode_FRM::Print_BTNClick},
        {&Preview_BTN, "Preview_BTN", "Preview_LBL", "preview", QStringLiteral("پیش نمایش"),
         &TBarcode_FRM::Preview_BTNClick},
        {nullptr, nullptr, nullptr, nullptr, QString(), nullptr},
        {&Barcode_BTN, "Barcode_BTN", "Barcode_LBL", "barcode", QStringLiteral("ایجاد بارکد"),
         &TBarcode_FRM::Barcode_BTNClick},
        {&Text_BTN, "Text_BTN", "Text_LBL", "text", QStringLiteral("ایجاد متن"),
         &TBarcode_FRM::Text_BTNClick},
        {&Image_BTN, "Image_BTN", "Image_LBL", "image", QStringLiteral("ایجاد تصویر"),
         &TBarcode_FRM::Image_BTNClick},
        {&Delete_BTN, "Delete_BTN", "Delete_LBL", "delete", QStringLiteral("حذف"),
         &TBarcode_FRM::Delete_BTNClick},
    };
    auto addCommand = [&](QToolButton*& button, const char* name, const char* captionName,
                          const char* icon, const QString& text, void (TBarcode_FRM::*run)()) {
        auto* cell = new QWidget(ToolBar_PNL);
        auto* stack = new QVBoxLayout(cell);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        button = PictureButton(cell, name, QLatin1String(icon), 32);
        auto* caption = new QLabel(text, cell);
        caption->setObjectName(QLatin1String(captionName));
        caption->setAlignment(Qt::AlignCenter);
        caption->setCursor(Qt::PointingHandCursor);
        stack->addWidget(button, 0, Qt::AlignHCenter);
        stack->addWidget(caption, 0, Qt::AlignHCenter);
        cell->setMinimumWidth(64);
        row->addWidget(cell);
        WireCommand(button, caption, run);
    };
    for (const Command& c : commands) {
        if (!c.button) {
            auto* separator = new QFrame(ToolBar_PNL);
            separator->setObjectName(QStringLiteral("ToolBarSeparator"));
            separator->setFrameShape(QFrame::VLine);
            separator->setFrameShadow(QFrame::Sunken);
            row->addWidget(separator);
            continue;
        }
        addCommand(*c.button, c.name, c.captionName, c.icon, c.caption, c.run);
    }
    row->addStretch(1);
    addCommand(AboutUs_BTN, "AboutUs_BTN", "AboutUs_LBL", "about", QStringLiteral("درباره ما"),
               &TBarcode_FRM::AboutUs_BTNClick);
}

void TBarcode_FRM::BuildStatusBar()
{
    Status_PNL = Panel(this, "Status_PNL");
    Status_PNL->setFixedHeight(36);
    Status_PNL->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(Status_PNL);
    row->setContentsMargins(8, 2, 8, 2);

    auto* coordinates = new QWidget(Status_PNL);
    auto* xy = new QHBoxLayout(coordinates);
    xy->setContentsMargins(0, 0, 0, 0);
    auto label = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text, coordinates);
        l->setObjectName(QLatin1String(name));
        xy->addWidget(l);
        return l;
    };
    XAxisLabel_LBL = label("XAxisLabel_LBL", QStringLiteral("x :"));
    XAxis_LBL = label("XAxis_LBL", QString());
    XAxis_LBL->setMinimumWidth(80);
    YAxisLabel_LBL = label("YAxisLabel_LBL", QStringLiteral("y :"));
    YAxis_LBL = label("YAxis_LBL", QString());
    YAxis_LBL->setMinimumWidth(80);
    row->addWidget(coordinates);

    Watting_PB = new QProgressBar(Status_PNL);
    Watting_PB->setObjectName(QStringLiteral("Watting_PB"));
    Watting_PB->setRange(0, 0); // marquee
    Watting_PB->setTextVisible(false);
    Watting_PB->setFixedWidth(180);
    row->addWidget(Watting_PB);
    row->addStretch(1);

    // "1x" at the left of the track bar and "2x" at its right, whatever the window direction.
    auto* zoom = new QWidget(Status_PNL);
    zoom->setLayoutDirection(Qt::LeftToRight);
    auto* z = new QHBoxLayout(zoom);
    z->setContentsMargins(0, 0, 0, 0);
    auto* one = new QLabel(QStringLiteral("1x"), zoom);
    one->setObjectName(QStringLiteral("ZoomMin_LBL"));
    Zoom_TB = new QSlider(Qt::Horizontal, zoom);
    Zoom_TB->setObjectName(QStringLiteral("Zoom_TB"));
    Zoom_TB->setRange(1, 2);
    Zoom_TB->setValue(2);
    Zoom_TB->setPageStep(1);
    Zoom_TB->setTickPosition(QSlider::NoTicks);
    Zoom_TB->setFixedWidth(70);
    Zoom_TB->setStyleSheet(QStringLiteral("QSlider::handle:horizontal { width: 15px; }"));
    auto* two = new QLabel(QStringLiteral("2x"), zoom);
    two->setObjectName(QStringLiteral("ZoomMax_LBL"));
    z->addWidget(one);
    z->addWidget(Zoom_TB);
    z->addWidget(two);
    row->addWidget(zoom);
    connect(Zoom_TB, &QSlider::valueChanged, this, [this] { Zoom_TBChange(); });
}

QWidget* TBarcode_FRM::BuildThumbStrip()
{
    ThumbsContainer_PNL = Panel(this, "ThumbsContainer_PNL");
    ThumbsContainer_PNL->setMinimumWidth(60);
    ThumbsContainer_PNL->resize(170, ThumbsContainer_PNL->height());
    auto* box = new QVBoxLayout(ThumbsContainer_PNL);
    box->setContentsMargins(0, 0, 0, 0);
    ThumbsContainer_SCRB = new QScrollArea(ThumbsContainer_PNL);
    ThumbsContainer_SCRB->setObjectName(QStringLiteral("ThumbsContainer_SCRB"));
    ThumbsContainer_SCRB->setWidgetResizable(true);
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("Thumbs_PNL"));
    auto* thumbs = new QVBoxLayout(strip);
    thumbs->setContentsMargins(0, 0, 0, 0);
    thumbs->addStretch(1);
    ThumbsContainer_SCRB->setWidget(strip);
    box->addWidget(ThumbsContainer_SCRB);
    return ThumbsContainer_PNL;
}

QWidget* TBarcode_FRM::BuildInspectorColumn()
{
    Right_PNL = Panel(this, "Right_PNL");
    Right_PNL->setMinimumWidth(200);
    Right_PNL->resize(245, Right_PNL->height());
    auto* box = new QVBoxLayout(Right_PNL);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto* split = new QSplitter(Qt::Vertical, Right_PNL);
    split->setObjectName(QStringLiteral("Inspector_SPL"));
    split->setChildrenCollapsible(false);

    auto* top = new QWidget(split);
    auto* topBox = new QVBoxLayout(top);
    topBox->setContentsMargins(0, 0, 0, 0);
    topBox->setSpacing(0);
    FInspector = new designer::TNextInspector(top);
    topBox->addWidget(FInspector, 1);
    Description_PNL = Panel(top, "Description_PNL");
    Description_PNL->setFrameShape(QFrame::StyledPanel);
    auto* d = new QVBoxLayout(Description_PNL);
    d->setContentsMargins(4, 4, 4, 4);
    Description_LBL = new QLabel(Description_PNL);
    Description_LBL->setObjectName(QStringLiteral("Description_LBL"));
    Description_LBL->setWordWrap(true);
    Description_LBL->setMinimumHeight(36);
    d->addWidget(Description_LBL);
    Description_PNL->hide();
    topBox->addWidget(Description_PNL);

    auto* bottom = new QWidget(split);
    auto* bottomBox = new QVBoxLayout(bottom);
    bottomBox->setContentsMargins(0, 0, 0, 0);
    bottomBox->setSpacing(0);
    auto* caption = new QLabel(QStringLiteral("  لیست عناصر"), bottom);
    caption->setObjectName(QStringLiteral("ElementList_LBL"));
    caption->setStyleSheet(QStringLiteral("background: rgb(88, 88, 88); color: white; padding: 3px;"));
    bottomBox->addWidget(caption);
    FElementList = new designer::TElementList(bottom);
    bottomBox->addWidget(FElementList, 1);
    split->addWidget(top);
    split->addWidget(bottom);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    box->addWidget(split);

    connect(FInspector, &designer::TNextInspector::Change, this,
            [this](designer::TInspectorItem* item, const QString& value) {
                SettingList_NXIChange(item, value);
            });
    connect(FInspector, &designer::TNextInspector::SelectItem, this,
            [this](designer::TInspectorItem* item) { SettingList_NXISelectItem(item); });
    connect(FInspector, &designer::TNextInspector::Entered, this, [this] { InspectorSelected = true; });
    connect(FInspector, &designer::TNextInspector::Left, this, [this] { InspectorSelected = false; });
    connect(FElementList, &QTreeWidget::itemSelectionChanged, this, [this] {
        const auto selected = FElementList->selectedItems();
        Object_LVSelectItem(selected.isEmpty() ? -1
                                               : FElementList->indexOfTopLevelItem(selected.first()));
    });
    return Right_PNL;
}

QWidget* TBarcode_FRM::BuildDesignArea()
{
    Left_PNL = Panel(this, "Left_PNL");
    auto* row = new QHBoxLayout(Left_PNL);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    Container_SCB = new QScrollArea(Left_PNL);
    Container_SCB->setObjectName(QStringLiteral("Container_SCB"));
    Container_SCB->setWidgetResizable(false);
    Container_SCB->setFrameShape(QFrame::NoFrame);
    ScrollContent = new QWidget;
    ScrollContent->setObjectName(QStringLiteral("ScrollContent"));
    ScrollContent->setLayoutDirection(Qt::LeftToRight);
    ScrollContent->setAutoFillBackground(true);
    QPalette dark = ScrollContent->palette();
    dark.setColor(QPalette::Window, designer::TRulerPanel::BackgroundColor());
    ScrollContent->setPalette(dark);
    Container_SCB->setWidget(ScrollContent);
    Container_SCB->viewport()->installEventFilter(this);

    Outter_PNL = Panel(ScrollContent, "Outter_PNL");
    Container_PNL = Panel(Outter_PNL, "Container_PNL");
    FFrame = new designer::TDesignerFrame(Container_PNL);
    FDesigner = FFrame->Surface();
    FDesigner->setContextMenuPolicy(Qt::CustomContextMenu);
    // A click on the label takes the keys away from the inspector's fields.
    FDesigner->setFocusPolicy(Qt::ClickFocus);
    FDesigner->installEventFilter(this);
    auto zoom = [this] { return FZoom; };
    using designer::TRulerPanel;
    TopRuler_IMG = new TRulerPanel(designer::tpBottom, zoom, Container_PNL);
    TopRuler_IMG->setObjectName(QStringLiteral("TopRuler_IMG"));
    ButtomRuler_IMG = new TRulerPanel(designer::tpTop, zoom, Container_PNL);
    ButtomRuler_IMG->setObjectName(QStringLiteral("ButtomRuler_IMG"));
    LeftRuler_IMG = new TRulerPanel(designer::tpRight, zoom, Container_PNL);
    LeftRuler_IMG->setObjectName(QStringLiteral("LeftRuler_IMG"));
    RightRuler_IMG = new TRulerPanel(designer::tpLeft, zoom, Container_PNL);
    RightRuler_IMG->setObjectName(QStringLiteral("RightRuler_IMG"));
    Outter_PNL->installEventFilter(this);
    connect(FFrame, &designer::TDesignerFrame::Resized, this, [this] { PDesigner_PNLResize(); });

    Info_PNL = Panel(ScrollContent, "Info_PNL");
    Info_PNL->setFixedHeight(26);
    Info_PNL->setAutoFillBackground(true);
    Info_PNL->setLayoutDirection(Qt::RightToLeft);
    auto* info = new QHBoxLayout(Info_PNL);
    info->setContentsMargins(8, 2, 8, 2);
    Version_LBL = new QLabel(Info_PNL);
    Version_LBL->setObjectName(QStringLiteral("Version_LBL"));
    info->addWidget(Version_LBL);
    info->addStretch(1);
    row->addWidget(Container_SCB, 1);

    // The set buttons stand in a column at the left edge of the design area.
    auto* sets = Panel(Left_PNL, "SetButtons_PNL");
    auto* setColumn = new QVBoxLayout(sets);
    setColumn->setContentsMargins(2, 6, 2, 6);
    setColumn->setSpacing(4);
    NewSet_BTN = PictureButton(sets, "NewSet_BTN", QStringLiteral("newset"), 24);
    CopySet_BTN = PictureButton(sets, "CopySet_BTN", QStringLiteral("copyset"), 24);
    DeleteSet_BTN = PictureButton(sets, "DeleteSet_BTN", QStringLiteral("deleteset"), 24);
    ExcelImport_BTN = PictureButton(sets, "ExcelImport_BTN", QStringLiteral("import"), 24);
    for (QToolButton* b : {NewSet_BTN, CopySet_BTN, DeleteSet_BTN, ExcelImport_BTN})
        setColumn->addWidget(b);
    setColumn->addStretch(1);
    // Right to left: the last widget of the row is at the left edge.
    row->addWidget(sets);
    return Left_PNL;
}

void TBarcode_FRM::BuildMenus()
{
    AdvPopupMenu1 = new QMenu(this);
    AdvPopupMenu1->setObjectName(QStringLiteral("AdvPopupMenu1"));
    AdvPopupMenu1->setLayoutDirection(Qt::LeftToRight);
    auto action = [this](const char* name, const QString& text, void (TBarcode_FRM::*run)()) {
        QAction* a = AdvPopupMenu1->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, run] { RunCommand(run); });
        return a;
    };
    ZoomIn_PMI = action("ZoomIn_PMI", QStringLiteral("کوچک نمایی  Ctrl + [-]"),
                        &TBarcode_FRM::ZoomIn_PMIClick);
    ZoomOut_PMI = action("ZoomOut_PMI", QStringLiteral("بزرگ نمایی    Ctrl + [+]"),
                         &TBarcode_FRM::ZoomOut_PMIClick);
    Preview_PMI = action("Preview_PMI", QStringLiteral("پیش نمایش"), &TBarcode_FRM::Preview_BTNClick);
    Print_PMI = action("Print_PMI", QStringLiteral("چاپ               Ctrl + P"),
                       &TBarcode_FRM::Print_BTNClick);
    Clipboard_PMI = action("Clipboard_PMI", QStringLiteral("Clipboard انتقال به"),
                           &TBarcode_FRM::Clipboard_PMIClick);
    connect(FDesigner, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { AdvPopupMenu1->popup(FDesigner->mapToGlobal(p)); });

    DesignerOperation_PM = new QMenu(this);
    DesignerOperation_PM->setObjectName(QStringLiteral("DesignerOperation_PM"));
    DesignerOperation_PM->setLayoutDirection(Qt::LeftToRight);
    BuildElementMenu();
}

void TBarcode_FRM::InitInterface()
{
    CreateHandles();
    FZoom = 2;
    ZoomOut_PMI->setEnabled(false);
    designer::BuildSettingItems(*FInspector);
    ConnectInspectorCommands();
    FillPaperSizes();
    OldWidth = 1;
    OldHeight = 1;
    FInspector->SetValue(QStringLiteral("BoxWidth_EDT"), QStringLiteral("51"));
    FInspector->SetValue(QStringLiteral("BoxHeight_EDT"), QStringLiteral("34"));
    ApplyBoxWidth();
    ApplyBoxHeight();
    ShowCoordinates(false);
    SetupElementList();
    SetDocumentName(QString());
    Version_LBL->setText(QStringLiteral("نگارش : ") + kProgramVersion.toString());
    SetElementCommandsEnabled(false);
    SelectElement(nullptr);
    SetSaved(true);
}

// ---------------------------------------------------------------------------------------
// Window events

void TBarcode_FRM::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    FormShow();
}

void TBarcode_FRM::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !IsShowWizard) {
        // Handled once the activation itself is over.
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    }
}

bool TBarcode_FRM::IsDocumentFile(const QString& path)
{
    return QFileInfo(path).fileName().toLower().endsWith(kDocumentExtension);
}

void TBarcode_FRM::FormShow()
{
    FShown = true;
    // Qt paints every window double-buffered already: nothing to switch on here.
    FCommandLineOpened = false;
    if (!FCommandLineFile.isEmpty()) {
        if (!IsDocumentFile(FCommandLineFile)) {
            ShowMessageDialog(QStringLiteral("پیام"), kNotValidFile, MessageKind::Error,
                              kWrongFormat);
        } else {
            FCommandLineOpened = OpenDocumentFile(FCommandLineFile);
        }
    } else {
        NewDocument();
        LoadSetOntoSurface(NewLabelSet());
    }
    Left_PNL->show();
    Left_PNLResize();
    SetSaved(true);
}

void TBarcode_FRM::FormActivate()
{
    if (IsShowWizard)
        return;
    IsShowWizard = true;
    if (!FCommandLineOpened) {
        PumpMessagesFor(Timings().pauseMs);
        New_BTNClick();
    }
}

bool TBarcode_FRM::ConfirmDiscardChanges()
{
    if (IsSaved())
        return true;
    switch (AskSaveChanges(FileName())) {
    case ModalResult::Cancel: return false;
    case ModalResult::Yes: Save_BTNClick(); return true;
    default: return true;
    }
}

bool TBarcode_FRM::FormCloseQuery() { return ConfirmDiscardChanges(); }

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
    if (!IsDocumentFile(file)) {
        ShowMessageDialog(QStringLiteral("پیام"), kNotValidFile, MessageKind::Error, kWrongFormat);
        return;
    }
    if (!ConfirmDiscardChanges())
        return;
    OpenDocumentFile(file);
}

void TBarcode_FRM::ExceptionHandler(const QObject*, const QString& message)
{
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
    FState.SetDocumentName(name);
    setWindowTitle(FState.caption());
}

void TBarcode_FRM::SetSaved(bool flag)
{
    FState.SetSaved(flag, [this] {
        if (ActiveSet() && isVisible() && !FLoading)
            StoreActiveSet();
    });
    setWindowTitle(FState.caption());
    SetCommandEnabled(Save_BTN, FState.saveEnabled());
}

document::PageFieldTexts TBarcode_FRM::PageFields() const
{
    document::PageFieldTexts f;
    const auto value = [this](const char* name) { return FInspector->Value(QLatin1String(name)); };
    f.zoom = FZoom;
    f.type = std::max(FInspector->Item(QStringLiteral("PaperSize_CMB"))->ItemIndex(), 0);
    f.width = value("PaperWidth_EDT");
    f.height = value("PaperHeight_EDT");
    f.leftMargin = value("LeftMargin_EDT");
    f.topMargin = value("TopMargin_EDT");
    f.rightMargin = value("RightMargin_EDT");
    f.bottomMargin = value("BottomMargin_EDT");
    f.col = value("Col_EDT");
    f.row = value("Row_EDT");
    f.top = value("Top_EDT");
    f.left = value("Left_EDT");
    f.boxWidth = value("BoxWidth_EDT");
    f.boxHeight = value("BoxHeight_EDT");
    f.printBorder = FInspector->Item(QStringLiteral("Border_CHK"))->AsBoolean();
    return f;
}

void TBarcode_FRM::NewDocument()
{
    FModel = document::LabelModel{};
    FModel.sheet = PageFields();
    SetActiveSet(-1);
}

const document::LabelDocument& TBarcode_FRM::Current_Doc_XML()
{
    document::WriteModel(FModel, FZoom, FXml);
    return FXml;
}

} // namespace vantu::app
