/*
 * A frameless three-step dialog that imports label data from a workbook. Step 1 opens the chosen
 * file through `Excel_CON`, previews each sheet in `Excel_ASG` and lists the sheets as tabs. Step
 * 2 sets the label count and title, each fixed or taken from a column, and keeps them in
 * `CountOfTag` and `NameOfTag`. Step 3 shows a copy of the host's design surface and maps each
 * text or barcode element to a fixed value or a column, in `ArrayofSetObject`, whose entries match
 * `Object_LV` rows by index. While `updating_` is set, code-driven widget changes are not stored
 * as user choices. Finish validates the mappings and accepts; Close ends the dialog with
 * `kImportClose`.
 */
#include "import/dialog/Imports_UNT.h"

#include "designer/DesignSurface.h"
#include "wizard/WizardParts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantu::import::dialog {

using wizard::FieldGrid;
using wizard::GroupPanel;
using wizard::TSmartComboBox_VNT;
using wizard::TSmartEdit_VNT;
using wizard::TSmartLabel_VNT;
using wizard::TSmartPanel_VNT;
using wizard::TSmartRadioButton_VNT;
using wizard::TStepMarker;

namespace {

constexpr int kMarkerSize = 28;
// Horizontal distance of the first and third step markers from the middle of the step bar;
// `PlaceStepMarkers` uses it.
constexpr int kStepOffset = 250;
// The object list and its value column use the Normal widths after Restore and the Maximized
// widths after Maximize.
constexpr int kListWidthNormal = 250;
constexpr int kListWidthMaximized = 400;
constexpr int kValueColumnNormal = 130;
constexpr int kValueColumnMaximized = 285;
// Column indices of `Object_LV`, shared by list building, mapping commits and row lookup.
constexpr int kObjectNameColumn = 0;
constexpr int kTypeColumn = 1;
constexpr int kValueColumn = 2;

// The current step and the steps before it take this colour; later steps take `PendingStepColor`.
QColor DoneStepColor()
{
    return QColor(128, 128, 128);
}
QColor PendingStepColor()
{
    return QColor(226, 226, 226);
}

// The red outline around the selected element of the label copy; clicks pass through it.
class TSelectorShape final : public QWidget {
public:
    explicit TSelectorShape(QWidget* parent) : QWidget(parent)
    {
        // Clicks pass through the outline to the copied element beneath it, whose event filter
        // selects that element's row.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(Qt::red, 1));
        p.setBrush(Qt::NoBrush);
        // The rectangle is shrunk by one pixel so the one-pixel pen stays inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

TSmartLabel_VNT* Caption(const QString& text, QWidget* parent)
{
    auto* label = new TSmartLabel_VNT(text, parent);
    return label;
}

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression.
template <typename T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TImports_FRM::TImports_FRM(TImportHost& host, QWidget* parent) : QDialog(parent), host_(host)
{
    // Builds the whole widget tree. The design-surface copy is made later, on the first show.
    FormCreate();
}

TImports_FRM::~TImports_FRM()
{
    // The query is closed before the connection it runs on.
    Excel_QRY.Close();
    Excel_CON.Close();
}

void TImports_FRM::FormCreate()
{
    setObjectName(QStringLiteral("Imports_FRM"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("ورود اطلاعات از فایل اکسل"));
    wizard::TSmartSettingManager_VNT::Default().Apply(this);
    setMinimumSize(700, 400);
    resize(700, 560);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(1, 1, 1, 1);
    root->setSpacing(0);
    root->addWidget(BuildHeader());
    root->addWidget(BuildStepBar());
    auto* steps = new QVBoxLayout;
    steps->setContentsMargins(12, 12, 12, 6);
    // All three step panels share one layout with equal stretch; `ShowStep` keeps only one of them
    // visible.
    steps->addWidget(BuildStep1(), 1);
    steps->addWidget(BuildStep2(), 1);
    steps->addWidget(BuildStep3(), 1);
    root->addLayout(steps, 1);
    root->addWidget(BuildButtons());

    // The query runs on this connection, which `ConnectWorkbook` reopens for each file.
    Excel_CON.LoginPrompt = false;
    Excel_QRY.Connection = &Excel_CON;
}

QWidget* TImports_FRM::BuildHeader()
{
    pnlHeader_PNL = Named(new TSmartPanel_VNT(this), "pnlHeader_PNL");
    pnlHeader_PNL->SetColor(QColor(52, 73, 94));
    pnlHeader_PNL->setFixedHeight(36);
    // The dialog filters this panel's mouse events to drag the frameless window.
    pnlHeader_PNL->installEventFilter(this);
    auto* row = new QHBoxLayout(pnlHeader_PNL);
    row->setContentsMargins(12, 0, 4, 0);
    auto* title = Named(new TSmartLabel_VNT(windowTitle(), pnlHeader_PNL), "Title_LBL");
    title->SetFontColor(Qt::white);
    // Presses on the title pass through to the header panel, so the title area also drags the
    // window.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(title, 1);
    const auto headerButton = [&](const char* name, const QString& text, const QString& tip) {
        auto* b = Named(new QToolButton(pnlHeader_PNL), name);
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        b->setFixedSize(30, 28);
        QPalette palette = b->palette();
        palette.setColor(QPalette::ButtonText, Qt::white);
        b->setPalette(palette);
        row->addWidget(b);
        return b;
    };
    Restore_BTN = headerButton("Restore_BTN", QStringLiteral("❐"), QStringLiteral("بازگشت"));
    Maximize_BTN = headerButton("Maximize_BTN", QStringLiteral("□"), QStringLiteral("بزرگ کردن"));
    Win_Close_BTN = headerButton("Win_Close_BTN", QStringLiteral("×"), QStringLiteral("بستن"));
    // Only one of Restore and Maximize is visible at a time; their click handlers swap them.
    Restore_BTN->hide();
    connect(Restore_BTN, &QToolButton::clicked, this, &TImports_FRM::Restore_BTNClick);
    connect(Maximize_BTN, &QToolButton::clicked, this, &TImports_FRM::Maximize_BTNClick);
    connect(Win_Close_BTN, &QToolButton::clicked, this, &TImports_FRM::Close_BTNClick);
    return pnlHeader_PNL;
}

QWidget* TImports_FRM::BuildStepBar()
{
    StepBar_PNL = Named(new TSmartPanel_VNT(this), "StepBar_PNL");
    StepBar_PNL->SetColor(QColor(250, 250, 250));
    StepBar_PNL->setFixedHeight(74);
    // The markers and captions have no layout; `PlaceStepMarkers` sets their geometry on every
    // resize.
    Step1_SHP = Named(new TStepMarker(QStringLiteral("۱"), StepBar_PNL), "Step1_SHP");
    Step2_SHP = Named(new TStepMarker(QStringLiteral("۲"), StepBar_PNL), "Step2_SHP");
    Step3_SHP = Named(new TStepMarker(QStringLiteral("۳"), StepBar_PNL), "Step3_SHP");
    Step1_LBL = Named(new TSmartLabel_VNT(QStringLiteral("انتخاب فایل"), StepBar_PNL), "Step1_LBL");
    Step2_LBL =
        Named(new TSmartLabel_VNT(QStringLiteral("تعیین مشخصات اطلاعات ورودی"), StepBar_PNL),
              "Step2_LBL");
    Step3_LBL =
        Named(new TSmartLabel_VNT(QStringLiteral("تعیین مشخصات برچسب"), StepBar_PNL), "Step3_LBL");
    for (TSmartLabel_VNT* label : {Step1_LBL, Step2_LBL, Step3_LBL})
        label->setAlignment(Qt::AlignCenter);
    return StepBar_PNL;
}

void TImports_FRM::PlaceStepMarkers()
{
    // Steps run right to left. With a bar 700 wide, centre is 350, so step 1 sits at 600, step 2
    // at 350 and step 3 at 100. The marker left edges are 586, 336 and 86.
    const int centre = StepBar_PNL->width() / 2;
    const auto place = [&](TStepMarker* marker, TSmartLabel_VNT* caption, int x) {
        marker->setGeometry(x - kMarkerSize / 2, 8, kMarkerSize, kMarkerSize);
        // Each caption is 220 wide and centred under its marker, starting 4 pixels below it at y =
        // 40.
        caption->setGeometry(x - 110, 8 + kMarkerSize + 4, 220, caption->sizeHint().height());
    };
    place(Step1_SHP, Step1_LBL, centre + kStepOffset);
    place(Step2_SHP, Step2_LBL, centre);
    place(Step3_SHP, Step3_LBL, centre - kStepOffset);
}

QWidget* TImports_FRM::BuildStep1()
{
    Step1_PNL = Named(new TSmartPanel_VNT(this), "Step1_PNL");
    auto* column = new QVBoxLayout(Step1_PNL);
    auto* file = GroupPanel(QStringLiteral(" فایل اکسل "), Step1_PNL);
    auto* grid = FieldGrid(file);
    FileAddress_EDT =
        Named(new TSmartEdit_VNT(file, TSmartEdit_VNT::EditType::Text), "FileAddress_EDT");
    // A path typed or pasted is read as the chosen one is, on Enter or when the field is left.
    connect(FileAddress_EDT, &QAbstractSpinBox::editingFinished, this,
            &TImports_FRM::FileAddress_EDTExit);
    // The filter catches Enter in this field so the typed path is read without reaching any
    // button.
    FileAddress_EDT->installEventFilter(this);
    btnOpen_BTN = Named(new QPushButton(QStringLiteral("انتخاب فایل ..."), file), "btnOpen_BTN");
    connect(btnOpen_BTN, &QPushButton::clicked, this, &TImports_FRM::btnOpen_BTNClick);
    grid->addWidget(Caption(QStringLiteral("مسیر فایل :"), file), 0, 0);
    grid->addWidget(FileAddress_EDT, 0, 1);
    grid->addWidget(btnOpen_BTN, 0, 2);
    column->addWidget(file);
    for (const QString& line : {kFileRulesText, kFileFormatsText, kHeaderRowText})
        column->addWidget(Caption(line, Step1_PNL));
    column->addStretch(1);
    return Step1_PNL;
}

QWidget* TImports_FRM::BuildStep2()
{
    Step2_PNL = Named(new TSmartPanel_VNT(this), "Step2_PNL");
    auto* column = new QVBoxLayout(Step2_PNL);
    auto* boxes = new QHBoxLayout;

    auto* count = GroupPanel(QStringLiteral("تعیین تعداد برچسب"), Step2_PNL);
    auto* countGrid = FieldGrid(count);
    CountFix_RB =
        Named(new TSmartRadioButton_VNT(QStringLiteral(" تعداد ثابت :"), count), "CountFix_RB");
    CountVariable_RB = Named(new TSmartRadioButton_VNT(QStringLiteral("تعداد متغیر :"), count),
                             "CountVariable_RB");
    CountFix_EDT =
        Named(new TSmartEdit_VNT(count, TSmartEdit_VNT::EditType::Numeric), "CountFix_EDT");
    // The fixed count allows values from 1 to 999999.
    CountFix_EDT->SetRange(1, 999999);
    CountVariable_CMB = Named(new TSmartComboBox_VNT(count), "CountVariable_CMB");
    countGrid->addWidget(CountFix_RB, 0, 0);
    countGrid->addWidget(CountFix_EDT, 0, 1);
    countGrid->addWidget(CountVariable_RB, 1, 0);
    countGrid->addWidget(CountVariable_CMB, 1, 1);

    auto* title = GroupPanel(QStringLiteral("تعیین عنوان برچسب"), Step2_PNL);
    auto* titleGrid = FieldGrid(title);
    NameFix_RB =
        Named(new TSmartRadioButton_VNT(QStringLiteral(" عنوان ثابت :"), title), "NameFix_RB");
    NameVariable_RB =
        Named(new TSmartRadioButton_VNT(QStringLiteral("عنوان متغیر :"), title), "NameVariable_RB");
    NameFix_EDT = Named(new TSmartEdit_VNT(title, TSmartEdit_VNT::EditType::Text), "NameFix_EDT");
    NameVariable_CMB = Named(new TSmartComboBox_VNT(title), "NameVariable_CMB");
    titleGrid->addWidget(NameFix_RB, 0, 0);
    titleGrid->addWidget(NameFix_EDT, 0, 1);
    titleGrid->addWidget(NameVariable_RB, 1, 0);
    titleGrid->addWidget(NameVariable_CMB, 1, 1);
    boxes->addWidget(count);
    boxes->addWidget(title);
    column->addLayout(boxes);

    Excel_ASG = Named(new QTableWidget(Step2_PNL), "Excel_ASG");
    Excel_ASG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Excel_ASG->horizontalHeader()->hide();
    Excel_ASG->verticalHeader()->setFixedWidth(25);
    column->addWidget(Excel_ASG, 1);
    ExcelSheet_TS = Named(new QTabBar(Step2_PNL), "ExcelSheet_TS");
    ExcelSheet_TS->setShape(QTabBar::RoundedSouth);
    ExcelSheet_TS->hide();
    column->addWidget(ExcelSheet_TS);

    // Each radio pair is one group: the two pairs must not exclude each other.
    auto* countGroup = new QButtonGroup(count);
    for (auto* rb : {CountFix_RB, CountVariable_RB}) {
        countGroup->addButton(rb);
        connect(rb, &TSmartRadioButton_VNT::Click, this, &TImports_FRM::RadioButtonCountClick);
    }
    auto* titleGroup = new QButtonGroup(title);
    for (auto* rb : {NameFix_RB, NameVariable_RB}) {
        titleGroup->addButton(rb);
        connect(rb, &TSmartRadioButton_VNT::Click, this, &TImports_FRM::RadioButtonNameClick);
    }
    // The fields start as the tags do.
    updating_ = true;
    CountFix_RB->SetChecked(true);
    NameFix_RB->SetChecked(true);
    CountFix_EDT->SetText(kDefaultCount);
    NameFix_EDT->SetText(kDefaultTitle);
    CountVariable_CMB->setEnabled(false);
    NameVariable_CMB->setEnabled(false);
    updating_ = false;

    // Typing and leaving the field both store, so the tags follow the edits.
    for (TSmartEdit_VNT* edit : {CountFix_EDT, NameFix_EDT}) {
        connect(edit, &TSmartEdit_VNT::Change, this, &TImports_FRM::StoreCountTitle);
        connect(edit, &TSmartEdit_VNT::Exit, this, &TImports_FRM::StoreCountTitle);
    }
    // Only the user's choices count: the boxes also change when a step resets them.
    for (TSmartComboBox_VNT* box : {CountVariable_CMB, NameVariable_CMB}) {
        connect(box, &QComboBox::activated, this, &TImports_FRM::StoreCountTitle);
        connect(box, &TSmartComboBox_VNT::Exit, this, &TImports_FRM::StoreCountTitle);
    }
    // A tab change reloads the preview and resets the tags for that sheet.
    connect(ExcelSheet_TS, &QTabBar::currentChanged, this, &TImports_FRM::ExcelSheet_TSChange);
    return Step2_PNL;
}

QWidget* TImports_FRM::BuildStep3()
{
    Step3_PNL = Named(new TSmartPanel_VNT(this), "Step3_PNL");
    auto* row = new QHBoxLayout(Step3_PNL);

    auto* label = GroupPanel(QStringLiteral("اطلاعات هر برچسب"), Step3_PNL);
    auto* labelColumn = new QVBoxLayout(label);
    labelColumn->setContentsMargins(6, 6, 6, 6);
    MianContainer_SCB = Named(new QScrollArea(label), "MianContainer_SCB");
    // The container keeps the surface size instead of being stretched; the scroll area scrolls it
    // when it is larger, and `CentreCopy` places it when it is smaller.
    MianContainer_SCB->setWidgetResizable(false);
    MianContainer_SCB->setAlignment(Qt::AlignCenter);
    // The container has no parent here; `setWidget` reparents it to the scroll area.
    MianContainer_PNL = Named(new QWidget, "MianContainer_PNL");
    MianContainer_SCB->setWidget(MianContainer_PNL);
    labelColumn->addWidget(MianContainer_SCB);

    ObjectList_PNL = Named(new QWidget(Step3_PNL), "ObjectList_PNL");
    ObjectList_PNL->setFixedWidth(kListWidthNormal);
    auto* listColumn = new QVBoxLayout(ObjectList_PNL);
    listColumn->setContentsMargins(0, 0, 0, 0);
    Object_LV = Named(new QTreeWidget(ObjectList_PNL), "Object_LV");
    Object_LV->setRootIsDecorated(false);
    Object_LV->setSelectionMode(QAbstractItemView::SingleSelection);
    Object_LV->setSelectionBehavior(QAbstractItemView::SelectRows);
    Object_LV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Object_LV->setHeaderLabels(
        {QStringLiteral("نام شی"), QStringLiteral("نوع"), QStringLiteral("مقدار")});
    Object_LV->header()->setMinimumSectionSize(40);
    Object_LV->header()->setStretchLastSection(false);
    Object_LV->setColumnWidth(kObjectNameColumn, 70);
    Object_LV->setColumnWidth(kTypeColumn, 40);
    Object_LV->header()->setSectionResizeMode(kTypeColumn, QHeaderView::Fixed);
    Object_LV->setColumnWidth(kValueColumn, kValueColumnNormal);
    for (int c = 0; c < 3; ++c)
        Object_LV->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    listColumn->addWidget(Object_LV, 1);

    auto* value = GroupPanel(QStringLiteral("تعیین مقدار "), ObjectList_PNL);
    auto* valueGrid = FieldGrid(value);
    Fix_RB = Named(new TSmartRadioButton_VNT(QStringLiteral("مقدار ثابت "), value), "Fix_RB");
    Variable_RB =
        Named(new TSmartRadioButton_VNT(QStringLiteral("مقدار متغیر :"), value), "Variable_RB");
    Variable_CMB = Named(new TSmartComboBox_VNT(value), "Variable_CMB");
    valueGrid->addWidget(Fix_RB, 0, 0, 1, 2);
    valueGrid->addWidget(Variable_RB, 1, 0);
    valueGrid->addWidget(Variable_CMB, 1, 1);
    listColumn->addWidget(value);
    Fix_RB->SetChecked(true);
    Variable_CMB->setEnabled(false);

    row->addWidget(label, 1);
    row->addWidget(ObjectList_PNL);

    // A null current item, as when the list is emptied, is ignored; otherwise the row index drives
    // the selection.
    connect(Object_LV, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            Object_LVSelectItem(Object_LV->indexOfTopLevelItem(item));
    });
    for (auto* rb : {Fix_RB, Variable_RB})
        connect(rb, &TSmartRadioButton_VNT::Click, this, &TImports_FRM::RadioButtonClick);
    connect(Variable_CMB, &TSmartComboBox_VNT::Exit, this, &TImports_FRM::Variable_CMBExit);
    // A column picked from the list counts at once, not only when the box is left.
    connect(Variable_CMB, &QComboBox::activated, this, &TImports_FRM::Variable_CMBExit);
    return Step3_PNL;
}

QWidget* TImports_FRM::BuildButtons()
{
    auto* bar = Named(new QWidget(this), "Buttons_PNL");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 6, 12, 10);
    Prior_BTN = Named(new QPushButton(QStringLiteral("مرحله قبل"), bar), "Prior_BTN");
    Next_BTN = Named(new QPushButton(QStringLiteral("مرحله بعد"), bar), "Next_BTN");
    Finish_BTN = Named(new QPushButton(QStringLiteral("پایان"), bar), "Finish_BTN");
    Close_BTN = Named(new QPushButton(QStringLiteral("بستن"), bar), "Close_BTN");
    // Right to left: the widgets added last sit at the far left.
    row->addWidget(Prior_BTN);
    row->addWidget(Next_BTN);
    row->addStretch(1);
    row->addWidget(Finish_BTN);
    row->addWidget(Close_BTN);
    // With auto-default off, none of these buttons becomes the default that Enter would press.
    for (QPushButton* b : {Prior_BTN, Next_BTN, Finish_BTN, Close_BTN})
        b->setAutoDefault(false);
    connect(Prior_BTN, &QPushButton::clicked, this, &TImports_FRM::Prior_BTNClick);
    connect(Next_BTN, &QPushButton::clicked, this, &TImports_FRM::Next_BTNClick);
    connect(Finish_BTN, &QPushButton::clicked, this, &TImports_FRM::Finish_BTNClick);
    connect(Close_BTN, &QPushButton::clicked, this, &TImports_FRM::Close_BTNClick);
    return bar;
}

void TImports_FRM::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // `showEvent` can run again after the dialog is hidden; the copy and list are built on the
    // first show only.
    if (!shown_)
        FormShow();
}

void TImports_FRM::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The markers are placed from the bar width, so they are placed again on every resize.
    PlaceStepMarkers();
}

void TImports_FRM::FormShow()
{
    if (shown_)
        return;
    shown_ = true;
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    ShowStep(1);

    // The host's container is hidden and its zoom set to 1 while the surface size is read and
    // copied. The previous zoom and visibility are restored afterwards.
    QWidget* container = host_.DesignContainer();
    if (container)
        container->hide();
    const int zoom = host_.Zoom();
    host_.SetZoom(1);
    // Without a host surface the copy is 1 by 1.
    const QSize surface = host_.DesignSurface() ? host_.DesignSurface()->size() : QSize(1, 1);
    MianContainer_PNL->resize(surface);
    Designer_PNL = new designer::TDesignSurface(MianContainer_PNL);
    Designer_PNL->setObjectName(QStringLiteral("Designer_PNL"));
    Designer_PNL->setGeometry(QRect(QPoint(0, 0), surface));
    host_.CopyDesignSurface(Designer_PNL);
    // This must follow the copy, because it walks the elements of `Designer_PNL`.
    BuildElementList();

    Selector = new TSelectorShape(Designer_PNL);
    Selector->setObjectName(QStringLiteral("Selector"));
    Selector->hide();
    CentreCopy();
    // Making the first row current fires `currentItemChanged`, which outlines that element and
    // sets the value controls.
    if (Object_LV->topLevelItemCount() > 0)
        Object_LV->setCurrentItem(Object_LV->topLevelItem(0));

    host_.SetZoom(zoom);
    if (container)
        container->show();
    FileAddress_EDT->setFocus();
}

void TImports_FRM::BuildElementList()
{
    // Repaints are held off while rows are inserted.
    Object_LV->setUpdatesEnabled(false);
    int texts = 0;
    int barcodes = 0;
    for (QWidget* element : designer::SurfaceElements(Designer_PNL)) {
        const designer::ElementKind kind = designer::KindOf(element);
        // Only text and barcode elements get a row and an entry, and both are appended in the same
        // pass, so list row i and `ArrayofSetObject[i]` describe the same element.
        if (kind != designer::ElementKind::Text && kind != designer::ElementKind::Barcode)
            continue;
        const bool text = kind == designer::ElementKind::Text;
        auto* item = new QTreeWidgetItem(Object_LV);
        // The element's object name is kept on the row so that a click on the element can find its
        // row.
        item->setData(kObjectNameColumn, Qt::UserRole, element->objectName());
        // Texts and barcodes are numbered separately: a text, a barcode and a text are numbered 1,
        // 1 and 2.
        item->setText(kObjectNameColumn, text ? QStringLiteral("متن %1").arg(++texts)
                                              : QStringLiteral("بارکد %1").arg(++barcodes));
        item->setText(kTypeColumn, kFixedText);
        item->setText(kValueColumn, kNoValueText);
        for (int c = 0; c < 3; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // Every element starts as a fixed value with no column.
        ArrayofSetObject.push_back(
            TSetObject{element->objectName(), dtFix, text ? otLabel : otBarcode, QString()});
        element->installEventFilter(this);
    }
    Object_LV->setUpdatesEnabled(true);
}

void TImports_FRM::CentreCopy()
{
    const QSize box = MianContainer_SCB->viewport()->size();
    const QSize copy = MianContainer_PNL->size();
    // The copy is centred when it is smaller than the viewport, else placed at 1. A viewport of
    // 600×400 with a copy of 400×500 gives x = 100, y = 1.
    const int x = box.width() > copy.width() ? (box.width() - copy.width()) / 2 : 1;
    const int y = box.height() > copy.height() ? (box.height() - copy.height()) / 2 : 1;
    MianContainer_PNL->move(x, y);
}

QWidget* TImports_FRM::CopiedElement(const QString& name) const
{
    // Finds an element by object name; it returns null before the copy exists or for an empty
    // name.
    if (!Designer_PNL || name.isEmpty())
        return nullptr;
    for (QWidget* element : designer::SurfaceElements(Designer_PNL))
        if (element->objectName() == name)
            return element;
    return nullptr;
}

int TImports_FRM::SelectedRow() const
{
    QTreeWidgetItem* item = Object_LV->currentItem();
    // Returns -1 when no row is current.
    return item ? Object_LV->indexOfTopLevelItem(item) : -1;
}

void TImports_FRM::ShowCannotRead(const QString& details)
{
    host_.ShowMessageDialog(kMessageInstruction, kCannotReadText, TNoticeKind::Error, details);
}

void TImports_FRM::Balloon(QWidget* control, const QString& text, const QRect& area)
{
    host_.ShowBalloonHint(control, area, TNoticeKind::Warning, kValidationTitle, text);
}

// --- Step 1: the workbook ---

bool TImports_FRM::ConnectWorkbook(const QString& path)
{
    Excel_QRY.Close();
    Excel_CON.Close();
    // The connection string is built from the path, and `Open` reads the workbook.
    Excel_CON.ConnectionString = TExcelConnection::ConnectionStringFor(path);
    try {
        Excel_CON.Open();
        return true;
    } catch (const std::exception& e) {
        // A failure is shown to the user and reported as false; the caller stops loading.
        ShowCannotRead(QString::fromUtf8(e.what()));
        return false;
    }
}

QStringList TImports_FRM::ListSheetTables()
{
    // The open connection already holds the workbook; reading it a second time would only
    // cost another run of the reader.
    if (Excel_CON.Connected())
        return Excel_CON.GetTableNames();
    // Without an open connection, a separate one is opened just to read the table names.
    TExcelConnection tables;
    tables.ConnectionString = Excel_CON.ConnectionString;
    tables.LoginPrompt = false;
    try {
        tables.Open();
        return tables.GetTableNames();
    } catch (const std::exception& e) {
        ShowCannotRead(QString::fromUtf8(e.what()));
        return {};
    }
}

void TImports_FRM::btnOpen_BTNClick()
{
    const QString path = host_.AskOpenFile(this, kWorkbookFilter);
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    FileAddress_EDT->SetText(path);
    LoadWorkbook(path);
}

void TImports_FRM::FileAddress_EDTExit()
{
    const QString path = FileAddress_EDT->Text().trimmed();
    // Leaving the field with the path last read (or refused) reads nothing again: the message
    // about a bad path takes the focus, and must not come back when it is closed.
    if (path.isEmpty() || path == triedPath_)
        return;
    LoadWorkbook(path);
}

void TImports_FRM::LoadWorkbook(const QString& path)
{
    // The path is recorded before any check, so a refused path is also not read again when the
    // field is left.
    triedPath_ = path;
    // An empty `FileName` makes tab changes do nothing and hides the tab bar in `ShowStep` until a
    // workbook has loaded.
    FileName.clear();
    ExcelSheet_TS->hide();
    if (!QFileInfo(path).isFile()) {
        ShowCannotRead(QStringLiteral("فایل \"%1\" یافت نشد").arg(path));
        return;
    }
    if (!ConnectWorkbook(path))
        return;
    Sheets = ListSheetTables();
    if (Sheets.isEmpty()) {
        host_.ShowMessageDialog(kMessageInstruction, kCannotReadText, TNoticeKind::Error,
                                QStringLiteral("هیچ صفحه ای در فایل انتخابی تعریف نشده است"));
        return;
    }
    FileName = path;
    // The first sheet is previewed here directly, because the tab rebuild below emits no signals.
    LoadPreviewSheet(0);
    {
        // Blocking signals keeps the removals and additions from reaching `ExcelSheet_TSChange`,
        // which would reopen the sheet and reset the tags.
        const QSignalBlocker block(ExcelSheet_TS);
        while (ExcelSheet_TS->count() > 0)
            ExcelSheet_TS->removeTab(0);
        // The tab index later selects an entry of `Sheets` in `OpenSheet` and `CheckFileStep`.
        for (const QString& name : Excel_CON.Workbook().SheetNames())
            ExcelSheet_TS->addTab(name);
        ExcelSheet_TS->setCurrentIndex(0);
    }
    ExcelSheet_TS->show();
}

void TImports_FRM::LoadPreviewSheet(int index)
{
    Excel_ASG->clear();
    Excel_ASG->setRowCount(0);
    Excel_ASG->setColumnCount(0);
    // Without a connection, or with an index out of range, the grid stays empty.
    if (!Excel_CON.Connected() || index < 0 || index >= Excel_CON.Workbook().SheetCount())
        return;
    const SheetCells& sheet = Excel_CON.Workbook().Sheet(index);
    Excel_ASG->setColumnCount(sheet.columnCount);
    Excel_ASG->setRowCount(static_cast<int>(sheet.rows.size()));
    for (int r = 0; r < static_cast<int>(sheet.rows.size()); ++r) {
        const QStringList& cells = sheet.rows[std::size_t(r)];
        // Rows shorter than `columnCount` leave the remaining cells empty; cells beyond it are
        // dropped.
        for (int c = 0; c < cells.size() && c < sheet.columnCount; ++c)
            Excel_ASG->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    Excel_ASG->verticalHeader()->setFixedWidth(25);
}

void TImports_FRM::ExcelSheet_TSChange(int index)
{
    if (FileName.isEmpty() || index < 0)
        return;
    LoadPreviewSheet(index);
    OpenSheet(index);
    // These tags are reset after `OpenSheet`, which restored the earlier choices, so a new sheet
    // starts from the default count and title.
    CountOfTag = {dtFix, kDefaultCount};
    NameOfTag = {dtFix, kDefaultTitle};
    updating_ = true;
    CountFix_RB->SetChecked(true);
    NameFix_RB->SetChecked(true);
    // The handlers reset the combo boxes while `updating_` is set, so they store nothing.
    RadioButtonCountClick();
    RadioButtonNameClick();
    // The fields show what the tags now hold.
    CountFix_EDT->SetText(kDefaultCount);
    NameFix_EDT->SetText(kDefaultTitle);
    updating_ = false;
}

void TImports_FRM::OpenSheet(int index)
{
    Excel_QRY.Close();
    // With no valid sheet the query stays closed and the boxes get only the "not chosen" entry.
    if (index >= 0 && index < Sheets.size()) {
        Excel_QRY.SQL = QStringLiteral("Select * From [%1]").arg(Sheets[index]);
        try {
            Excel_QRY.Open();
        } catch (const std::exception& e) {
            ShowCannotRead(QString::fromUtf8(e.what()));
        }
    }

    // The "not chosen" entry is always index 0; the checks treat `ItemIndex() <= 0` as no column
    // chosen.
    QStringList columns{kNotChosen};
    if (Excel_QRY.Active() && Excel_QRY.RecordCount() > 0)
        for (const QString& field : Excel_QRY.FieldNames())
            columns << QLatin1Char(' ') + field + QLatin1Char(' ');

    // The tags are copied before the boxes are cleared, so the earlier choices can be matched
    // against the new column list.
    const TTag count = CountOfTag;
    const TTag title = NameOfTag;
    updating_ = true;
    for (TSmartComboBox_VNT* box : {Variable_CMB, NameVariable_CMB, CountVariable_CMB}) {
        box->clear();
        box->addItems(columns);
        box->SetItemIndex(0);
    }
    (count.ADataType == dtFix ? CountFix_RB : CountVariable_RB)->SetChecked(true);
    (title.ADataType == dtFix ? NameFix_RB : NameVariable_RB)->SetChecked(true);
    RadioButtonCountClick();
    RadioButtonNameClick();
    CountFix_EDT->SetSpinButtonsVisible(true);
    if (count.ADataType == dtFix)
        CountFix_EDT->SetText(count.AData.isEmpty() ? kDefaultCount : count.AData);
    else
        SelectColumn(CountVariable_CMB, count.AData);
    if (title.ADataType == dtFix)
        NameFix_EDT->SetText(title.AData.isEmpty() ? kDefaultTitle : title.AData);
    else
        SelectColumn(NameVariable_CMB, title.AData);
    updating_ = false;
    // The tags are read back from the widgets, so a column that could not be restored is stored as
    // "not chosen".
    StoreCountTitle();
}

void TImports_FRM::SelectColumn(TSmartComboBox_VNT* box, const QString& entry)
{
    // `findText` returns -1 when there is no match, and then the first entry is chosen.
    const int i = box->findText(entry);
    box->SetItemIndex(i >= 0 ? i : 0);
}

bool TImports_FRM::CheckFileStep()
{
    if (FileAddress_EDT->Text().isEmpty()) {
        Balloon(FileAddress_EDT, QStringLiteral("لطفا فایل اکسل را معرفی نمایید."));
        return false;
    }
    const int tab = ExcelSheet_TS->currentIndex();
    Excel_QRY.Close();
    try {
        // A missing sheet is thrown here so that it reaches the same message as a failed open.
        if (tab < 0 || tab >= Sheets.size())
            throw ImportError("No sheet of the workbook is chosen.");
        Excel_QRY.SQL = QStringLiteral("Select * From [%1]").arg(Sheets[tab]);
        Excel_QRY.Open();
    } catch (const std::exception& e) {
        ShowCannotRead(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// --- Step 2: count and title ---

void TImports_FRM::RadioButtonCountClick()
{
    // The caller's `updating_` is restored afterwards, so the `StoreCountTitle` call at the end
    // stores only when no caller is updating.
    const bool wasUpdating = updating_;
    updating_ = true;
    if (CountVariable_RB->Checked()) {
        CountFix_EDT->setEnabled(false);
        // A disabled fixed count goes back to the default.
        CountFix_EDT->SetText(kDefaultCount);
        CountVariable_CMB->setEnabled(true);
    } else {
        CountFix_EDT->setEnabled(true);
        // Leaving variable mode clears the column choice.
        CountVariable_CMB->SetItemIndex(0);
        CountVariable_CMB->SetText(kNotChosen);
        CountVariable_CMB->setEnabled(false);
    }
    updating_ = wasUpdating;
    StoreCountTitle();
}

void TImports_FRM::RadioButtonNameClick()
{
    const bool wasUpdating = updating_;
    updating_ = true;
    if (NameVariable_RB->Checked()) {
        NameFix_EDT->setEnabled(false);
        NameFix_EDT->SetText(kDefaultTitle);
        NameVariable_CMB->setEnabled(true);
    } else {
        NameFix_EDT->setEnabled(true);
        NameVariable_CMB->SetItemIndex(0);
        NameVariable_CMB->SetText(kNotChosen);
        NameVariable_CMB->setEnabled(false);
    }
    updating_ = wasUpdating;
    StoreCountTitle();
}

void TImports_FRM::StoreCountTitle()
{
    if (updating_)
        return;
    // A variable tag stores the box text with its padding; a fixed tag stores the edit text.
    CountOfTag = CountVariable_RB->Checked() ? TTag{dtVariable, CountVariable_CMB->Text()}
                                             : TTag{dtFix, CountFix_EDT->Text()};
    NameOfTag = NameVariable_RB->Checked() ? TTag{dtVariable, NameVariable_CMB->Text()}
                                           : TTag{dtFix, NameFix_EDT->Text()};
}

bool TImports_FRM::CheckCountTitleStep()
{
    // A sheet with no records cannot be imported, whatever the settings are.
    if (!Excel_QRY.Active() || Excel_QRY.RecordCount() == 0) {
        host_.ShowMessageDialog(kMessageInstruction,
                                QStringLiteral("فایل انتخابی حاوی هیچ گونه اطلاعاتی نیست."),
                                TNoticeKind::Error, QString());
        return false;
    }
    // A fixed count is not checked here, but a fixed title must not be empty.
    if (CountVariable_RB->Checked() && CountVariable_CMB->ItemIndex() <= 0) {
        Balloon(CountVariable_CMB, QStringLiteral("لطفا مقدار ستون تعداد را مشخص نمایید."));
        return false;
    }
    if (NameFix_RB->Checked() && NameFix_EDT->Text().isEmpty()) {
        Balloon(NameFix_EDT, QStringLiteral("لطفا عنوان ستون برچسب را مشخص نمایید."));
        return false;
    }
    if (NameVariable_RB->Checked() && NameVariable_CMB->ItemIndex() <= 0) {
        Balloon(NameVariable_CMB, QStringLiteral("لطفا مقدار ستون عنوان برچسب را مشخص نمایید."));
        return false;
    }
    return true;
}

// --- Step 3: element values ---

void TImports_FRM::Object_LVSelectItem(int row)
{
    if (row < 0 || row >= static_cast<int>(ArrayofSetObject.size()))
        return;
    // The entry is copied, because `RadioButtonClick` below writes into the vector.
    const TSetObject entry = ArrayofSetObject[std::size_t(row)];
    if (QWidget* element = CopiedElement(entry.AName); element && Selector) {
        // `Selector` is a child of `Designer_PNL`, so the element's geometry places it, one pixel
        // larger on each side.
        Selector->setGeometry(element->geometry().adjusted(-1, -1, 1, 1));
        Selector->show();
        Selector->raise();
    }
    // Signals are blocked so that setting the current item does not call this method again.
    if (Object_LV->currentItem() != Object_LV->topLevelItem(row)) {
        const QSignalBlocker block(Object_LV);
        Object_LV->setCurrentItem(Object_LV->topLevelItem(row));
    }
    (entry.ADataType == dtVariable ? Variable_RB : Fix_RB)->SetChecked(true);
    if (entry.ADataType == dtVariable)
        SelectColumn(Variable_CMB, QLatin1Char(' ') + entry.AData + QLatin1Char(' '));
    RadioButtonClick();
}

void TImports_FRM::SetObjectClick(QWidget* element)
{
    // A column picked but not yet committed is stored on the current row before the selection
    // moves.
    if (Variable_CMB->hasFocus())
        Variable_CMBExit();
    if (!element)
        return;
    for (int row = 0; row < Object_LV->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = Object_LV->topLevelItem(row);
        // Rows are matched by the object name stored on them, not by their shown text.
        if (item->data(kObjectNameColumn, Qt::UserRole).toString() == element->objectName()) {
            Object_LV->setCurrentItem(item);
            return;
        }
    }
}

void TImports_FRM::RadioButtonClick()
{
    if (Variable_RB->Checked()) {
        Variable_CMB->setEnabled(true);
        // The switch itself is a choice: without a column it stops Finish on this row.
        CommitElementMapping(dtVariable);
    } else {
        // The fixed mapping is committed before the combo is cleared; otherwise the reset would
        // reach the row.
        CommitElementMapping(dtFix);
        Variable_CMB->SetItemIndex(0);
        Variable_CMB->SetText(kNotChosen);
        Variable_CMB->setEnabled(false);
    }
}

void TImports_FRM::Variable_CMBExit()
{
    if (Variable_RB->Checked())
        CommitElementMapping(dtVariable);
}

void TImports_FRM::CommitElementMapping(TDataType kind)
{
    const int row = SelectedRow();
    if (row < 0 || row >= static_cast<int>(ArrayofSetObject.size()))
        return;
    TSetObject& entry = ArrayofSetObject[std::size_t(row)];
    QTreeWidgetItem* item = Object_LV->topLevelItem(row);
    if (kind == dtFix) {
        entry.AData.clear();
        entry.ADataType = dtFix;
        item->setText(kTypeColumn, kFixedText);
        item->setText(kValueColumn, kNoValueText);
        return;
    }
    // Index 0 is "not chosen", which stores empty data and shows the empty placeholder;
    // `CheckElementMappings` refuses that row.
    const bool none = Variable_CMB->ItemIndex() <= 0;
    // The padding is trimmed for storage but kept in the display: " Name " is stored as "Name" and
    // shown as "[ Name ]".
    entry.AData = none ? QString() : Variable_CMB->Text().trimmed();
    entry.ADataType = dtVariable;
    item->setText(kTypeColumn, kVariableText);
    item->setText(kValueColumn, none ? QStringLiteral("[خالی]")
                                     : QLatin1Char('[') + Variable_CMB->Text() + QLatin1Char(']'));
}

bool TImports_FRM::CheckElementMappings()
{
    // The first variable row without a column is made current, and the warning points at that row.
    for (std::size_t i = 0; i < ArrayofSetObject.size(); ++i) {
        const TSetObject& entry = ArrayofSetObject[i];
        if (entry.ADataType == dtVariable && entry.AData.isEmpty()) {
            QTreeWidgetItem* item = Object_LV->topLevelItem(static_cast<int>(i));
            Object_LV->setCurrentItem(item);
            QRect area = Object_LV->visualItemRect(item);
            // `visualItemRect` is in viewport coordinates; adding the viewport's offset gives
            // coordinates in `Object_LV`.
            area.translate(Object_LV->viewport()->pos());
            Balloon(Object_LV, QStringLiteral("هیچ مقداری برای این شی انتخاب نشده است."), area);
            return false;
        }
    }
    return true;
}

// --- Steps and buttons ---

void TImports_FRM::ShowStep(int n)
{
    // Steps outside 1 to 3 are ignored.
    if (n < 1 || n > 3)
        return;
    // Every panel, marker, caption and button is first reset to its pending state, and then the
    // chosen step is applied.
    Step1_PNL->hide();
    Step2_PNL->hide();
    Step3_PNL->hide();
    for (TStepMarker* marker : {Step1_SHP, Step2_SHP, Step3_SHP})
        marker->SetBrush(Qt::white);
    for (TSmartLabel_VNT* caption : {Step1_LBL, Step2_LBL, Step3_LBL})
        caption->SetFontColor(PendingStepColor());
    Finish_BTN->hide();
    Next_BTN->setEnabled(false);
    Prior_BTN->setEnabled(false);
    Close_BTN->show();
    ExcelSheet_TS->setVisible(!FileName.isEmpty());

    TStepMarker* markers[] = {Step1_SHP, Step2_SHP, Step3_SHP};
    TSmartLabel_VNT* captions[] = {Step1_LBL, Step2_LBL, Step3_LBL};
    // The steps up to n are marked done: n = 2 greys markers 1 and 2 and leaves marker 3 white.
    for (int i = 0; i < n; ++i) {
        markers[i]->SetBrush(DoneStepColor());
        captions[i]->SetFontColor(DoneStepColor());
    }
    switch (n) {
    case 1:
        Step1_PNL->show();
        Next_BTN->setEnabled(true);
        break;
    case 2:
        Step2_PNL->show();
        Next_BTN->setEnabled(true);
        Prior_BTN->setEnabled(true);
        break;
    case 3:
        Step3_PNL->show();
        Prior_BTN->setEnabled(true);
        Finish_BTN->show();
        Close_BTN->hide();
        break;
    }
    // `FStep` decides what Next and Prior do.
    FStep = n;
}

void TImports_FRM::Next_BTNClick()
{
    if (FStep == 1) {
        // The sheet must open before the step can change; `OpenSheet` then fills the column boxes
        // for steps 2 and 3.
        if (!CheckFileStep())
            return;
        OpenSheet(ExcelSheet_TS->currentIndex());
    } else if (FStep == 2) {
        // The tags are stored before the check, so the values that are checked are the ones kept.
        StoreCountTitle();
        if (!CheckCountTitleStep())
            return;
    } else {
        // On step 3, Next does nothing.
        return;
    }
    ShowStep(FStep + 1);
}

void TImports_FRM::Prior_BTNClick()
{
    ShowStep(FStep - 1);
}

void TImports_FRM::Finish_BTNClick()
{
    if (Variable_CMB->hasFocus())
        Variable_CMBExit();
    if (!CheckElementMappings())
        return;
    // Only an accepted result makes the presenter report success.
    done(QDialog::Accepted);
}

void TImports_FRM::Close_BTNClick()
{
    // A result other than `Accepted` lets the caller tell Close apart from Finish.
    done(kImportClose);
}

bool TImports_FRM::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape) {
        Close_BTNClick();
        return true;
    }
    // F2 finishes only while the Finish button is shown, which is on step 3.
    if (key == Qt::Key_F2 && Finish_BTN->isVisibleTo(this)) {
        Finish_BTNClick();
        return true;
    }
    return false;
}

void TImports_FRM::keyPressEvent(QKeyEvent* event)
{
    if (FormKeyDown(event->key()))
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

void TImports_FRM::Maximize_BTNClick()
{
    // Maximize fills the screen's available area and widens the object list and its value column.
    if (const QScreen* s = screen())
        setGeometry(s->availableGeometry());
    ObjectList_PNL->setFixedWidth(kListWidthMaximized);
    Object_LV->setColumnWidth(kValueColumn, kValueColumnMaximized);
    Maximize_BTN->hide();
    Restore_BTN->show();
    CentreCopy();
}

void TImports_FRM::Restore_BTNClick()
{
    // Restore returns to the starting size, centred on the screen.
    resize(700, 560);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    ObjectList_PNL->setFixedWidth(kListWidthNormal);
    Object_LV->setColumnWidth(kValueColumn, kValueColumnNormal);
    Restore_BTN->hide();
    Maximize_BTN->show();
    CentreCopy();
}

bool TImports_FRM::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnlHeader_PNL) {
        // The cast is used only in the mouse cases below.
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                dragging_ = true;
                // The offset of the grab point from the frame's corner is kept, so the window
                // moves with the cursor without jumping.
                dragStart_ = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
            }
            // Header presses, moves and releases are consumed; all other header events go to the
            // base filter.
            return true;
        case QEvent::MouseMove:
            if (dragging_)
                move(mouse->globalPosition().toPoint() - dragStart_);
            return true;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            return true;
        default:
            break;
        }
    } else if (watched == FileAddress_EDT && event->type() == QEvent::KeyPress) {
        // Enter reads the typed path and stops there: the dialog's default button must not
        // take it for a click.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter reads the path again, as the browse button would.
            if (const QString path = FileAddress_EDT->Text().trimmed(); !path.isEmpty())
                LoadWorkbook(path);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (auto* element = qobject_cast<QWidget*>(watched);
            element && element->parentWidget() == Designer_PNL) {
            SetObjectClick(element);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- Presenters ---

bool QtImportDialogPresenter::ShowImportDialog(TImports_FRM& dialog)
{
    // Only an accepted result counts as success; Close and Escape give false.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vantu::import::dialog
