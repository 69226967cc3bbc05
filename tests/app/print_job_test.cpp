// The print job of the main window: sets in order, each drawn once at four times its stored scale,
// sheets filled row by row, the print dialog before the first sheet only, the preview with
// every sheet, and the design area as it was afterwards.
#include "mainwindow_fixture.h"

#include "app/PrintSeams.h"
#include "app/Thumbnails.h"
#include "designer/DesignSurface.h"
#include "printing/SheetLayout.h"
#include "printing/pdf_reader.h"
#include "support/Decode.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QPrinter>
#include <QProgressBar>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>

#include <optional>
#include <ostream>
#include <string>

namespace vantu::app::testing {
namespace {

using Kind = ScriptedPrintTarget::Kind;
using Mode = TBarcode_FRM::TPrintMode;

// Millimetres to report units: label rects are stored in report units, so a 51 mm wide box is
// expected to be 51 * kUnits wide.
constexpr double kUnits = 3.77953;

// Fixture for the label print job. Each test fills one or more sets, runs RunLabelPrintJob and
// then inspects the calls recorded by the scripted print target and the state of the window.
class PrintJob : public MainWindowTest {
protected:
    // Build constructs the window from the fixture's services. Tests that replace
    // services.printTarget call it again so that the window uses the new target.
    void SetUp() override { Build(); }

    // Gives the active set `count` copies and stores it; `element` adds one element first.
    QString FillActiveSet(int count, void (TBarcode_FRM::*element)() = nullptr)
    {
        // Calls the given toolbar handler on the window, for example Barcode_BTNClick, so that the
        // set carries one element before it is stored.
        if (element)
            (w.get()->*element)();
        // The copy count is written to the inspector item first. StoreActiveSet then copies the
        // inspector into the set's node, and the print job reads the count from there.
        w->SettingList_NXI()->SetValue(QStringLiteral("LabelPrintCount_EDT"),
                                       QString::number(count));
        // Without this store, a later NewSet_BTNClick or Image2Click would switch away from a set
        // whose count was never saved.
        w->StoreActiveSet();
        return w->ActiveSetName();
    }
    // Starts a new set, which then becomes the active one, and fills it the same way as the first
    // set. It returns the name of the new set so that tests can later select it or compare with
    // it.
    QString AddSet(int count, void (TBarcode_FRM::*element)() = nullptr)
    {
        w->NewSet_BTNClick();
        return FillActiveSet(count, element);
    }
    void Set(const char* item, const QString& value) { SetItem(QLatin1String(item), value); }

    // Checks that exactly one call was recorded and that it has the expected kind, then returns
    // that call. The checks are non-fatal, so a failure is reported and the first call is still
    // returned.
    const ScriptedPrintTarget::Call& OnlyCall(Kind kind)
    {
        EXPECT_EQ(target.calls().size(), 1u);
        EXPECT_EQ(target.Count(kind), 1);
        return target.calls().front();
    }

    // Column and row of each label of a page, from its position in report units.
    static std::vector<std::pair<int, int>> Cells(const ScriptedPrintTarget::Page& page,
                                                  double boxW = 51, double boxH = 34,
                                                  double gapH = 5, double gapV = 5)
    {
        std::vector<std::pair<int, int>> cells;
        // The grid pitch is the box plus its gap. With the defaults, one column is 56 * kUnits and
        // one row is 39 * kUnits, so a label at left 56 * kUnits and top 39 * kUnits maps to cell
        // {1, 1}.
        for (const auto& l : page.labels)
            cells.emplace_back(int(std::lround(l.rect.left() / ((boxW + gapH) * kUnits))),
                               int(std::lround(l.rect.top() / ((boxH + gapV) * kUnits))));
        return cells;
    }

    // After every job, whether it ended normally, was cancelled, failed or threw, the window must
    // show the design area again. That means the zoom from before the job, no busy bar, a visible
    // container and scroll bars that are not forced off.
    void ExpectDesignAreaBack(int zoom)
    {
        EXPECT_EQ(w->Zoom(), zoom);
        EXPECT_FALSE(Get<QProgressBar>("Watting_PB")->isVisible());
        EXPECT_TRUE(Get<QFrame>("Container_PNL")->isVisible());
        EXPECT_NE(Get<QScrollArea>("Container_SCB")->horizontalScrollBarPolicy(),
                  Qt::ScrollBarAlwaysOff);
        EXPECT_NE(Get<QScrollArea>("Container_SCB")->verticalScrollBarPolicy(),
                  Qt::ScrollBarAlwaysOff);
    }

    // Refers to the fixture's scripted printer. Every print or preview request of the window is
    // recorded here, and the answers queued on it, such as dialog accept or cancel, start label
    // and dpi, apply to the next job.
    ScriptedPrintTarget& target = printer;
};

using Cell = std::pair<int, int>;

TEST_F(PrintJob, ToolbarButtonsAndMenuItemsRunTheJob)
{
    FillActiveSet(2, &TBarcode_FRM::Barcode_BTNClick);
    // One accept is queued for the print dialog. Both Print calls below run with it, while the
    // Preview call between them needs no dialog.
    target.QueueDialogAccept();
    Get<QToolButton>("Print_BTN")->click();
    Get<QToolButton>("Preview_BTN")->click();
    Get<QAction>("Print_PMI")->trigger();
    // The three triggers give three separate calls in trigger order, so each button and menu item
    // starts a job of its own.
    ASSERT_EQ(target.calls().size(), 3u);
    EXPECT_EQ(target.calls()[0].kind, Kind::Print);
    EXPECT_EQ(target.calls()[1].kind, Kind::Preview);
    EXPECT_EQ(target.calls()[2].kind, Kind::Print);
    EXPECT_EQ(target.calls()[1].pages.size(), 1u);
    EXPECT_EQ(target.calls()[1].pages.front().labels.size(), 2u);
}

// Five copies on the default 2 × 2 grid give four labels on the first sheet and one on the second.
TEST_F(PrintJob, OneSetOfFiveCopiesOnATwoByTwoGridPreviewsTwoSheets)
{
    FillActiveSet(5, &TBarcode_FRM::Barcode_BTNClick);
    w->RunLabelPrintJob(Mode::Preview);

    const auto& preview = OnlyCall(Kind::Preview);
    EXPECT_EQ(preview.title, QStringLiteral("بارکد ساز وانتو - پیش نمایش چاپ"));
    EXPECT_TRUE(preview.thumbnails);
    ASSERT_EQ(preview.pages.size(), 2u);
    // Labels fill the sheet row by row: {0,0}, {1,0}, then the next row {0,1}, {1,1}.
    EXPECT_EQ(Cells(preview.pages[0]), (std::vector<Cell>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(Cells(preview.pages[1]), (std::vector<Cell>{{0, 0}}));
    for (const auto& page : preview.pages) {
        EXPECT_EQ(page.paperSize, QSizeF(210, 297));
        EXPECT_DOUBLE_EQ(page.leftMargin, 5);
        EXPECT_DOUBLE_EQ(page.bottomMargin, 5);
        for (const auto& label : page.labels) {
            EXPECT_NEAR(label.rect.width(), 51 * kUnits, 1e-9);
            EXPECT_NEAR(label.rect.height(), 34 * kUnits, 1e-9);
            EXPECT_FALSE(label.frame);
        }
    }
    // The fourth label sits one pitch across and one down: (51 + 5) mm left and (34 + 5) mm top.
    EXPECT_NEAR(preview.pages[0].labels[3].rect.left(), 56 * kUnits, 1e-6);
    EXPECT_NEAR(preview.pages[0].labels[3].rect.top(), 39 * kUnits, 1e-6);

    // The label box of 51 × 34 mm at 300 dots per inch; the barcode on it still reads.
    const QImage picture = preview.pages[1].labels[0].picture;
    // 51 mm at 300 dpi is 602.4 dots and 34 mm is 401.6 dots. The expected size lies just above
    // both.
    EXPECT_EQ(picture.size(), QSize(603, 402));
    const test::Decoded decoded = test::DecodeImage(picture);
    EXPECT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, "9771210107001");

    // Build leaves the window at zoom 2. The job must restore exactly that value.
    ExpectDesignAreaBack(2);
}

// Three copies of the first set and two of the second give sheet one as A, A, A, B and sheet two
// as B. The second set starts in the fourth place, not on a fresh sheet.
TEST_F(PrintJob, SecondSetContinuesOnTheSheetWhereTheFirstEnded)
{
    const QString first = FillActiveSet(3, &TBarcode_FRM::Barcode_BTNClick);
    const QString second = AddSet(2, &TBarcode_FRM::Text_BTNClick);
    // Selects the first set's thumbnail, so the job starts while the first set is being edited and
    // not the last one added.
    w->Image2Click(w->Thumbnails()->PictureOf(first));
    w->RunLabelPrintJob(Mode::Preview);

    const auto& pages = OnlyCall(Kind::Preview).pages;
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].labels.size(), 4u);
    ASSERT_EQ(pages[1].labels.size(), 1u);
    EXPECT_EQ(Cells(pages[0]), (std::vector<Cell>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    const QImage a = pages[0].labels[0].picture;
    const QImage b = pages[0].labels[3].picture;
    EXPECT_EQ(pages[0].labels[1].picture, a);
    EXPECT_EQ(pages[0].labels[2].picture, a);
    EXPECT_NE(b, a);
    EXPECT_EQ(pages[1].labels[0].picture, b);
    // Copies of a set share one art; the next set has its own.
    EXPECT_EQ(pages[0].labels[2].art, pages[0].labels[0].art);
    EXPECT_NE(pages[0].labels[3].art, pages[0].labels[0].art);
    EXPECT_EQ(pages[1].labels[0].art, pages[0].labels[3].art);
    EXPECT_TRUE(test::DecodeImage(a).ok);
    EXPECT_FALSE(test::DecodeImage(b).ok) << "the second set holds only a text";

    // The set the user was editing is still the active one afterwards, at the zoom from
    // before: the next edits go where the user is looking.
    EXPECT_EQ(w->ActiveSetName(), first);
    EXPECT_EQ(w->Thumbnails()->NameAt(1), second);
    EXPECT_EQ(designer::SurfaceElements(w->Designer_PNL()).size(), 1u);
    EXPECT_EQ(designer::KindOf(designer::SurfaceElements(w->Designer_PNL())[0]),
              document::ElementKind::Barcode);
    ExpectDesignAreaBack(2);
}

TEST_F(PrintJob, PrintModeShowsTheDialogOnceAndPrintsEverySheetOnItsOwn)
{
    // Nine copies at four places per sheet give three sheets holding 4, 4 and 1 labels.
    FillActiveSet(9, &TBarcode_FRM::Barcode_BTNClick);
    w->RunLabelPrintJob(Mode::Print);

    ASSERT_EQ(target.calls().size(), 3u);
    EXPECT_EQ(target.Count(Kind::Preview), 0);
    const std::size_t labels[] = {4, 4, 1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("sheet " + std::to_string(i));
        const auto& call = target.calls()[i];
        EXPECT_EQ(call.kind, Kind::Print);
        // The print dialog is asked for only on the first sheet. The later sheets reuse the
        // printer chosen there.
        EXPECT_EQ(call.showDialog, i == 0);
        ASSERT_EQ(call.pages.size(), 1u) << "each sheet is prepared and printed alone";
        EXPECT_EQ(call.pages[0].labels.size(), labels[i]);
    }
    ExpectDesignAreaBack(2);
}

// What the window shows while the sheets go out: the surface keeps its zoom, the busy indicator
// is up while sheets are sent and gone when the preview comes, and the design area stays
// hidden until the preview closes.
struct WindowState {
    // Zoom of the design surface when the print target is called.
    int zoom;
    // Whether the Watting_PB progress bar is visible.
    bool busy;
    // Whether the Container_PNL frame holding the design area is visible.
    bool designArea;
    // Whether the XAxis_LBL coordinate ruler is visible.
    bool coordinates;
    bool operator==(const WindowState&) const = default;
};

// Lets gtest print a WindowState when the vector comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const WindowState& s)
{
    return os << "{zoom " << s.zoom << ", busy " << s.busy << ", design area " << s.designArea
              << ", coordinates " << s.coordinates << "}";
}

// With four copies and the start place at 3, places 1 and 2 of the first sheet stay blank. Copies
// 1 and 2 fill row 1, and copies 3 and 4 go to row 0 of a second sheet.
TEST_F(PrintJob, StartPlaceLeavesTheUsedPlacesOfTheFirstSheetEmpty)
{
    FillActiveSet(4, &TBarcode_FRM::Barcode_BTNClick);
    // The start place is numbered from 1, row by row. Place 3 is column 0 of the second row.
    target.SetStartLabel(3);
    w->RunLabelPrintJob(Mode::Print);

    EXPECT_EQ(target.PlacesAsked(), 4) << "the question knows the places of a sheet";
    ASSERT_EQ(target.calls().size(), 2u) << "two places left on the first sheet: two sheets";
    EXPECT_EQ(Cells(target.calls()[0].pages.at(0)), (std::vector<Cell>{{0, 1}, {1, 1}}));
    EXPECT_EQ(Cells(target.calls()[1].pages.at(0)), (std::vector<Cell>{{0, 0}, {1, 0}}));
}

TEST_F(PrintJob, ActiveSetStaysAfterPrintAndPreview)
{
    // Three sets are used: a barcode, a text and an empty one. The first is then selected, so
    // restoring the last set or the last loaded set would fail the check.
    const QString first = FillActiveSet(1, &TBarcode_FRM::Barcode_BTNClick);
    AddSet(1, &TBarcode_FRM::Text_BTNClick);
    AddSet(1);
    w->Image2Click(w->Thumbnails()->PictureOf(first));
    // Both modes run one after the other on the same window, so the second run also checks that
    // the first left the active set intact.
    for (const Mode mode : {Mode::Print, Mode::Preview}) {
        w->RunLabelPrintJob(mode);
        EXPECT_EQ(w->ActiveSetName(), first);
        ASSERT_EQ(designer::SurfaceElements(w->Designer_PNL()).size(), 1u);
        EXPECT_EQ(designer::KindOf(designer::SurfaceElements(w->Designer_PNL())[0]),
                  document::ElementKind::Barcode);
    }
}

TEST_F(PrintJob, WindowStateAtEachCall)
{
    FillActiveSet(5, &TBarcode_FRM::Barcode_BTNClick);
    // Zoom 1 and visible coordinates are set to values that differ from the defaults, so the
    // recorded states show whether the job changes them.
    w->SetZoom(1);
    w->ShowCoordinates(true);
    std::vector<WindowState> seen;
    // Records the window state each time the target is called. Five copies print as two sheets,
    // giving two Print calls, followed by one Preview call.
    target.OnCall = [&](const ScriptedPrintTarget::Call&) {
        seen.push_back({w->Zoom(), Get<QProgressBar>("Watting_PB")->isVisible(),
                        Get<QFrame>("Container_PNL")->isVisible(),
                        Get<QLabel>("XAxis_LBL")->isVisible()});
    };
    w->RunLabelPrintJob(Mode::Print);
    w->RunLabelPrintJob(Mode::Preview);
    // The sets are drawn from the model: the surface keeps its zoom through the job.
    EXPECT_EQ(seen,
              (std::vector<WindowState>{
                  {1, true, false, false}, {1, true, false, false}, {1, false, false, false}}));
}

// Nine copies across two sets would need three sheets. Cancelling the first dialog must stop the
// job there.
TEST_F(PrintJob, CancellingThePrintDialogPrintsNothingMore)
{
    const QString first = FillActiveSet(5, &TBarcode_FRM::Barcode_BTNClick);
    const QString last = AddSet(4);
    target.QueueDialogCancel();
    w->RunLabelPrintJob(Mode::Print);

    // The cancelled call is still recorded, with no pages and marked cancelled, and no later sheet
    // follows it.
    ASSERT_EQ(target.calls().size(), 1u);
    EXPECT_TRUE(target.calls()[0].cancelled);
    EXPECT_TRUE(target.calls()[0].pages.empty());
    // The set being edited stays.
    EXPECT_EQ(w->ActiveSetName(), last);
    ExpectDesignAreaBack(2);
}

// A set with zero copies is loaded while the job walks the sets but adds no label. Only the first
// set's two copies appear.
TEST_F(PrintJob, SetWithoutCopiesIsLoadedButPrintsNothing)
{
    FillActiveSet(2, &TBarcode_FRM::Barcode_BTNClick);
    const QString empty = AddSet(0, &TBarcode_FRM::Text_BTNClick);
    w->RunLabelPrintJob(Mode::Preview);

    const auto& pages = OnlyCall(Kind::Preview).pages;
    // Two labels fit in the first sheet's four places, so one page is enough.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].labels.size(), 2u);
    // The set just added is the one being edited, and stays so.
    EXPECT_EQ(w->ActiveSetName(), empty);
    EXPECT_EQ(w->SettingList_NXI()->Value(QStringLiteral("LabelPrintCount_EDT")),
              QStringLiteral("0"));
}

// One row per mode of the parameterised test. The name becomes the test name suffix, and previews
// is the expected number of Preview calls.
struct NoCopiesRow {
    const char* name;
    Mode mode;
    int previews;
};

class PrintJobWithoutCopies : public PrintJob, public ::testing::WithParamInterface<NoCopiesRow> {};

TEST_P(PrintJobWithoutCopies, BuildsNoSheet)
{
    FillActiveSet(0, &TBarcode_FRM::Barcode_BTNClick);
    AddSet(0);
    w->RunLabelPrintJob(GetParam().mode);
    // The preview is still asked to show its empty report; nothing is printed.
    EXPECT_EQ(target.Count(Kind::Print), 0);
    ASSERT_EQ(target.Count(Kind::Preview), GetParam().previews);
    // Only preview mode records a call. Its pages must be empty, because no set has copies.
    if (GetParam().previews) {
        EXPECT_TRUE(target.calls()[0].pages.empty());
    }
    ExpectDesignAreaBack(2);
}

// Names the instances Preview and Print after the row's name, not by index.
INSTANTIATE_TEST_SUITE_P(Modes, PrintJobWithoutCopies,
                         ::testing::Values(NoCopiesRow{"Preview", Mode::Preview, 1},
                                           NoCopiesRow{"Print", Mode::Print, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintJob, UnstoredEditsArePrinted)
{
    // The stored count is 1 and the typed count is 3. Three labels show that the job reads the
    // inspector, not only the stored node.
    FillActiveSet(1);
    // A new count typed but not yet stored into the set's node.
    w->SettingList_NXI()->SetValue(QStringLiteral("LabelPrintCount_EDT"), QStringLiteral("3"));
    w->RunLabelPrintJob(Mode::Preview);
    const auto& pages = OnlyCall(Kind::Preview).pages;
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].labels.size(), 3u);
}

TEST_F(PrintJob, PageAndGridComeFromTheInspectorItems)
{
    // The custom paper choice makes the job take its size from PaperWidth_EDT and PaperHeight_EDT.
    Set("PaperSize_CMB", QStringLiteral("دلخواه"));
    Set("PaperWidth_EDT", QStringLiteral("150"));
    Set("PaperHeight_EDT", QStringLiteral("120"));
    Set("TopMargin_EDT", QString()); // an empty margin is 5 mm
    Set("LeftMargin_EDT", QStringLiteral("3"));
    Set("RightMargin_EDT", QStringLiteral("4"));
    Set("BottomMargin_EDT", QStringLiteral("6"));
    Set("Col_EDT", QStringLiteral("3"));
    Set("Row_EDT", QStringLiteral("1"));
    Set("BoxWidth_EDT", QStringLiteral("40"));
    Set("BoxHeight_EDT", QStringLiteral("20"));
    Set("Left_EDT", QStringLiteral("2"));
    Set("Top_EDT", QStringLiteral("7"));
    FillActiveSet(4, &TBarcode_FRM::Text_BTNClick);
    w->RunLabelPrintJob(Mode::Preview);

    const auto& pages = OnlyCall(Kind::Preview).pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].paperSize, QSizeF(150, 120));
    EXPECT_DOUBLE_EQ(pages[0].topMargin, 5);
    EXPECT_DOUBLE_EQ(pages[0].leftMargin, 3);
    EXPECT_DOUBLE_EQ(pages[0].rightMargin, 4);
    EXPECT_DOUBLE_EQ(pages[0].bottomMargin, 6);
    // Left_EDT and Top_EDT act as the horizontal and vertical gaps here, so the pitch is 42 × 27
    // mm. Three columns and one row give three places per sheet, so four copies need two pages.
    EXPECT_EQ(Cells(pages[0], 40, 20, 2, 7), (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}}));
    // The third label is two pitches across: 2 × (40 + 2) = 84 mm.
    EXPECT_NEAR(pages[0].labels[2].rect.left(), 84 * kUnits, 1e-6);
    EXPECT_NEAR(pages[0].labels[2].rect.width(), 40 * kUnits, 1e-9);
    EXPECT_NEAR(pages[0].labels[2].rect.height(), 20 * kUnits, 1e-9);
    EXPECT_EQ(pages[1].labels.size(), 1u);
}

// On roll paper every page is one row of the default 2-column grid, so three copies give pages of
// 2 and 1 labels.
TEST_F(PrintJob, RollPaperPagesHoldOneRowEach)
{
    Set("PaperSize_CMB", QStringLiteral("رول"));
    Set("TopMargin_EDT", QStringLiteral("2"));
    Set("BottomMargin_EDT", QStringLiteral("3"));
    FillActiveSet(3, &TBarcode_FRM::Barcode_BTNClick);
    w->RunLabelPrintJob(Mode::Preview);

    const auto& pages = OnlyCall(Kind::Preview).pages;
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) {
        // Page height is the box height plus the top and bottom margins: 34 + 2 + 3 = 39 mm. The
        // labels sit at top 0 inside the margins.
        EXPECT_EQ(page.paperSize, QSizeF(110, 34 + 2 + 3));
        for (const auto& label : page.labels)
            EXPECT_NEAR(label.rect.top(), 0, 1e-9);
    }
    EXPECT_EQ(pages[0].labels.size(), 2u);
    EXPECT_EQ(pages[1].labels.size(), 1u);
}

class PrintJobBorder : public PrintJob, public ::testing::WithParamInterface<bool> {};

TEST_P(PrintJobBorder, EveryLabelFramedExactlyWhenTheBorderIsOn)
{
    w->SettingList_NXI()->SetBoolean(w->SettingList_NXI()->Item(QStringLiteral("Border_CHK")),
                                     GetParam());
    FillActiveSet(5);
    w->RunLabelPrintJob(Mode::Print);
    // Five copies make two printed sheets. The frame flag is checked on both, so a setting applied
    // only to the first sheet fails.
    ASSERT_EQ(target.calls().size(), 2u);
    for (const auto& call : target.calls())
        for (const auto& label : call.pages.at(0).labels)
            EXPECT_EQ(label.frame, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Border, PrintJobBorder, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST_F(PrintJob, ZoomOneIsBackAfterTheJob)
{
    FillActiveSet(1, &TBarcode_FRM::Barcode_BTNClick);
    // Zoom 1 is the lowest value used here. The job must restore it, not fall back to the default
    // of 2.
    w->SetZoom(1);
    w->RunLabelPrintJob(Mode::Preview);
    ExpectDesignAreaBack(1);
    // The label is laid out at the output's resolution whatever the zoom shown.
    EXPECT_EQ(target.calls()[0].pages[0].labels[0].picture.width(), 603);
}

TEST_F(PrintJob, ZoomMenuAfterAJobStartedAtZoomTwo)
{
    // The zoom menu state must match zoom 2 after the job: zoom in is enabled and zoom out is
    // disabled.
    FillActiveSet(1);
    w->RunLabelPrintJob(Mode::Preview);
    EXPECT_TRUE(Get<QAction>("ZoomIn_PMI")->isEnabled());
    EXPECT_FALSE(Get<QAction>("ZoomOut_PMI")->isEnabled());
}

TEST_F(PrintJob, PreviewOutOfMemoryAsksToSendTheLabelsInParts)
{
    FillActiveSet(1);
    // Only the error text decides the message. "Out of memory" gets the advice to send the labels
    // in parts.
    target.FailNextPreview(QStringLiteral("Out of memory"));
    w->RunLabelPrintJob(Mode::Preview);
    ASSERT_EQ(messages.tasks().size(), 1u);
    const TaskMessage& m = messages.tasks()[0];
    EXPECT_EQ(m.instruction, QStringLiteral("هشدار"));
    EXPECT_EQ(m.content,
              QStringLiteral("حجم اطلاعات جهت ارسال برای چاپ بیش از حد در دسترس می باشد. برای رفع "
                             "این مشکل باید برچسب ها را بخش به بخش برای چاپ ارسال نمایید"));
    EXPECT_EQ(m.kind, MessageKind::Error);
    // The raw error text is passed on as details under the translated content.
    EXPECT_EQ(m.details, QStringLiteral("Out of memory"));
    ExpectDesignAreaBack(2);
}

TEST_F(PrintJob, OtherPreviewErrorsGoToTheErrorHandler)
{
    FillActiveSet(1);
    target.FailNextPreview(QStringLiteral("printer went away"));
    w->RunLabelPrintJob(Mode::Preview);
    ASSERT_EQ(messages.tasks().size(), 1u);
    const TaskMessage& m = messages.tasks()[0];
    EXPECT_EQ(m.instruction, QStringLiteral("هشدار"));
    // Any other preview error text gets the general unhandled-error message, with the raw text
    // kept in details.
    EXPECT_EQ(m.content, QStringLiteral("خطای مدیریت نشده در برنامه رخ داده است، لطفا در اولین "
                                        "فرصت مورد را به واحد پشتیبانی اطلاع دهید."));
    EXPECT_EQ(m.details, QStringLiteral("printer went away"));
    ExpectDesignAreaBack(2);
}

TEST_F(PrintJob, FieldThatDoesNotConvertRaisesAndLeavesTheDesignAreaAsItWas)
{
    FillActiveSet(2, &TBarcode_FRM::Barcode_BTNClick);
    // An empty column count cannot convert to an integer, so building the sheets throws.
    Set("Col_EDT", QString());
    // The exception leaves RunLabelPrintJob uncaught, and the test catches it to check its
    // message.
    try {
        w->RunLabelPrintJob(Mode::Print);
        FAIL() << "no conversion error";
    } catch (const printing::SheetValueError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'' is not a valid integer value"));
    }
    // The error happens before any sheet is sent, yet the design area is still restored.
    EXPECT_TRUE(target.calls().empty());
    ExpectDesignAreaBack(2);
}

// Without a person: the job's preview written as a PDF file, one page per sheet.
TEST_F(PrintJob, PreviewWrittenAsPdfFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("labels.pdf"));
    PdfFilePrintTarget pdf(path);
    // The PDF target replaces the scripted one. Build runs again so that the new window is created
    // with it.
    services.printTarget = &pdf;
    Build();
    FillActiveSet(5, &TBarcode_FRM::Barcode_BTNClick);
    AddSet(4, &TBarcode_FRM::Text_BTNClick);
    w->RunLabelPrintJob(Mode::Preview);
    // Five copies and then four copies continue on the same sheets as 4 | 1 + 3 | 1, which gives
    // three pages.
    EXPECT_EQ(pdf.PagesWritten(), 3);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<QSizeF> pages = printing::testing::PdfPageSizes(file.readAll());
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NEAR(pages[2].width(), 210 * printing::testing::kPointsPerMM, 0.5);
    EXPECT_NEAR(pages[2].height(), 297 * printing::testing::kPointsPerMM, 0.5);
}

// Printed to a file from the print dialog, the sheets that go one by one to a printer all end
// up in the one file, not only the last of them.
TEST_F(PrintJob, PrintedToAFileEverySheetIsInIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    // The real Qt target asks for a printer through PrinterQuestions. The answer below sends its
    // output to a PDF file, so no dialog opens.
    QtPrintTarget file(messages, dialogs);
    PrinterQuestions questions;
    questions.askPrinter = [&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
    file.SetPrinterQuestions(questions);
    services.printTarget = &file;
    Build();
    FillActiveSet(5, &TBarcode_FRM::Barcode_BTNClick);
    AddSet(4, &TBarcode_FRM::Text_BTNClick);
    w->RunLabelPrintJob(Mode::Print);
    EXPECT_TRUE(messages.tasks().empty()) << "the codes read at the printer's resolution";
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Sheets are sent one by one, yet the file must hold all three pages.
    EXPECT_EQ(printing::testing::PdfPageSizes(pdf.readAll()).size(), 3u);
}

// The check runs once the printer is chosen, at its resolution, before the first sheet: the
// designer's EAN-13 fits a 300 dpi printer but has fewer dots than modules at 72 dpi.
TEST_F(PrintJob, ThePrePrintCheckAsksBeforeTheFirstSheetAtThePrintersResolution)
{
    // One case of the pre-print check. An empty answer means no message is expected. printed says
    // whether any sheet goes out.
    struct Row {
        const char* what;
        int dpi;
        std::optional<ModalResult> answer; // none: no message expected
        bool printed;
    };
    const std::vector<Row> rows = {
        {"a code that reads", 300, std::nullopt, true},
        {"too narrow, cancelled", 72, ModalResult::Cancel, false},
        {"too narrow, printed anyway", 72, ModalResult::Ok, true},
    };
    FillActiveSet(5, &TBarcode_FRM::Barcode_BTNClick);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        target.SetPrinterDpi(r.dpi);
        // Messages and calls accumulate over the rows, so each row measures only what it added.
        const std::size_t messagesBefore = messages.tasks().size();
        const std::size_t callsBefore = target.calls().size();
        if (r.answer)
            messages.AnswerWith(*r.answer);
        w->RunLabelPrintJob(Mode::Print);

        // A message appears only at 72 dpi. At 300 dpi the check passes silently.
        ASSERT_EQ(messages.tasks().size(), messagesBefore + (r.answer ? 1 : 0));
        if (r.answer) {
            const TaskMessage& shown = messages.tasks().back();
            EXPECT_TRUE(shown.content.contains(QStringLiteral("9771210107001")))
                << shown.content.toStdString();
            EXPECT_TRUE(shown.content.contains(QStringLiteral("72"))) << "the printer's dpi";
        }
        ASSERT_GT(target.calls().size(), callsBefore);
        // The first call of the row is marked cancelled exactly when the user cancelled the
        // warning. Five copies otherwise give two sheets.
        EXPECT_EQ(!target.calls()[callsBefore].cancelled, r.printed);
        // Cancelled at the first sheet: no later sheet is sent either.
        EXPECT_EQ(target.calls().size() - callsBefore, r.printed ? 2u : 1u);
    }
}

} // namespace
} // namespace vantu::app::testing
