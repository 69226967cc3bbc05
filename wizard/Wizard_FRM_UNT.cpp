/*
 * Builds and drives a frameless two-step dialog for a new label sheet. Step one picks a paper size
 * and margins; step two picks the label box size, row and column counts, gaps and a border. Field
 * changes resize a scrollable preview, treating millimetres as whole pixels: a hatched sheet, a
 * white printable area inset by the margins, and a picture of the label grid redrawn into that
 * area. FormCreate builds every widget, FormShow fills the defaults on first show, and ShowStep
 * switches panels. Values reads the fields back, and InspectorWrites maps them to named inspector
 * fields.
 */
#include "wizard/Wizard_FRM_UNT.h"

#include "designer/Enum_Types_UNT.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace vantu::wizard {
namespace {

constexpr int kStepOffset = 200; // step markers sit this far either side of the bar's centre
// Side of each round step marker in pixels. The step line is drawn through its vertical middle.
constexpr int kMarkerSize = 28;
constexpr int kLabelOffset = 10; // paper labels sit this far above and below the area's middle

// Millimetres as whole pixels: truncated, never negative.
int WholePixels(double mm)
{
    // Clamping before the cast keeps huge values within int range. For example, 12.9 mm gives 12
    // and -3 gives 0.
    return std::max(0, static_cast<int>(std::trunc(std::clamp(mm, -1e9, 1e9))));
}

int Whole(double value)
{
    // Same as WholePixels but keeps negatives, so -2.7 gives -2. DrawLabelGrid reads gaps and
    // counts through this.
    return static_cast<int>(std::trunc(std::clamp(value, -1e9, 1e9)));
}

// All captions share a 110-pixel minimum width, so the value column lines up across the group
// panels. An object name is set only when one is passed.
TSmartLabel_VNT* Caption(const QString& text, QWidget* parent, const char* name = nullptr)
{
    auto* label = new TSmartLabel_VNT(text, parent);
    label->setMinimumWidth(110);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

// Neither default nor auto-default, so Enter in a field presses none of these buttons. Escape and
// F2 are handled in FormKeyDown instead.
QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setMinimumWidth(90);
    TSmartSettingManager_VNT::Default().Apply(button);
    return button;
}

} // namespace

// The paper goes out by name, not index; an index outside the paper list gives an empty name. The
// border becomes "1" or "0". Every other entry passes the field's text unchanged under the
// inspector field name it pairs with.
std::vector<TInspectorWrite> InspectorWrites(const TWizardValues& v)
{
    const auto& papers = designer::PaperSizes();
    const QString paper = v.PaperSizeIndex >= 0 && v.PaperSizeIndex < int(papers.size())
                              ? papers[std::size_t(v.PaperSizeIndex)].Name
                              : QString();
    return {
        {QStringLiteral("PaperSize_CMB"), paper},
        {QStringLiteral("PaperWidth_EDT"), v.PaperWidth},
        {QStringLiteral("PaperHeight_EDT"), v.PaperHeight},
        {QStringLiteral("LeftMargin_EDT"), v.LeftMargin},
        {QStringLiteral("TopMargin_EDT"), v.TopMargin},
        {QStringLiteral("RightMargin_EDT"), v.RightMargin},
        {QStringLiteral("BottomMargin_EDT"), v.BottomMargin},
        {QStringLiteral("Col_EDT"), v.Col},
        {QStringLiteral("Row_EDT"), v.Row},
        {QStringLiteral("Top_EDT"), v.TopBottom},
        {QStringLiteral("Left_EDT"), v.LeftRight},
        {QStringLiteral("BoxWidth_EDT"), v.BoxWidth},
        {QStringLiteral("BoxHeight_EDT"), v.BoxHeight},
        {QStringLiteral("Border_CHK"), v.Border ? QStringLiteral("1") : QStringLiteral("0")},
    };
}

TWizard_FRM::TWizard_FRM(QWidget* parent) : QDialog(parent)
{
    FormCreate();
}

// Builds the window from top to bottom: header, step bar, a body with both step panels stacked
// beside the preview, then the button bar. ShowStep later hides one of the step panels. FormResize
// runs once here because the step bar's children are placed by hand, not by a layout; later bar
// resizes reach it through eventFilter.
void TWizard_FRM::FormCreate()
{
    setObjectName(QStringLiteral("Wizard_FRM"));
    // Frameless, so the header panel must supply the title, the close button and window dragging.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("برچسب جدید"));
    TSmartSettingManager_VNT::Default().Apply(this);
    setFixedSize(800, 600);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(1, 1, 1, 1);
    root->setSpacing(0);
    root->addWidget(BuildHeader());
    root->addWidget(BuildStepBar());

    auto* body = new QHBoxLayout;
    body->setContentsMargins(12, 12, 12, 6);
    body->setSpacing(12);
    auto* steps = new QVBoxLayout;
    steps->setSpacing(0);
    steps->addWidget(BuildStep1());
    steps->addWidget(BuildStep2());
    steps->addStretch(1);
    body->addLayout(steps);
    body->addWidget(BuildPreview(), 1);
    root->addLayout(body, 1);
    root->addWidget(BuildButtons());

    FormResize();
}

QWidget* TWizard_FRM::BuildHeader()
{
    pnlHeader_PNL = new TSmartPanel_VNT(this);
    pnlHeader_PNL->setObjectName(QStringLiteral("pnlHeader_PNL"));
    pnlHeader_PNL->SetColor(QColor(52, 73, 94));
    pnlHeader_PNL->setFixedHeight(36);
    // The filter sends presses, moves and releases on the header to eventFilter, which drags the
    // window.
    pnlHeader_PNL->installEventFilter(this);

    auto* row = new QHBoxLayout(pnlHeader_PNL);
    row->setContentsMargins(12, 0, 4, 0);
    Title_LBL = new TSmartLabel_VNT(windowTitle(), pnlHeader_PNL);
    Title_LBL->setObjectName(QStringLiteral("Title_LBL"));
    Title_LBL->SetFontColor(Qt::white);
    // The title ignores the mouse, so a press on it reaches the header panel and still starts a
    // drag.
    Title_LBL->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = Title_LBL->font();
    bold.setBold(true);
    Title_LBL->setFont(bold);

    Win_Close_BTN = new QToolButton(pnlHeader_PNL);
    Win_Close_BTN->setObjectName(QStringLiteral("Win_Close_BTN"));
    Win_Close_BTN->setText(QStringLiteral("×"));
    Win_Close_BTN->setAutoRaise(true);
    Win_Close_BTN->setFixedSize(30, 28);
    Win_Close_BTN->setToolTip(QStringLiteral("بستن"));
    QPalette closePalette = Win_Close_BTN->palette();
    closePalette.setColor(QPalette::ButtonText, Qt::white);
    Win_Close_BTN->setPalette(closePalette);
    QFont big = Win_Close_BTN->font();
    big.setPointSize(14);
    Win_Close_BTN->setFont(big);
    connect(Win_Close_BTN, &QToolButton::clicked, this, &TWizard_FRM::Win_Close_BTNClick);

    row->addWidget(Title_LBL, 1);
    row->addWidget(Win_Close_BTN);
    return pnlHeader_PNL;
}

QWidget* TWizard_FRM::BuildStepBar()
{
    // The markers, line and captions in the step bar have no layout. The filter calls FormResize
    // whenever the bar changes size.
    StepBar_PNL = new TSmartPanel_VNT(this);
    StepBar_PNL->setObjectName(QStringLiteral("StepBar_PNL"));
    StepBar_PNL->SetColor(QColor(250, 250, 250));
    StepBar_PNL->setFixedHeight(74);
    StepBar_PNL->installEventFilter(this);

    StepLine_SHP = new QWidget(StepBar_PNL);
    StepLine_SHP->setObjectName(QStringLiteral("StepLine_SHP"));
    StepLine_SHP->setAutoFillBackground(true);
    QPalette linePalette = StepLine_SHP->palette();
    linePalette.setColor(QPalette::Window, StepColor());
    StepLine_SHP->setPalette(linePalette);

    Step1_SHP = new TStepMarker(QStringLiteral("۱"), StepBar_PNL);
    Step1_SHP->setObjectName(QStringLiteral("Step1_SHP"));
    Step2_SHP = new TStepMarker(QStringLiteral("۲"), StepBar_PNL);
    Step2_SHP->setObjectName(QStringLiteral("Step2_SHP"));
    Step1_LBL = new TSmartLabel_VNT(QStringLiteral("مشخصات کاغذ"), StepBar_PNL);
    Step1_LBL->setObjectName(QStringLiteral("Step1_LBL"));
    Step2_LBL = new TSmartLabel_VNT(QStringLiteral("مشخصات برچسب و چینش"), StepBar_PNL);
    Step2_LBL->setObjectName(QStringLiteral("Step2_LBL"));
    for (TSmartLabel_VNT* label : {Step1_LBL, Step2_LBL}) {
        label->setAlignment(Qt::AlignCenter);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    return StepBar_PNL;
}

void TWizard_FRM::FormResize()
{
    // Markers sit 200 pixels either side of the bar's centre, with the line joining them through
    // their middles. For a bar 798 wide: centre 399, line from x 199 for 400 pixels at y 21, step
    // one at x 599, step two at x 199.
    const int centre = StepBar_PNL->width() / 2;
    const int markerTop = 8;
    StepLine_SHP->setGeometry(centre - kStepOffset, markerTop + kMarkerSize / 2 - 1,
                              2 * kStepOffset, 2);
    const auto place = [&](TStepMarker* marker, TSmartLabel_VNT* caption, int x) {
        marker->setGeometry(x - kMarkerSize / 2, markerTop, kMarkerSize, kMarkerSize);
        // Each caption is 220 wide, centred on its marker's x, starting 4 pixels below the marker.
        caption->setGeometry(x - 110, markerTop + kMarkerSize + 4, 220,
                             caption->sizeHint().height());
    };
    // Step one goes right of centre and step two left, so the steps read right to left.
    place(Step1_SHP, Step1_LBL, centre + kStepOffset);
    place(Step2_SHP, Step2_LBL, centre - kStepOffset);
    // Lowering puts the line behind the markers, so it looks as if it runs from edge to edge
    // between them.
    StepLine_SHP->lower();
}

// Created with the dialog as parent; adding the field to a group's grid reparents it into that
// group panel.
TSmartEdit_VNT* TWizard_FRM::NumberField(const char* name, double min, double max)
{
    auto* edit = new TSmartEdit_VNT(this);
    edit->setObjectName(QLatin1String(name));
    edit->SetRange(min, max);
    return edit;
}

QWidget* TWizard_FRM::BuildStep1()
{
    Step1_PNL = new TSmartPanel_VNT(this);
    Step1_PNL->setObjectName(QStringLiteral("Step1_PNL"));
    // Both step panels have the same fixed width, so switching steps leaves the preview's width
    // unchanged.
    Step1_PNL->setFixedWidth(300);
    auto* column = new QVBoxLayout(Step1_PNL);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* size = GroupPanel(QStringLiteral(" ابعاد کاغذ "), Step1_PNL);
    size->setObjectName(QStringLiteral("PaperSize_GRP"));
    auto* sizeGrid = FieldGrid(size);
    PaperSize_CMB = new TSmartComboBox_VNT(size);
    PaperSize_CMB->setObjectName(QStringLiteral("PaperSize_CMB"));
    PaperHeight_EDT = NumberField("PaperHeight_EDT", 1, 999999);
    PaperWidth_EDT = NumberField("PaperWidth_EDT", 1, 999999);
    PaperHeight_EDT->SetSpinButtonsVisible(true);
    PaperWidth_EDT->SetSpinButtonsVisible(true);
    pageHeight_LBL = Caption(QStringLiteral("ارتفاع :"), size, "pageHeight_LBL");
    sizeGrid->addWidget(Caption(QStringLiteral("اندازه کاغذ :"), size), 0, 0);
    sizeGrid->addWidget(PaperSize_CMB, 0, 1);
    sizeGrid->addWidget(pageHeight_LBL, 1, 0);
    sizeGrid->addWidget(PaperHeight_EDT, 1, 1);
    sizeGrid->addWidget(Caption(QStringLiteral("عرض :"), size), 2, 0);
    sizeGrid->addWidget(PaperWidth_EDT, 2, 1);

    auto* margins = GroupPanel(QStringLiteral(" حاشیه کاغذ "), Step1_PNL);
    margins->setObjectName(QStringLiteral("PaperMargin_GRP"));
    auto* marginGrid = FieldGrid(margins);
    Paper_Top_Margin_EDT = NumberField("Paper_Top_Margin_EDT", 0, 999);
    Paper_Buttom_Margin_EDT = NumberField("Paper_Buttom_Margin_EDT", 0, 999);
    Paper_Right_Margin_EDT = NumberField("Paper_Right_Margin_EDT", 0, 999);
    Paper_Left_Margin_EDT = NumberField("Paper_Left_Margin_EDT", 0, 999);
    // Margins go top, bottom, right, left down the grid. All four share Paper_Margin_EDTChange.
    const std::pair<QString, TSmartEdit_VNT*> marginRows[] = {
        {QStringLiteral("بالا :"), Paper_Top_Margin_EDT},
        {QStringLiteral("پایین :"), Paper_Buttom_Margin_EDT},
        {QStringLiteral("راست :"), Paper_Right_Margin_EDT},
        {QStringLiteral("چپ :"), Paper_Left_Margin_EDT},
    };
    int row = 0;
    for (const auto& [caption, edit] : marginRows) {
        edit->SetSpinButtonsVisible(true);
        marginGrid->addWidget(Caption(caption, margins), row, 0);
        marginGrid->addWidget(edit, row++, 1);
        connect(edit, &TSmartEdit_VNT::Change, this, &TWizard_FRM::Paper_Margin_EDTChange);
    }

    column->addWidget(size);
    column->addWidget(margins);

    // The paper-size handler also touches step-two widgets (Row_EDT, Row_LBL), so it must not run
    // before BuildStep2. Only connecting happens here; the handler first runs from FormShow.
    connect(PaperSize_CMB, &TSmartComboBox_VNT::Change, this, &TWizard_FRM::PaperSize_CMBChange);
    connect(PaperWidth_EDT, &TSmartEdit_VNT::Change, this, &TWizard_FRM::PaperWidth_EDTChange);
    connect(PaperHeight_EDT, &TSmartEdit_VNT::Change, this, &TWizard_FRM::PaperHeight_EDTChange);
    return Step1_PNL;
}

QWidget* TWizard_FRM::BuildStep2()
{
    Step2_PNL = new TSmartPanel_VNT(this);
    Step2_PNL->setObjectName(QStringLiteral("Step2_PNL"));
    Step2_PNL->setFixedWidth(300);
    auto* column = new QVBoxLayout(Step2_PNL);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* box = GroupPanel(QStringLiteral("ابعاد برچسب"), Step2_PNL);
    box->setObjectName(QStringLiteral("BoxSize_GRP"));
    auto* boxGrid = FieldGrid(box);
    // Box sizes start with a maximum of 999999. ShowStep narrows it to the paper's size each time
    // step two opens.
    BoxHeight_EDT = NumberField("BoxHeight_EDT", 1, 999999);
    BoxWidth_EDT = NumberField("BoxWidth_EDT", 1, 999999);
    boxGrid->addWidget(Caption(QStringLiteral("طول : "), box), 0, 0);
    boxGrid->addWidget(BoxHeight_EDT, 0, 1);
    boxGrid->addWidget(Caption(QStringLiteral("عرض :"), box), 1, 0);
    boxGrid->addWidget(BoxWidth_EDT, 1, 1);

    auto* count = GroupPanel(QStringLiteral("تعداد سطر و ستون"), Step2_PNL);
    count->setObjectName(QStringLiteral("GridCount_GRP"));
    auto* countGrid = FieldGrid(count);
    Row_EDT = NumberField("Row_EDT", 1, 999999);
    Col_EDT = NumberField("Col_EDT", 1, 999999);
    Row_LBL = Caption(QStringLiteral("سطر :"), count, "Row_LBL");
    countGrid->addWidget(Row_LBL, 0, 0);
    countGrid->addWidget(Row_EDT, 0, 1);
    countGrid->addWidget(Caption(QStringLiteral("ستون :"), count), 1, 0);
    countGrid->addWidget(Col_EDT, 1, 1);

    auto* gaps = GroupPanel(QStringLiteral("فاصله برچسب ها از طرفین"), Step2_PNL);
    gaps->setObjectName(QStringLiteral("Gaps_GRP"));
    auto* gapGrid = FieldGrid(gaps);
    // Gaps may be zero, unlike box sizes and counts, whose minimum is 1.
    TopBottom_EDT = NumberField("TopBottom_EDT", 0, 999999);
    LeftRight_EDT = NumberField("LeftRight_EDT", 0, 999999);
    gapGrid->addWidget(Caption(QStringLiteral("از بالا و پایین :"), gaps), 0, 0);
    gapGrid->addWidget(TopBottom_EDT, 0, 1);
    gapGrid->addWidget(Caption(QStringLiteral("از چپ و راست :"), gaps), 1, 0);
    gapGrid->addWidget(LeftRight_EDT, 1, 1);

    auto* other = GroupPanel(QStringLiteral("سایر "), Step2_PNL);
    other->setObjectName(QStringLiteral("Other_GRP"));
    auto* otherGrid = FieldGrid(other);
    // Border_CHK decides whether DrawLabelGrid outlines boxes in black or in their fill colour.
    Border_CHK = new TSmartCheckBox_VNT(QString(), other);
    Border_CHK->setObjectName(QStringLiteral("Border_CHK"));
    otherGrid->addWidget(Caption(QStringLiteral("چاپ حاشیه :"), other), 0, 0);
    otherGrid->addWidget(Border_CHK, 0, 1);

    column->addWidget(box);
    column->addWidget(count);
    column->addWidget(gaps);
    column->addWidget(other);

    connect(BoxWidth_EDT, &TSmartEdit_VNT::Change, this, &TWizard_FRM::BoxWidth_EDTChange);
    connect(BoxHeight_EDT, &TSmartEdit_VNT::Change, this, &TWizard_FRM::BoxHeight_EDTChange);
    connect(Col_EDT, &TSmartEdit_VNT::Change, this, &TWizard_FRM::Col_EDTChange);
    connect(Row_EDT, &TSmartEdit_VNT::Change, this, &TWizard_FRM::Row_EDTChange);
    connect(TopBottom_EDT, &TSmartEdit_VNT::Change, this, &TWizard_FRM::TopBottom_EDTChange);
    connect(LeftRight_EDT, &TSmartEdit_VNT::Change, this, &TWizard_FRM::LeftRight_EDTChange);
    connect(Border_CHK, &TSmartCheckBox_VNT::Click, this, &TWizard_FRM::Border_CHKClick);
    return Step2_PNL;
}

QWidget* TWizard_FRM::BuildPreview()
{
    // The canvas is not resized by the scroll area. MianContainer_SCBResize sizes it, so it can
    // outgrow the viewport and scroll.
    MianContainer_SCB = new QScrollArea(this);
    MianContainer_SCB->setObjectName(QStringLiteral("MianContainer_SCB"));
    // The sheet is a picture, not text: it is not mirrored.
    MianContainer_SCB->setLayoutDirection(Qt::LeftToRight);
    MianContainer_SCB->setWidgetResizable(false);
    MianContainer_SCB->setFrameShape(QFrame::StyledPanel);
    QPalette back = MianContainer_SCB->palette();
    back.setColor(QPalette::Window, QColor(236, 238, 241));
    MianContainer_SCB->setPalette(back);
    MianContainer_SCB->viewport()->setAutoFillBackground(true);
    MianContainer_SCB->viewport()->setPalette(back);
    // Viewport resizes come back through eventFilter to recentre the sheet.
    MianContainer_SCB->viewport()->installEventFilter(this);

    previewCanvas_ = new QWidget;
    previewCanvas_->setObjectName(QStringLiteral("PreviewCanvas"));
    previewCanvas_->setLayoutDirection(Qt::RightToLeft);
    MianContainer_SCB->setWidget(previewCanvas_);

    // The hatched widget stands for the whole sheet. Paper_PNL inside it is the printable area,
    // inset by the margins and painted white over the hatch.
    MianContainer_PNL = new THatchedPaper(previewCanvas_);
    MianContainer_PNL->setObjectName(QStringLiteral("MianContainer_PNL"));

    Paper_PNL = new QWidget(MianContainer_PNL);
    Paper_PNL->setObjectName(QStringLiteral("Paper_PNL"));
    Paper_PNL->setAutoFillBackground(true);
    QPalette white = Paper_PNL->palette();
    white.setColor(QPalette::Window, Qt::white);
    Paper_PNL->setPalette(white);

    // Stacking from the bottom: grid picture, outline, paper labels.
    Paper_IMG = new TPictureBox(Paper_PNL);
    Paper_IMG->setObjectName(QStringLiteral("Paper_IMG"));
    Paper_SHP = new TOutlineShape(Paper_PNL);
    Paper_SHP->setObjectName(QStringLiteral("Paper_SHP"));
    PaperSize_LBL = new TSmartLabel_VNT(QString(), Paper_PNL);
    PaperSize_LBL->setObjectName(QStringLiteral("PaperSize_LBL"));
    QFont big = PaperSize_LBL->font();
    big.setPointSize(big.pointSize() + 5);
    big.setBold(true);
    PaperSize_LBL->setFont(big);
    PaperDimention_LBL = new TSmartLabel_VNT(QString(), Paper_PNL);
    PaperDimention_LBL->setObjectName(QStringLiteral("PaperDimention_LBL"));
    for (TSmartLabel_VNT* label : {PaperSize_LBL, PaperDimention_LBL}) {
        label->setAlignment(Qt::AlignCenter);
        label->SetFontColor(QColor(90, 90, 90));
    }
    return MianContainer_SCB;
}

QWidget* TWizard_FRM::BuildButtons()
{
    auto* bar = new TSmartPanel_VNT(this);
    bar->setObjectName(QStringLiteral("Buttons_PNL"));
    bar->setFixedHeight(52);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 10);
    row->setSpacing(8);
    // All four buttons are created here. ShowStep decides which of them show and which are
    // enabled.
    Prior_BTN = Button(QStringLiteral("قبلی"), "Prior_BTN", bar);
    Next_BTN = Button(QStringLiteral("بعدی"), "Next_BTN", bar);
    Finish_BTN = Button(QStringLiteral("پایان"), "Finish_BTN", bar);
    Close_BTN = Button(QStringLiteral("بستن"), "Close_BTN", bar);
    // Right to left: the last ones added stand at the far left.
    row->addStretch(1);
    row->addWidget(Prior_BTN);
    row->addWidget(Next_BTN);
    row->addSpacing(16);
    row->addWidget(Finish_BTN);
    row->addWidget(Close_BTN);
    connect(Prior_BTN, &QPushButton::clicked, this, &TWizard_FRM::Prior_BTNClick);
    connect(Next_BTN, &QPushButton::clicked, this, &TWizard_FRM::Next_BTNClick);
    connect(Finish_BTN, &QPushButton::clicked, this, &TWizard_FRM::Finish_BTNClick);
    connect(Close_BTN, &QPushButton::clicked, this, &TWizard_FRM::Close_BTNClick);
    return bar;
}

// Defaults are filled on the first show only, so the values entered survive the dialog being
// hidden and shown again.
void TWizard_FRM::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TWizard_FRM::FormShow()
{
    const auto& papers = designer::PaperSizes();
    {
        // Signals are blocked while filling, so clear, each addItem and the index change do not
        // run the handler on a half-built list. The handler is then called once by hand for the
        // first paper.
        const QSignalBlocker quiet(PaperSize_CMB);
        PaperSize_CMB->clear();
        for (const designer::TPaper& paper : papers)
            PaperSize_CMB->addItem(paper.Name);
        PaperSize_CMB->SetItemIndex(0);
    }
    PaperSize_CMBChange();

    // Defaults in millimetres: 5 on each margin, boxes 45 wide by 25 high, 4 columns by 4 rows,
    // gaps of 5 vertically and 4 horizontally.
    for (TSmartEdit_VNT* margin : {Paper_Top_Margin_EDT, Paper_Buttom_Margin_EDT,
                                   Paper_Right_Margin_EDT, Paper_Left_Margin_EDT})
        margin->SetValue(5);

    for (TSmartEdit_VNT* edit :
         {BoxHeight_EDT, BoxWidth_EDT, Col_EDT, Row_EDT, TopBottom_EDT, LeftRight_EDT})
        edit->SetSpinButtonsVisible(true);
    BoxHeight_EDT->SetValue(25);
    BoxWidth_EDT->SetValue(45);
    Col_EDT->SetValue(4);
    Row_EDT->SetValue(4);
    TopBottom_EDT->SetValue(5);
    LeftRight_EDT->SetValue(4);

    // Lays out the area and redraws the grid once every default is set, then opens on step one.
    Paper_PNLResize();
    ShowStep(1);
}

bool TWizard_FRM::IsRollSelected() const
{
    // The roll is the combo's last entry; an empty combo never counts as a roll.
    return PaperSize_CMB->count() > 0 && PaperSize_CMB->ItemIndex() == PaperSize_CMB->count() - 1;
}

// The last entry is treated as a roll and the one before it as a free size. The free size enables
// both dimensions, the roll enables only the width, and the others enable neither. With 6 papers,
// index 4 enables both, and index 5 enables the width and hides the height and row fields. An
// index outside the list changes nothing.
void TWizard_FRM::PaperSize_CMBChange()
{
    const auto& papers = designer::PaperSizes();
    const int i = PaperSize_CMB->ItemIndex();
    const int n = PaperSize_CMB->count();
    if (i < 0 || i >= int(papers.size()))
        return;
    const designer::TPaper& paper = papers[std::size_t(i)];
    const bool roll = i == n - 1;

    PaperHeight_EDT->SetValue(paper.Height);
    PaperWidth_EDT->SetValue(paper.Width);
    PaperHeight_EDT->setEnabled(i == n - 2);
    PaperWidth_EDT->setEnabled(i >= n - 2);
    PaperHeight_EDT->setVisible(!roll);
    Row_EDT->setVisible(!roll);
    if (roll) {
        pageHeight_LBL->SetCaption(QStringLiteral("ارتفاع :     ـــــ "));
        // A roll prints a single row, so the hidden row field is forced to 1 and a dash stands in
        // its caption.
        Row_EDT->SetText(QStringLiteral("1"));
        Row_LBL->SetCaption(QStringLiteral("سطر :     ـــــ "));
    } else {
        pageHeight_LBL->SetCaption(QStringLiteral("ارتفاع :"));
        Row_LBL->SetCaption(QStringLiteral("سطر :"));
    }
    ShowPaperDimensions();
    PaperSize_LBL->SetCaption(paper.Name);
    Paper_PNLResize();
}

void TWizard_FRM::ShowPaperDimensions()
{
    // A roll has no height of its own: only its width is shown.
    if (IsRollSelected())
        PaperDimention_LBL->SetCaption(QStringLiteral("%1").arg(PaperWidth_EDT->Text()));
    else
        PaperDimention_LBL->SetCaption(
            QStringLiteral("%1*%2").arg(PaperHeight_EDT->Text(), PaperWidth_EDT->Text()));
}

// The width in millimetres becomes the sheet's pixel width, and the height is kept. The printable
// area and the centring both read this new sheet size, so they must come after the resize.
void TWizard_FRM::PaperWidth_EDTChange()
{
    MianContainer_PNL->resize(WholePixels(PaperWidth_EDT->Value()), MianContainer_PNL->height());
    ShowPaperDimensions();
    LayoutPrintableArea();
    MianContainer_SCBResize();
}

void TWizard_FRM::PaperHeight_EDTChange()
{
    MianContainer_PNL->resize(MianContainer_PNL->width(), WholePixels(PaperHeight_EDT->Value()));
    ShowPaperDimensions();
    LayoutPrintableArea();
    MianContainer_SCBResize();
}

// Margins change only the printable area, not the sheet, so the sheet needs no recentring.
void TWizard_FRM::Paper_Margin_EDTChange()
{
    LayoutPrintableArea();
}

// A 210 by 297 sheet with margins of 5 gives an area at (5, 5), 200 by 287. Margins larger than
// the sheet leave a zero-sized area rather than a negative one.
void TWizard_FRM::LayoutPrintableArea()
{
    const int top = WholePixels(Paper_Top_Margin_EDT->Value());
    const int bottom = WholePixels(Paper_Buttom_Margin_EDT->Value());
    const int right = WholePixels(Paper_Right_Margin_EDT->Value());
    const int left = WholePixels(Paper_Left_Margin_EDT->Value());
    const QSize paper = MianContainer_PNL->size();
    Paper_PNL->setGeometry(left, top, std::max(0, paper.width() - left - right),
                           std::max(0, paper.height() - top - bottom));
    Paper_PNLResize();
}

// The outline and grid picture cover the whole area. The two paper labels are centred across it at
// their size hints, one 10 pixels above the middle and one 10 below.
void TWizard_FRM::Paper_PNLResize()
{
    const QRect area = Paper_PNL->rect();
    Paper_SHP->setGeometry(area);
    Paper_IMG->setGeometry(area);
    const int middle = area.height() / 2;
    const auto centre = [&](TSmartLabel_VNT* label, int y) {
        const QSize size = label->sizeHint();
        label->setGeometry((area.width() - size.width()) / 2, y - size.height() / 2, size.width(),
                           size.height());
    };
    centre(PaperSize_LBL, middle - kLabelOffset);
    centre(PaperDimention_LBL, middle + kLabelOffset);
    // The grid picture always covers the printable area as it now stands.
    DrawLabelGrid();
}

// A sheet that fits is centred in the viewport. A larger one sits at 1, and the canvas grows to
// the sheet plus 2 so every edge can be scrolled into view. With a viewport 400 wide, a 210 sheet
// gets x 95; a 500 sheet gets a canvas 502 wide and x 1.
void TWizard_FRM::MianContainer_SCBResize()
{
    const QSize box = MianContainer_SCB->viewport()->size();
    const QSize paper = MianContainer_PNL->size();
    const auto place = [](int boxSize, int paperSize) {
        return paperSize > boxSize ? 1 : (boxSize - paperSize) / 2;
    };
    previewCanvas_->resize(std::max(box.width(), paper.width() + 2),
                           std::max(box.height(), paper.height() + 2));
    MianContainer_PNL->move(place(box.width(), paper.width()), place(box.height(), paper.height()));
}

void TWizard_FRM::DrawLabelGrid()
{
    const QSize area = Paper_PNL->size();
    // An empty printable area clears the picture instead of allocating a zero-sized image.
    if (area.isEmpty()) {
        Paper_IMG->SetPicture(QImage());
        return;
    }
    QImage picture(area, QImage::Format_RGB32);
    picture.fill(Qt::white);

    // Values are truncated to whole pixels. Gaps may come out negative here, which makes boxes
    // overlap.
    const int w = Whole(BoxWidth_EDT->Value());
    const int h = Whole(BoxHeight_EDT->Value());
    const int gx = Whole(LeftRight_EDT->Value());
    const int gy = Whole(TopBottom_EDT->Value());
    const int cols = Whole(Col_EDT->Value());
    const int rows = Whole(Row_EDT->Value());
    // If either box dimension is under one pixel, nothing is drawn and the picture stays blank
    // white.
    if (w >= 1 && h >= 1) {
        QPainter painter(&picture);
        // With the border off, the outline takes the fill colour, so each box shows as a solid
        // block.
        const QColor pen = Border_CHK->Checked() ? QColor(Qt::black) : BoxColor();
        // Boxes past the picture's edge would not show: the loops stop there.
        const qint64 stepX = qint64(w) + gx;
        const qint64 stepY = qint64(h) + gy;
        for (qint64 e = 0; e < cols; ++e) {
            const qint64 x = e * stepX;
            // A zero or negative step would stack every later box on the first one, so only the
            // first column is drawn then.
            if (x >= area.width() || (e > 0 && stepX <= 0))
                break;
            for (qint64 g = 0; g < rows; ++g) {
                const qint64 y = g * stepY;
                if (y >= area.height() || (g > 0 && stepY <= 0))
                    break;
                // Outline one pixel wide on the box's own edge, the fill inside it.
                painter.fillRect(QRect(int(x), int(y), w, h), pen);
                // Boxes two pixels or less across have no inside left, so they stay solid in the
                // outline colour.
                if (w > 2 && h > 2)
                    painter.fillRect(QRect(int(x) + 1, int(y) + 1, w - 2, h - 2), BoxColor());
            }
        }
    }
    Paper_IMG->SetPicture(std::move(picture));
}

// Resets both steps to pending and hides every step-dependent control, then marks step one as
// reached. For step two it also marks step two and swaps Close for Finish. Paper labels show only
// on step one and the grid picture only on step two. Any n other than 1 or 2 is ignored.
void TWizard_FRM::ShowStep(int n)
{
    if (n < 1 || n > 2)
        return;
    Step1_PNL->hide();
    Step2_PNL->hide();
    for (TStepMarker* marker : {Step1_SHP, Step2_SHP})
        marker->SetBrush(Qt::white);
    for (TSmartLabel_VNT* caption : {Step1_LBL, Step2_LBL})
        caption->SetFontColor(PendingStepColor());
    Finish_BTN->hide();
    Next_BTN->setEnabled(false);
    Prior_BTN->setEnabled(false);
    Close_BTN->show();
    PaperSize_LBL->setVisible(n == 1);
    PaperDimention_LBL->setVisible(n == 1);
    Paper_IMG->setVisible(n == 2);

    FStep = n;
    Step1_SHP->SetBrush(StepColor());
    Step1_LBL->SetFontColor(StepColor());
    if (n == 1) {
        Step1_PNL->show();
        Next_BTN->setEnabled(true);
    } else {
        Step2_PNL->show();
        // Entering step two caps the box size at the paper's size, truncated to whole millimetres.
        BoxWidth_EDT->SetMaxValue(Whole(PaperWidth_EDT->Value()));
        BoxHeight_EDT->SetMaxValue(Whole(PaperHeight_EDT->Value()));
        Step2_SHP->SetBrush(StepColor());
        Step2_LBL->SetFontColor(StepColor());
        Prior_BTN->setEnabled(true);
        Finish_BTN->show();
        Close_BTN->hide();
    }
}

// Fields go out as their text, not parsed numbers. Only the paper index and the border flag are
// typed values.
TWizardValues TWizard_FRM::Values() const
{
    TWizardValues v;
    v.PaperSizeIndex = PaperSize_CMB->ItemIndex();
    v.PaperWidth = PaperWidth_EDT->Text();
    v.PaperHeight = PaperHeight_EDT->Text();
    v.LeftMargin = Paper_Left_Margin_EDT->Text();
    v.TopMargin = Paper_Top_Margin_EDT->Text();
    v.RightMargin = Paper_Right_Margin_EDT->Text();
    v.BottomMargin = Paper_Buttom_Margin_EDT->Text();
    v.Col = Col_EDT->Text();
    v.Row = Row_EDT->Text();
    v.TopBottom = TopBottom_EDT->Text();
    v.LeftRight = LeftRight_EDT->Text();
    v.BoxWidth = BoxWidth_EDT->Text();
    v.BoxHeight = BoxHeight_EDT->Text();
    v.Border = Border_CHK->Checked();
    return v;
}

// Keys that FormKeyDown leaves ignored fall through to QDialog's own handling.
void TWizard_FRM::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event);
    if (!event->isAccepted())
        QDialog::keyPressEvent(event);
}

void TWizard_FRM::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape clicks Close_BTN rather than going to QDialog's reject, so the close button's
        // handler runs.
        Close_BTN->click();
        event->accept();
    } else if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        // F2 finishes only while Finish is shown, which is on step two. The key is swallowed
        // either way.
        if (!Finish_BTN->isHidden())
            Finish_BTN->click();
        event->accept();
    } else {
        event->ignore();
    }
}

void TWizard_FRM::pnlHeader_PNLMouseDown(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The window system moves the window where it can; elsewhere the header follows the mouse.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    dragging_ = true;
    // Stores the cursor's offset from the window's top-left corner, so later moves keep the
    // grabbed point under the cursor.
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

bool TWizard_FRM::eventFilter(QObject* watched, QEvent* event)
{
    // On the header, every press is consumed. Moves drag only after a fallback press set dragging_
    // and while the left button is held, and a release ends the drag.
    if (watched == pnlHeader_PNL) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pnlHeader_PNLMouseDown(mouse);
            return true;
        case QEvent::MouseMove:
            if (dragging_ && (mouse->buttons() & Qt::LeftButton)) {
                move(mouse->globalPosition().toPoint() - dragOffset_);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::Resize) {
        if (watched == StepBar_PNL)
            FormResize();
        else if (watched == MianContainer_SCB->viewport())
            MianContainer_SCBResize();
    }
    // Events not consumed above continue to QDialog's own filter.
    return QDialog::eventFilter(watched, event);
}

} // namespace vantu::wizard
