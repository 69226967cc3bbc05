/*
 * Drives TWizard_FRM, the two-step dialog for the paper and the grid of boxes, through its
 * widgets, and checks what each change does to the sheet preview, the printable area, the grid
 * picture and the values handed out on Finish. The WizardTest fixture shows one new wizard per
 * test and provides Pick to choose a paper entry, Key to send a key press and GridPixel to read
 * the grid picture. The pixel checks assume one pixel per millimetre, so A4 at 210 by 297 with
 * margins of 5 gives a printable area of 200 by 287. Later tests cover InspectorWrites, the modal
 * Qt presenter answered from a timer, and the scripted presenter that answers from a queue.
 */
#include "support/doubles/ScriptedWizard.h"
#include "wizard/Wizard_FRM_UNT.h"

#include "designer/Enum_Types_UNT.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace vantu::wizard;
using vantu::designer::kCustomPaperIndex;
using vantu::designer::kRollPaperIndex;
using vantu::designer::PaperSizes;

namespace {

// Fill colour of a box in the grid picture; the expected image uses it for every box pixel that is
// not outline.
const QRgb kBox = qRgb(255, 149, 149);
// Colour of box outlines when the border is on, and of the dashed outline of the printable area.
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// A wizard as it stands after opening.
class WizardTest : public ::testing::Test {
protected:
    // Showing the wizard lets layouts run, so geometry, visibility and focus checks see real
    // sizes.
    void SetUp() override { wizard.show(); }

    // The tests rely on this reaching the wizard as a paper choice, so the size fields, captions
    // and sheet follow it.
    void Pick(int paper) { wizard.PaperSize_CMB->SetItemIndex(paper); }

    void Key(QWidget* target, int key)
    {
        // Only the press is sent, with no release. sendEvent delivers it at once, so its effect
        // can be checked on the next line.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    // Where the printable area's pixel (x, y) shows the grid picture.
    QRgb GridPixel(int x, int y) const { return wizard.Paper_IMG->Picture().pixel(x, y); }

    // Built fresh for every test and shown in SetUp.
    TWizard_FRM wizard;
};

TEST_F(WizardTest, EveryComponentIsFoundByItsName)
{
    const char* names[] = {"PaperSize_CMB",
                           "PaperHeight_EDT",
                           "PaperWidth_EDT",
                           "Paper_Top_Margin_EDT",
                           "Paper_Buttom_Margin_EDT",
                           "Paper_Right_Margin_EDT",
                           "Paper_Left_Margin_EDT",
                           "pageHeight_LBL",
                           "Border_CHK",
                           "BoxHeight_EDT",
                           "BoxWidth_EDT",
                           "Row_LBL",
                           "Row_EDT",
                           "Col_EDT",
                           "TopBottom_EDT",
                           "LeftRight_EDT",
                           "MianContainer_SCB",
                           "MianContainer_PNL",
                           "Paper_PNL",
                           "Paper_SHP",
                           "PaperSize_LBL",
                           "PaperDimention_LBL",
                           "Paper_IMG",
                           "Next_BTN",
                           "Prior_BTN",
                           "Finish_BTN",
                           "Close_BTN",
                           "Win_Close_BTN",
                           "pnlHeader_PNL"};
    // findChild searches every descendant by objectName, so each widget must carry exactly these
    // names, spellings included.
    for (const char* name : names)
        EXPECT_NE(wizard.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(wizard.layoutDirection(), Qt::RightToLeft);
}

TEST_F(WizardTest, OpensOnA4WithMarginsFiveInStepOne)
{
    // One combo entry per paper size in the table, with A4 first.
    EXPECT_EQ(wizard.PaperSize_CMB->count(), int(PaperSizes().size()));
    EXPECT_EQ(wizard.PaperSize_CMB->ItemIndex(), 0);
    EXPECT_EQ(wizard.PaperSize_CMB->Text(), QStringLiteral("A4"));
    EXPECT_EQ(wizard.PaperHeight_EDT->Text(), QStringLiteral("297"));
    EXPECT_EQ(wizard.PaperWidth_EDT->Text(), QStringLiteral("210"));
    EXPECT_EQ(wizard.PaperSize_LBL->text(), QStringLiteral("A4"));
    EXPECT_EQ(wizard.PaperDimention_LBL->text(), QStringLiteral("297*210"));
    for (TSmartEdit_VNT* margin : {wizard.Paper_Top_Margin_EDT, wizard.Paper_Buttom_Margin_EDT,
                                   wizard.Paper_Right_Margin_EDT, wizard.Paper_Left_Margin_EDT})
        EXPECT_EQ(margin->Text(), QStringLiteral("5")) << margin->objectName().toStdString();

    // The sheet at one pixel per millimetre, the printable area inset by the margins.
    EXPECT_EQ(wizard.MianContainer_PNL->size(), QSize(210, 297));
    // Margins of 5 on every side: 210 - 10 = 200 wide and 297 - 10 = 287 high, starting at (5, 5).
    EXPECT_EQ(wizard.Paper_PNL->geometry(), QRect(5, 5, 200, 287));
    // The outline shape fills the printable area in that area's own coordinates.
    EXPECT_EQ(wizard.Paper_SHP->geometry(), QRect(0, 0, 200, 287));

    // Step one: only the first panel and Close are shown, Prior is off and the grid picture is
    // hidden.
    EXPECT_EQ(wizard.FStep, 1);
    EXPECT_FALSE(wizard.Step1_PNL->isHidden());
    EXPECT_TRUE(wizard.Step2_PNL->isHidden());
    EXPECT_TRUE(wizard.Next_BTN->isEnabled());
    EXPECT_FALSE(wizard.Prior_BTN->isEnabled());
    EXPECT_TRUE(wizard.Finish_BTN->isHidden());
    EXPECT_FALSE(wizard.Close_BTN->isHidden());
    EXPECT_FALSE(wizard.PaperSize_LBL->isHidden());
    EXPECT_TRUE(wizard.Paper_IMG->isHidden());
    EXPECT_EQ(wizard.Step1_SHP->Brush(), TWizard_FRM::StepColor());
    EXPECT_EQ(wizard.Step2_SHP->Brush(), QColor(Qt::white));
    EXPECT_EQ(wizard.Step1_LBL->FontColor(), TWizard_FRM::StepColor());
    EXPECT_EQ(wizard.Step2_LBL->FontColor(), TWizard_FRM::PendingStepColor());
}

TEST_F(WizardTest, FieldsOpenWithTheirRangesAndValues)
{
    struct Row {
        TSmartEdit_VNT* edit;
        double min;
        double max;
        const char* text;
    } rows[] = {
        {wizard.PaperHeight_EDT, 1, 999999, "297"},
        {wizard.PaperWidth_EDT, 1, 999999, "210"},
        {wizard.Paper_Top_Margin_EDT, 0, 999, "5"},
        {wizard.Paper_Buttom_Margin_EDT, 0, 999, "5"},
        {wizard.Paper_Right_Margin_EDT, 0, 999, "5"},
        {wizard.Paper_Left_Margin_EDT, 0, 999, "5"},
        {wizard.BoxHeight_EDT, 1, 999999, "25"},
        {wizard.BoxWidth_EDT, 1, 999999, "45"},
        {wizard.Row_EDT, 1, 999999, "4"},
        {wizard.Col_EDT, 1, 999999, "4"},
        {wizard.TopBottom_EDT, 0, 999999, "5"},
        {wizard.LeftRight_EDT, 0, 999999, "4"},
    };
    // Every field has spin buttons and opens with the range and text given in its row.
    for (const Row& row : rows) {
        const std::string name = row.edit->objectName().toStdString();
        EXPECT_EQ(row.edit->MinValue(), row.min) << name;
        EXPECT_EQ(row.edit->MaxValue(), row.max) << name;
        EXPECT_EQ(row.edit->Text(), QLatin1String(row.text)) << name;
        EXPECT_TRUE(row.edit->SpinButtonsVisible()) << name;
    }
    EXPECT_FALSE(wizard.Border_CHK->Checked());
}

TEST_F(WizardTest, EachPaperEntrySetsSizeEnabledVisibleAndCaptions)
{
    const auto& papers = PaperSizes();
    for (int i = 0; i < int(papers.size()); ++i) {
        Pick(i);
        const auto& paper = papers[std::size_t(i)];
        // Custom paper unlocks both size fields. Roll unlocks only the width and hides the height
        // and row fields.
        const bool custom = i == kCustomPaperIndex;
        const bool roll = i == kRollPaperIndex;
        const std::string row = paper.Name.toStdString();
        const QString height = QString::number(paper.Height);
        const QString width = QString::number(paper.Width);
        EXPECT_EQ(wizard.PaperHeight_EDT->Text(), height) << row;
        EXPECT_EQ(wizard.PaperWidth_EDT->Text(), width) << row;
        EXPECT_EQ(wizard.PaperHeight_EDT->isEnabled(), custom) << row;
        EXPECT_EQ(wizard.PaperWidth_EDT->isEnabled(), custom || roll) << row;
        EXPECT_EQ(wizard.PaperHeight_EDT->isHidden(), roll) << row;
        EXPECT_EQ(wizard.Row_EDT->isHidden(), roll) << row;
        // For roll paper the height and row captions are longer strings than the plain ones; both
        // forms are compared exactly.
        EXPECT_EQ(wizard.pageHeight_LBL->text(),
                  roll ? QStringLiteral("ارتفاع :     ـــــ ") : QStringLiteral("ارتفاع :"))
            << row;
        EXPECT_EQ(wizard.Row_LBL->text(),
                  roll ? QStringLiteral("سطر :     ـــــ ") : QStringLiteral("سطر :"))
            << row;
        // Roll shows only its width, such as 110, while other papers show height*width, such as
        // 297*210.
        EXPECT_EQ(wizard.PaperDimention_LBL->text(), roll ? width : height + u'*' + width) << row;
        EXPECT_EQ(wizard.PaperSize_LBL->text(), paper.Name) << row;
        // The sheet is width by height pixels, one per millimetre, for every entry.
        EXPECT_EQ(wizard.MianContainer_PNL->size(), QSize(paper.Width, paper.Height)) << row;
    }
}

TEST_F(WizardTest, RollSetsRowsToOneAndLeavingItKeepsThem)
{
    wizard.Row_EDT->SetText(QStringLiteral("7"));
    // Roll paper forces the row count to 1, so the earlier 7 is dropped.
    Pick(kRollPaperIndex);
    EXPECT_EQ(wizard.Row_EDT->Text(), QStringLiteral("1"));
    EXPECT_EQ(wizard.PaperDimention_LBL->text(), QStringLiteral("110"));
    // Going back to A4 shows the row field again but keeps 1 instead of restoring 7.
    Pick(0);
    EXPECT_EQ(wizard.Row_EDT->Text(), QStringLiteral("1"));
    EXPECT_FALSE(wizard.Row_EDT->isHidden());
    EXPECT_EQ(wizard.PaperDimention_LBL->text(), QStringLiteral("297*210"));
}

TEST_F(WizardTest, CustomSizeResizesTheSheetAndItsDimensions)
{
    Pick(kCustomPaperIndex);
    // The sheet takes whole pixels: 100.9 gives 100 wide. The printable area is 100 - 10 = 90 by
    // 80 - 10 = 70, while the caption keeps the typed 100.9.
    wizard.PaperWidth_EDT->SetText(QStringLiteral("100.9"));
    wizard.PaperHeight_EDT->SetText(QStringLiteral("80"));
    EXPECT_EQ(wizard.MianContainer_PNL->size(), QSize(100, 80));
    EXPECT_EQ(wizard.Paper_PNL->geometry(), QRect(5, 5, 90, 70));
    EXPECT_EQ(wizard.PaperDimention_LBL->text(), QStringLiteral("80*100.9"));
    // Text that is no number is a sheet of no size; nothing breaks.
    wizard.PaperWidth_EDT->SetText(QStringLiteral("abc"));
    // With no width, the printable area's width is 0 too, not negative.
    EXPECT_EQ(wizard.MianContainer_PNL->width(), 0);
    EXPECT_EQ(wizard.Paper_PNL->width(), 0);
}

TEST_F(WizardTest, MarginsInsetThePrintableAreaSideBySide)
{
    struct Row {
        const char* name;
        const char* top;
        const char* bottom;
        const char* right;
        const char* left;
        QRect area;
    } rows[] = {
        {"all five", "5", "5", "5", "5", QRect(5, 5, 200, 287)},
        {"each its own", "0", "10", "20", "30", QRect(30, 0, 160, 287)},
        {"fractions truncated", "7.9", "0", "0", "3.5", QRect(3, 7, 207, 290)},
        {"empty reads as 0", "", "", "", "", QRect(0, 0, 210, 297)},
        {"wider than the sheet", "0", "0", "150", "150", QRect(150, 0, 0, 297)},
    };
    for (const Row& row : rows) {
        // Every row sets all four margins, so no row depends on what the row before it left.
        wizard.Paper_Top_Margin_EDT->SetText(QLatin1String(row.top));
        wizard.Paper_Buttom_Margin_EDT->SetText(QLatin1String(row.bottom));
        wizard.Paper_Right_Margin_EDT->SetText(QLatin1String(row.right));
        wizard.Paper_Left_Margin_EDT->SetText(QLatin1String(row.left));
        EXPECT_EQ(wizard.Paper_PNL->geometry(), row.area) << row.name;
    }
}

TEST_F(WizardTest, PaperLabelsStandTenPixelsAboveAndBelowTheMiddle)
{
    for (int paper : {0, 3, kRollPaperIndex}) {
        Pick(paper);
        const QRect area = wizard.Paper_PNL->rect();
        const QRect name = wizard.PaperSize_LBL->geometry();
        const QRect dims = wizard.PaperDimention_LBL->geometry();
        // A pixel of tolerance allows for halving odd sizes. The name sits 10 pixels above the
        // vertical middle and the dimensions 10 below, both centred across.
        EXPECT_LE(std::abs(name.center().x() - area.center().x()), 1) << paper;
        EXPECT_LE(std::abs(dims.center().x() - area.center().x()), 1) << paper;
        EXPECT_LE(std::abs(name.center().y() - (area.height() / 2 - 10)), 1) << paper;
        EXPECT_LE(std::abs(dims.center().y() - (area.height() / 2 + 10)), 1) << paper;
    }
}

TEST_F(WizardTest, SheetIsCentredInTheScrollBoxOrPlacedAtOnePixel)
{
    const QSize box = wizard.MianContainer_SCB->viewport()->size();
    // Centring can only be checked while the viewport is larger than the sheet in both directions.
    ASSERT_GT(box.width(), 210);
    ASSERT_GT(box.height(), 297);
    // Integer halving of the free space on each axis gives the sheet's corner.
    EXPECT_EQ(wizard.MianContainer_PNL->pos(),
              QPoint((box.width() - 210) / 2, (box.height() - 297) / 2));

    Pick(kCustomPaperIndex);
    // A sheet 2000 high does not fit, so it is placed at y 1, while x still centres the unchanged
    // width of 210. The viewport is read again because a scroll bar may have narrowed it.
    wizard.PaperHeight_EDT->SetText(QStringLiteral("2000"));
    const QSize now = wizard.MianContainer_SCB->viewport()->size();
    EXPECT_EQ(wizard.MianContainer_PNL->y(), 1);
    EXPECT_EQ(wizard.MianContainer_PNL->x(), (now.width() - 210) / 2);
}

TEST_F(WizardTest, SheetShowsTheHatchInTheMarginsAndTheDashedOutline)
{
    // grab renders the sheet panel into an image, so the colours drawn on it can be read.
    const QImage sheet = wizard.MianContainer_PNL->grab().toImage();
    const QRgb silver = qRgb(192, 192, 192);
    // Rows 0 to 4 are the top margin on A4, so a silver pixel there can only come from the margin
    // hatch.
    bool hatchInMargin = false;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < sheet.width(); ++x)
            hatchInMargin |= sheet.pixel(x, y) == silver;
    EXPECT_TRUE(hatchInMargin);

    // Inside the outline the printable area is white away from the paper labels.
    EXPECT_EQ(sheet.pixel(5 + 20, 5 + 20), kWhite);
    // The outline along the top is broken into dashes and dots.
    int black = 0;
    int gaps = 0;
    // Row 5 is the top edge of the printable area, and x 5 to 204 covers its 200 columns. Enough
    // of both black and non-black pixels shows the line is broken.
    for (int x = 5; x < 205; ++x)
        (sheet.pixel(x, 5) == kBlack ? black : gaps)++;
    EXPECT_GT(black, 50);
    EXPECT_GT(gaps, 20);
}

TEST_F(WizardTest, StepTwoShowsTheGridAndTakesTheMaximaFromThePaper)
{
    // Next moves to step two: panels, buttons, captions and the grid picture swap, and the step
    // two marker takes the step colour.
    wizard.Next_BTN->click();
    EXPECT_EQ(wizard.FStep, 2);
    EXPECT_TRUE(wizard.Step1_PNL->isHidden());
    EXPECT_FALSE(wizard.Step2_PNL->isHidden());
    EXPECT_FALSE(wizard.Next_BTN->isEnabled());
    EXPECT_TRUE(wizard.Prior_BTN->isEnabled());
    EXPECT_FALSE(wizard.Finish_BTN->isHidden());
    EXPECT_TRUE(wizard.Close_BTN->isHidden());
    EXPECT_TRUE(wizard.PaperSize_LBL->isHidden());
    EXPECT_TRUE(wizard.PaperDimention_LBL->isHidden());
    EXPECT_FALSE(wizard.Paper_IMG->isHidden());
    EXPECT_EQ(wizard.Step2_SHP->Brush(), TWizard_FRM::StepColor());
    EXPECT_EQ(wizard.Step2_LBL->FontColor(), TWizard_FRM::StepColor());
    // The box maxima take the whole paper size, 210 by 297, not the printable area.
    EXPECT_EQ(wizard.BoxWidth_EDT->MaxValue(), 210);
    EXPECT_EQ(wizard.BoxHeight_EDT->MaxValue(), 297);

    // 4 × 4 boxes of 45 × 25 with gaps of 4 across and 5 down, from the area's top-left.
    ASSERT_EQ(wizard.Paper_IMG->Picture().size(), QSize(200, 287));
    for (int e = 0; e < 4; ++e) {
        for (int g = 0; g < 4; ++g) {
            // Columns advance by 45 + 4 = 49 and rows by 25 + 5 = 30. x + 44 is a box's last pixel
            // and x + 45 the first pixel of the gap; y + 24 and y + 25 work the same way down.
            const int x = e * 49;
            const int y = g * 30;
            EXPECT_EQ(GridPixel(x + 20, y + 12), kBox) << e << ',' << g;
            EXPECT_EQ(GridPixel(x + 44, y + 24), kBox) << e << ',' << g;
            EXPECT_EQ(GridPixel(x + 45, y + 12), kWhite) << "gap after column " << e;
            EXPECT_EQ(GridPixel(x + 20, y + 25), kWhite) << "gap below row " << g;
        }
    }
    // Four columns end at 3 * 49 + 45 = 192 and four rows at 3 * 30 + 25 = 115, so the pixels
    // checked here lie past them.
    EXPECT_EQ(GridPixel(197, 1), kWhite); // no fifth column
    EXPECT_EQ(GridPixel(1, 121), kWhite); // no fifth row

    // Prior goes back to step one and resets the step two marker to white.
    wizard.Prior_BTN->click();
    EXPECT_EQ(wizard.FStep, 1);
    EXPECT_FALSE(wizard.Step1_PNL->isHidden());
    EXPECT_TRUE(wizard.Finish_BTN->isHidden());
    EXPECT_EQ(wizard.Step2_SHP->Brush(), QColor(Qt::white));
}

TEST_F(WizardTest, BoxMaximaFollowThePaperOnEnteringStepTwo)
{
    struct Row {
        const char* name;
        int paper;
        const char* width;
        const char* height;
        double maxWidth;
        double maxHeight;
    } rows[] = {
        {"A5", 1, nullptr, nullptr, 148, 210},
        {"roll keeps its table height", kRollPaperIndex, nullptr, nullptr, 110, 340},
        {"custom truncated", kCustomPaperIndex, "150.7", "99.2", 150, 99},
        {"custom wider than the box maximum", kCustomPaperIndex, "5000", "3000", 5000, 3000},
    };
    for (const Row& row : rows) {
        // Each row starts again from step one, so it enters step two afresh and the maxima are
        // recomputed on that entry.
        wizard.ShowStep(1);
        Pick(row.paper);
        // Without typed sizes the paper's own size from the table is used.
        if (row.width) {
            wizard.PaperWidth_EDT->SetText(QLatin1String(row.width));
            wizard.PaperHeight_EDT->SetText(QLatin1String(row.height));
        }
        wizard.Next_BTN->click();
        EXPECT_EQ(wizard.BoxWidth_EDT->MaxValue(), row.maxWidth) << row.name;
        EXPECT_EQ(wizard.BoxHeight_EDT->MaxValue(), row.maxHeight) << row.name;
    }
}

// The grid as it should be, pixel by pixel: inside box (e, g) when e < columns, g < rows and
// the pixel falls within w × h of the box's corner; its edge pixels are the outline.
QImage ExpectedGrid(QSize area, int w, int h, int gx, int gy, int cols, int rows, bool border)
{
    QImage image(area, QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            QRgb c = kWhite;
            // A cell pitch of 0 or less would divide by zero below, so the picture is then all
            // white.
            if (w + gx <= 0 || h + gy <= 0) {
                image.setPixel(x, y, c);
                continue;
            }
            // e and g are the column and row of the cell holding the pixel, and lx, ly its offset
            // within that cell. With 45 and 4, x 50 gives e = 1 and lx = 1.
            const int e = x / (w + gx);
            const int g = y / (h + gy);
            const int lx = x - e * (w + gx);
            const int ly = y - g * (h + gy);
            // A pixel is in a box only when the box has a size, its cell is within the counts, and
            // its offset falls in the box rather than in the gap.
            if (w > 0 && h > 0 && e < cols && g < rows && lx < w && ly < h) {
                // The outline is the box's one-pixel ring, drawn black only when the border is on.
                const bool edge = lx == 0 || ly == 0 || lx == w - 1 || ly == h - 1;
                c = edge && border ? kBlack : kBox;
            }
            image.setPixel(x, y, c);
        }
    }
    return image;
}

TEST_F(WizardTest, GridPictureMatchesTheFieldsPixelForPixel)
{
    struct Row {
        const char* name;
        const char* w;
        const char* h;
        const char* gx;
        const char* gy;
        const char* cols;
        const char* rows;
        bool border;
        // The last six numbers are what the picture must be drawn with: fractions truncated, 2.7
        // columns to 2; rows of "x" and an empty width read as 0. Boxes larger than the area are
        // cut off at its edge, and huge counts draw only what fits.
        int ew, eh, egx, egy, ecols, erows;
    } rows[] = {
        {"opening values", "45", "25", "4", "5", "4", "4", false, 45, 25, 4, 5, 4, 4},
        {"border on", "45", "25", "4", "5", "4", "4", true, 45, 25, 4, 5, 4, 4},
        {"fractions truncated", "45.8", "25.2", "4.9", "5.5", "2.7", "3.1", true, 45, 25, 4, 5, 2,
         3},
        {"larger than the paper, clipped", "80", "100", "10", "10", "9", "9", false, 80, 100, 10,
         10, 9, 9},
        {"no gaps", "10", "10", "0", "0", "3", "2", true, 10, 10, 0, 0, 3, 2},
        {"one-pixel boxes", "1", "1", "1", "1", "50", "50", true, 1, 1, 1, 1, 50, 50},
        {"no columns", "45", "25", "4", "5", "0", "4", true, 45, 25, 4, 5, 0, 4},
        {"rows not a number", "45", "25", "4", "5", "4", "x", true, 45, 25, 4, 5, 4, 0},
        {"empty width", "", "25", "4", "5", "4", "4", true, 0, 25, 4, 5, 4, 4},
        {"huge counts", "2", "2", "0", "0", "999999", "999999", false, 2, 2, 0, 0, 999999, 999999},
    };
    // Step two is entered once; each row then rewrites every field in place.
    wizard.Next_BTN->click();
    for (const Row& row : rows) {
        wizard.BoxWidth_EDT->SetText(QLatin1String(row.w));
        wizard.BoxHeight_EDT->SetText(QLatin1String(row.h));
        wizard.LeftRight_EDT->SetText(QLatin1String(row.gx));
        wizard.TopBottom_EDT->SetText(QLatin1String(row.gy));
        wizard.Col_EDT->SetText(QLatin1String(row.cols));
        wizard.Row_EDT->SetText(QLatin1String(row.rows));
        wizard.Border_CHK->SetChecked(row.border);
        // Converted so pixel values compare like for like with the RGB32 expected image.
        const QImage actual = wizard.Paper_IMG->Picture().convertToFormat(QImage::Format_RGB32);
        const QImage expected = ExpectedGrid(QSize(200, 287), row.ew, row.eh, row.egx, row.egy,
                                             row.ecols, row.erows, row.border);
        ASSERT_EQ(actual.size(), expected.size()) << row.name;
        // Counts the wrong pixels and keeps the first one, so a failure names a place to look.
        int wrong = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x)
                if (actual.pixel(x, y) != expected.pixel(x, y) && wrong++ == 0)
                    first = QPoint(x, y);
        // The colour of the first wrong pixel is printed in hex; 0 when every pixel matches.
        EXPECT_EQ(wrong, 0) << row.name << ": first wrong pixel at " << first.x() << ','
                            << first.y() << " is " << std::hex
                            << (wrong ? actual.pixel(first) : 0u);
    }
}

TEST_F(WizardTest, GridFollowsThePrintableAreaWhenTheMarginsChange)
{
    // Left 20 and top 0, with right and bottom still at 5: the area is 210 - 25 = 185 wide and 297
    // - 5 = 292 high.
    wizard.Paper_Left_Margin_EDT->SetText(QStringLiteral("20"));
    wizard.Paper_Top_Margin_EDT->SetText(QStringLiteral("0"));
    wizard.Next_BTN->click();
    // The picture sits at its parent's origin with the area's new size, and a box still starts at
    // its corner.
    EXPECT_EQ(wizard.Paper_IMG->geometry(), QRect(0, 0, 185, 292));
    EXPECT_EQ(wizard.Paper_IMG->Picture().size(), QSize(185, 292));
    EXPECT_EQ(GridPixel(20, 12), kBox);
}

TEST_F(WizardTest, StepBarMarkersSitTwoHundredPixelsEitherSideOfTheCentre)
{
    // centre is half the bar's width. The +1 matches QRect::center, which for an even width lies
    // one pixel left of the midpoint. Step one sits 200 to the right, as in the right-to-left
    // form, and step two 200 to the left, with the line spanning the 400 pixels between them.
    const int centre = wizard.StepBar_PNL->width() / 2;
    EXPECT_EQ(wizard.Step1_SHP->geometry().center().x() + 1, centre + 200);
    EXPECT_EQ(wizard.Step2_SHP->geometry().center().x() + 1, centre - 200);
    EXPECT_EQ(wizard.Step1_LBL->geometry().center().x() + 1, centre + 200);
    EXPECT_EQ(wizard.Step2_LBL->geometry().center().x() + 1, centre - 200);
    EXPECT_EQ(wizard.StepLine_SHP->geometry().left(), centre - 200);
    EXPECT_EQ(wizard.StepLine_SHP->geometry().right() + 1, centre + 200);
}

TEST_F(WizardTest, FinishHandsOverEveryFieldAsItsText)
{
    // Roll with width 80: rows become 1 and the hidden height keeps the roll's 340, and both still
    // go out with the other values.
    Pick(kRollPaperIndex);
    wizard.PaperWidth_EDT->SetText(QStringLiteral("80"));
    wizard.Paper_Top_Margin_EDT->SetText(QStringLiteral("1"));
    wizard.Paper_Buttom_Margin_EDT->SetText(QStringLiteral("2"));
    wizard.Paper_Right_Margin_EDT->SetText(QStringLiteral("3"));
    wizard.Paper_Left_Margin_EDT->SetText(QStringLiteral("4"));
    wizard.Next_BTN->click();
    wizard.BoxWidth_EDT->SetText(QStringLiteral("70"));
    wizard.BoxHeight_EDT->SetText(QStringLiteral("30"));
    wizard.Col_EDT->SetText(QStringLiteral("1"));
    wizard.TopBottom_EDT->SetText(QStringLiteral("6"));
    wizard.LeftRight_EDT->SetText(QStringLiteral("7"));
    wizard.Border_CHK->SetChecked(true);
    // Finish accepts the dialog; every value then comes back as its field's text, not as a number.
    wizard.Finish_BTN->click();

    EXPECT_EQ(wizard.result(), int(QDialog::Accepted));
    TWizardValues expected;
    expected.PaperSizeIndex = kRollPaperIndex;
    expected.PaperWidth = QStringLiteral("80");
    expected.PaperHeight = QStringLiteral("340"); // the roll's table height, hidden
    expected.LeftMargin = QStringLiteral("4");
    expected.TopMargin = QStringLiteral("1");
    expected.RightMargin = QStringLiteral("3");
    expected.BottomMargin = QStringLiteral("2");
    expected.Col = QStringLiteral("1");
    expected.Row = QStringLiteral("1");
    expected.TopBottom = QStringLiteral("6");
    expected.LeftRight = QStringLiteral("7");
    expected.BoxWidth = QStringLiteral("70");
    expected.BoxHeight = QStringLiteral("30");
    expected.Border = true;
    EXPECT_EQ(wizard.Values(), expected);
}

TEST_F(WizardTest, CloseAndTheHeadersButtonEndWithoutOk)
{
    // Close ends with the wizard's own result code, while the header's button ends with Rejected.
    wizard.Close_BTN->click();
    EXPECT_EQ(wizard.result(), kWizardClose);
    EXPECT_FALSE(wizard.isVisible());

    // A second wizard, since the first is already closed.
    TWizard_FRM other;
    other.show();
    other.Win_Close_BTN->click();
    EXPECT_EQ(other.result(), int(QDialog::Rejected));
}

TEST_F(WizardTest, EscClosesAndF2FinishesOnlyInStepTwo)
{
    struct Row {
        const char* name;
        int step;
        int key;
        bool fromField; // the key is pressed in a field and reaches the form from there
        bool stillOpen;
        int result;
    } rows[] = {
        {"Esc in step 1", 1, Qt::Key_Escape, false, false, kWizardClose},
        {"Esc in step 2", 2, Qt::Key_Escape, false, false, kWizardClose},
        {"Esc in a field", 1, Qt::Key_Escape, true, false, kWizardClose},
        {"F2 in step 1 does nothing", 1, Qt::Key_F2, false, true, 0},
        {"F2 in step 2", 2, Qt::Key_F2, false, false, QDialog::Accepted},
        {"F2 in a field of step 2", 2, Qt::Key_F2, true, false, QDialog::Accepted},
        {"Enter does not close", 1, Qt::Key_Return, true, true, 0},
    };
    for (const Row& row : rows) {
        // A new wizard per row, because a closing key hides the one it reaches.
        TWizard_FRM w;
        w.show();
        w.ShowStep(row.step);
        QWidget* target = &w;
        if (row.fromField) {
            TSmartEdit_VNT* field = row.step == 1 ? w.PaperWidth_EDT : w.BoxWidth_EDT;
            // The key goes to the spin box's inner QLineEdit, so it has to pass through the field
            // to reach the form.
            target = field->findChild<QLineEdit*>();
        }
        Key(target, row.key);
        EXPECT_EQ(w.isVisible(), row.stillOpen) << row.name;
        // Rows that leave the wizard open check only its visibility.
        if (!row.stillOpen) {
            EXPECT_EQ(w.result(), row.result) << row.name;
        }
    }
}

TEST_F(WizardTest, DraggingTheHeaderMovesTheWindow)
{
    wizard.move(100, 80);
    const QPoint start = wizard.pos();
    QWidget* header = wizard.pnlHeader_PNL;
    const QPointF local(60, 10);
    // mapToGlobal needs the shown wizard's real position to produce screen coordinates that match
    // the local ones.
    const QPointF global = header->mapToGlobal(local);
    // Press, a move of (30, 20) with the left button held, and release, all sent to the header;
    // the window must move by the same offset.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(header, &press);
    QMouseEvent move(QEvent::MouseMove, local + QPointF(30, 20), global + QPointF(30, 20),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local + QPointF(30, 20),
                        global + QPointF(30, 20), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(header, &release);
    EXPECT_EQ(wizard.pos(), start + QPoint(30, 20));
}

TEST(InspectorWrites, CopyEveryValueInTheOrderTheInspectorNeeds)
{
    TWizardValues v;
    v.PaperSizeIndex = kRollPaperIndex;
    v.PaperWidth = QStringLiteral("80");
    v.PaperHeight = QStringLiteral("340");
    v.LeftMargin = QStringLiteral("4");
    v.TopMargin = QStringLiteral("1");
    v.RightMargin = QStringLiteral("3");
    v.BottomMargin = QStringLiteral("2");
    v.Col = QStringLiteral("5");
    v.Row = QStringLiteral("1");
    v.TopBottom = QStringLiteral("6");
    v.LeftRight = QStringLiteral("7");
    v.BoxWidth = QStringLiteral("70");
    v.BoxHeight = QStringLiteral("30");
    v.Border = true;
    // The items must come in exactly this order. The paper goes out as a text rather than its
    // index, the border as 1 or 0, and TopBottom and LeftRight go to the Top_EDT and Left_EDT
    // items.
    const std::vector<std::pair<QString, QString>> expected = {
        {"PaperSize_CMB", QStringLiteral("رول")},
        {"PaperWidth_EDT", "80"},
        {"PaperHeight_EDT", "340"},
        {"LeftMargin_EDT", "4"},
        {"TopMargin_EDT", "1"},
        {"RightMargin_EDT", "3"},
        {"BottomMargin_EDT", "2"},
        {"Col_EDT", "5"},
        {"Row_EDT", "1"},
        {"Top_EDT", "6"},
        {"Left_EDT", "7"},
        {"BoxWidth_EDT", "70"},
        {"BoxHeight_EDT", "30"},
        {"Border_CHK", "1"},
    };
    const auto writes = InspectorWrites(v);
    ASSERT_EQ(writes.size(), expected.size());
    for (std::size_t i = 0; i < writes.size(); ++i) {
        EXPECT_EQ(writes[i].Item, expected[i].first) << i;
        EXPECT_EQ(writes[i].Value, expected[i].second) << writes[i].Item.toStdString();
    }
    v.Border = false;
    // Only Border changed, so only the last write changes, to 0.
    EXPECT_EQ(InspectorWrites(v).back().Value, QStringLiteral("0"));
}

// Runs `answer` on the wizard once it is shown modally.
void AnswerModalWizard(std::function<void(TWizard_FRM&)> answer, int tries = 200)
{
    // The timer fires inside the event loop the modal ShowWizard runs after this call returns. It
    // looks for a visible wizard among the top-level widgets and, while none is shown yet,
    // schedules itself again, up to 200 more times 10 ms apart.
    QTimer::singleShot(10, [answer = std::move(answer), tries]() mutable {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* wizard = qobject_cast<TWizard_FRM*>(top);
            if (wizard && wizard->isVisible()) {
                answer(*wizard);
                return;
            }
        }
        // With tries used up it stops quietly, and the modal dialog stays open.
        if (tries > 0)
            AnswerModalWizard(std::move(answer), tries - 1);
    });
}

TEST(QtWizardPresenter, FinishGivesTheValuesAndCloseOrCancelNone)
{
    // Each answer is queued before ShowWizard is called, because that call blocks until the dialog
    // closes.
    QtWizardPresenter presenter;
    AnswerModalWizard([](TWizard_FRM& w) {
        w.PaperSize_CMB->SetItemIndex(1);
        w.Next_BTN->click();
        w.Finish_BTN->click();
    });
    const auto finished = presenter.ShowWizard(nullptr);
    ASSERT_TRUE(finished.has_value());
    EXPECT_EQ(finished->PaperSizeIndex, 1);
    // Entry 1 is A5, so its height of 210 comes back, and the box width keeps its opening 45.
    EXPECT_EQ(finished->PaperHeight, QStringLiteral("210"));
    EXPECT_EQ(finished->BoxWidth, QStringLiteral("45"));

    AnswerModalWizard([](TWizard_FRM& w) { w.Close_BTN->click(); });
    // Close and the header's close button both give no value.
    EXPECT_FALSE(presenter.ShowWizard(nullptr).has_value());

    AnswerModalWizard([](TWizard_FRM& w) { w.Win_Close_BTN->click(); });
    EXPECT_FALSE(presenter.ShowWizard(nullptr).has_value());
}

TEST(ScriptedWizardPresenter, AnswersInTurnThenAsClose)
{
    // Answers come off the queue in turn: a Finish gives its values, a Close gives none, and an
    // empty queue also answers as a Close.
    ScriptedWizardPresenter scripted;
    TWizardValues values;
    values.Col = QStringLiteral("3");
    scripted.QueueFinish(values);
    scripted.QueueClose();
    // The calls go through the WizardPresenter base, the way other code holds a presenter.
    WizardPresenter& presenter = scripted;
    EXPECT_EQ(presenter.ShowWizard(nullptr), std::optional<TWizardValues>(values));
    EXPECT_FALSE(presenter.ShowWizard(nullptr).has_value());
    EXPECT_FALSE(presenter.ShowWizard(nullptr).has_value());
    // Every call counts, including the one made after the queue ran out.
    EXPECT_EQ(scripted.Calls(), 3);
}

} // namespace
