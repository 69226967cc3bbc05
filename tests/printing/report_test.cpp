// The report layer: the sheet definition, prepare with and without keeping earlier pages,
// pictures placed in report units, frames, the print target and PDF pages read back.
#include "pdf_reader.h"
#include "printing/PrintTarget.h"
#include "printing/Report.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace vantu::printing {
namespace {

using testing::kPointsPerMM;
using testing::PdfPageSizes;

// Records the calls a report makes and what the pages held at that moment.
class RecordingTarget final : public TPrintTarget {
public:
    // One entry per call the report makes on its target. For a preview, showDialog and firstPage
    // are always false and 0, so only pageCount tells anything there.
    struct Call {
        bool preview = false;
        bool showDialog = false;
        int firstPage = 0;
        int pageCount = 0;
    };
    // Takes showDialog from the report's PrintOptions and the first page and page count from the
    // report at the moment of the call. It then returns answer, so a test can make the target
    // refuse.
    bool PrintPages(const TfrxReport& report) override
    {
        calls.push_back({false, report.PrintOptions.showDialog, report.LastPreparedFrom(),
                         report.PreparedPagesCount()});
        return answer;
    }
    // Records only the prepared page count, since a preview has no dialog flag or starting page.
    void ShowPreview(TfrxReport& report) override
    {
        calls.push_back({true, false, 0, report.PreparedPagesCount()});
    }
    std::vector<Call> calls;
    // The test below sets this to false and expects Print to return false, so the report hands the
    // target's result back to its caller.
    bool answer = true;
};

// A one-colour picture. Its pixel size has nothing to do with the box it is drawn in, because
// Label stretches it.
QImage Solid(QColor color, QSize size = {20, 10})
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Sizes are in millimetres, and one value sets all four margins.
TfrxReportPage* Sheet(TfrxReport& report, double width, double height, double margin)
{
    TfrxReportPage* page = report.CreatePage();
    page->PaperWidth = width;
    page->PaperHeight = height;
    page->LeftMargin = page->TopMargin = page->RightMargin = page->BottomMargin = margin;
    return page;
}

// Millimetres go through MMToReportUnits. The picture is stretched, not auto-sized and not
// centred, so it fills exactly its box, which the rendering tests depend on.
TfrxPictureView* Label(TfrxReportPage* page, double leftMM, double topMM, double wMM, double hMM,
                       const QImage& picture, bool frame = false)
{
    TfrxPictureView* p = page->CreatePicture();
    p->Height = MMToReportUnits(hMM);
    p->Width = MMToReportUnits(wMM);
    p->AutoSize = false;
    p->Stretched = true;
    p->Center = false;
    p->HighQuality = true;
    p->SetPicture(picture);
    p->Frame = frame;
    p->Top = MMToReportUnits(topMM);
    p->Left = MMToReportUnits(leftMM);
    return p;
}

TEST(Report, NamesAreUniqueWithinTheReport)
{
    TfrxReport report;
    TfrxReportPage* a = report.CreatePage();
    TfrxReportPage* b = report.CreatePage();
    EXPECT_NE(a->Name, b->Name);
    const QString first = a->CreatePicture()->Name;
    EXPECT_NE(first, b->CreatePicture()->Name);
    // Clear drops the page definitions, so PagesCount falls to 0.
    report.Clear();
    EXPECT_EQ(report.PagesCount(), 0);
    // A page made after clearing does not take a name used before.
    EXPECT_NE(report.CreatePage()->CreatePicture()->Name, first);
}

// PrepareReport(true) replaces the prepared pages and PrepareReport(false) appends to them. With
// one sheet, the first call gives 1 page and the second gives 2. LastPreparedFrom is the index
// where the latest preparation began, which is 1 here.
TEST(Report, PrepareReplacesOrKeepsEarlierPages)
{
    TfrxReport report;
    Sheet(report, 100, 50, 5);
    EXPECT_TRUE(report.PrepareReport(true));
    EXPECT_TRUE(report.PrepareReport(false));
    EXPECT_EQ(report.PreparedPagesCount(), 2);
    EXPECT_EQ(report.LastPreparedFrom(), 1);
    // Clearing the definition keeps the prepared pages.
    report.Clear();
    EXPECT_EQ(report.PreparedPagesCount(), 2);
    // With no pages defined, preparing fails and leaves the two earlier prepared pages in place.
    EXPECT_FALSE(report.PrepareReport(false));
    EXPECT_EQ(report.PreparedPagesCount(), 2);
    Sheet(report, 80, 40, 0);
    // Replacing discards both earlier pages, leaving one 80 × 40 page that starts at index 0.
    report.PrepareReport(true);
    ASSERT_EQ(report.PreparedPagesCount(), 1);
    EXPECT_EQ(report.PreparedPage(0).paperSize, QSizeF(80, 40));
    EXPECT_EQ(report.LastPreparedFrom(), 0);
}

// Report units are 3.77953 per millimetre, so 56 mm becomes about 211.65 units. The rect does not
// include the 5 mm margin, which the page keeps on its own in leftMargin.
TEST(Report, PreparedObjectsKeepTheirPlaceInReportUnits)
{
    TfrxReport report;
    TfrxReportPage* page = Sheet(report, 210, 297, 5);
    Label(page, 0, 0, 51, 34, Solid(Qt::red));
    Label(page, 56, 39, 51, 34, Solid(Qt::red), true);
    report.PrepareReport();
    const TPreparedPage& p = report.PreparedPage(0);
    ASSERT_EQ(p.objects.size(), 2u);
    EXPECT_NEAR(p.objects[1].rect.left(), 56 * 3.77953, 1e-9);
    EXPECT_NEAR(p.objects[1].rect.top(), 39 * 3.77953, 1e-9);
    EXPECT_NEAR(p.objects[1].rect.width(), 51 * 3.77953, 1e-9);
    EXPECT_NEAR(p.objects[1].rect.height(), 34 * 3.77953, 1e-9);
    EXPECT_FALSE(p.objects[0].frame);
    EXPECT_TRUE(p.objects[1].frame);
    EXPECT_DOUBLE_EQ(p.leftMargin, 5);
}

// Filling the caller's image blue after SetPicture must not change what the view holds.
TEST(Report, ObjectKeepsItsOwnCopyOfThePicture)
{
    TfrxReport report;
    QImage picture = Solid(Qt::green);
    TfrxPictureView* view = Label(Sheet(report, 100, 100, 0), 0, 0, 10, 10, picture);
    picture.fill(Qt::blue);
    EXPECT_EQ(view->Picture().pixelColor(0, 0), QColor(Qt::green));
}

// A 100 × 60 mm page at 4 pixels per millimetre.
QImage Render(const TfrxReport& report, int index)
{
    const TPreparedPage& p = report.PreparedPage(index);
    // Each millimetre becomes 4 pixels, so a 100 × 60 mm page gives a 400 × 240 image.
    QImage image(int(p.paperSize.width() * 4), int(p.paperSize.height() * 4),
                 QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The scale passed here has to match the 4 used for the image size, or the millimetre
    // positions the tests check would not line up.
    report.RenderPreparedPage(index, painter, 4.0);
    return image;
}

TEST(Report, PicturesAreStretchedOverTheirBoxInsideTheMargins)
{
    TfrxReport report;
    // Margins 10 mm left and top: a 20 × 10 mm box at (5, 8) mm covers 15..35 × 18..28 mm.
    TfrxReportPage* page = Sheet(report, 100, 60, 10);
    // A 3 × 2 pixel picture, so the box shows red only if it is stretched to 80 × 40 pixels.
    Label(page, 5, 8, 20, 10, Solid(Qt::red, {3, 2}));
    report.PrepareReport();
    const QImage image = Render(report, 0);
    // Samples 2 pixels inside two opposite corners of the box, at (62, 74) and (138, 110).
    EXPECT_EQ(image.pixelColor(15 * 4 + 2, 18 * 4 + 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(35 * 4 - 2, 28 * 4 - 2), QColor(Qt::red));
    // These three points lie 2 pixels outside the left, right and bottom edges.
    EXPECT_EQ(image.pixelColor(15 * 4 - 2, 18 * 4 + 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(35 * 4 + 2, 28 * 4 - 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(15 * 4 + 2, 28 * 4 + 2), QColor(Qt::white));
}

// name is used only to label each instance of the parameterised test.
struct FrameRow {
    const char* name;
    bool frame;
};

class Frames : public ::testing::TestWithParam<FrameRow> {};

TEST_P(Frames, FrameLiesExactlyOnTheBox)
{
    TfrxReport report;
    TfrxReportPage* page = Sheet(report, 100, 60, 10);
    // A white picture, so that only the frame can darken the box's outline.
    Label(page, 5, 8, 20, 10, Solid(Qt::white), GetParam().frame);
    report.PrepareReport();
    const QImage image = Render(report, 0);
    // A pixel counts as dark when its grey level is under 128.
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    // The outline at 15 and 35 mm across, 18 and 28 mm down; the frame is one report unit
    // (about a pixel here) wide and centred on it.
    const int left = 15 * 4, right = 35 * 4, top = 18 * 4, bottom = 28 * 4;
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    const bool f = GetParam().frame;
    // A line about one pixel wide and centred on an edge may fall on either side of it, so each
    // edge accepts the pixel on it or the one before it.
    EXPECT_EQ(dark(left, midY) || dark(left - 1, midY), f);
    EXPECT_EQ(dark(right, midY) || dark(right - 1, midY), f);
    EXPECT_EQ(dark(midX, top) || dark(midX, top - 1), f);
    EXPECT_EQ(dark(midX, bottom) || dark(midX, bottom - 1), f);
    // Nothing inside the box and nothing two pixels outside it.
    EXPECT_FALSE(dark(midX, midY));
    EXPECT_FALSE(dark(left - 3, midY));
    EXPECT_FALSE(dark(midX, bottom + 3));
}

// The instances are named Border/Frames.FrameLiesExactlyOnTheBox/On and /Off.
INSTANTIATE_TEST_SUITE_P(Border, Frames,
                         ::testing::Values(FrameRow{"On", true}, FrameRow{"Off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameter switches the picture cache between a file and memory; both must give the same
// results.
class PictureCache : public ::testing::TestWithParam<bool> {};

TEST_P(PictureCache, IdenticalCopiesAreStoredOnceAndReadBackExactly)
{
    TfrxReport report;
    report.PreviewOptions.pictureCacheInFile = GetParam();
    TfrxReportPage* page = Sheet(report, 210, 297, 5);
    QImage a = Solid(Qt::red, {40, 30});
    // One blue pixel makes exact read-back a real check rather than a match against any plain red
    // image.
    a.setPixelColor(3, 4, Qt::blue);
    for (int i = 0; i < 5; ++i)
        Label(page, i, 0, 10, 10, a.copy()); // separate captures of one set
    Label(page, 0, 20, 10, 10, Solid(Qt::green, {40, 30}));
    Label(page, 0, 40, 10, 10, a.copy());
    report.PrepareReport();
    // a, green, a again: a picture equal to the one just before is not stored again.
    EXPECT_EQ(report.StoredPictureCount(), 3);
    const TPreparedPage& p = report.PreparedPage(0);
    // The first and fifth objects share one stored picture, because each copy equalled the one
    // just before it.
    EXPECT_EQ(p.objects[0].picture, p.objects[4].picture);
    // Read back, the picture equals a exactly, blue pixel included.
    EXPECT_EQ(report.PreparedPicture(p.objects[6].picture), a);
    EXPECT_EQ(report.PreparedPicture(p.objects[5].picture).pixelColor(0, 0), QColor(Qt::green));
}

INSTANTIATE_TEST_SUITE_P(Report, PictureCache, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InFile" : "InMemory"; });

// The first preparation replaces the pages and gives page 0. The second appends page 1, so that
// print starts there. The preview then sees both pages.
TEST(Report, PrintSendsThePagesOfTheLastPreparation)
{
    RecordingTarget target;
    TfrxReport report(&target);
    Sheet(report, 100, 50, 5);
    report.PrepareReport(true);
    report.PrintOptions.showDialog = true;
    EXPECT_TRUE(report.Print());
    report.PrepareReport(false);
    report.PrintOptions.showDialog = false;
    target.answer = false;
    EXPECT_FALSE(report.Print());
    report.ShowPreparedReport();
    ASSERT_EQ(target.calls.size(), 3u);
    EXPECT_TRUE(target.calls[0].showDialog);
    EXPECT_EQ(target.calls[0].firstPage, 0);
    EXPECT_FALSE(target.calls[1].showDialog);
    EXPECT_EQ(target.calls[1].firstPage, 1);
    EXPECT_TRUE(target.calls[2].preview);
    EXPECT_EQ(target.calls[2].pageCount, 2);
}

// With no target, Print returns false and ShowPreparedReport is expected to return without
// failing.
TEST(Report, WithoutTargetNothingIsPrinted)
{
    TfrxReport report;
    Sheet(report, 100, 50, 5);
    report.PrepareReport();
    EXPECT_FALSE(report.Print());
    report.ShowPreparedReport();
}

// Clear keeps the prepared pages, so each appending preparation adds one page of its own size.
TEST(ReportPdf, OnePageOfItsOwnSizePerPreparedPage)
{
    TfrxReport report;
    Label(Sheet(report, 210, 297, 5), 0, 0, 51, 34, Solid(Qt::red), true);
    report.PrepareReport(false);
    report.Clear();
    // A roll page, wider than high, then a small one.
    Label(Sheet(report, 110, 44, 5), 0, 0, 51, 34, Solid(Qt::red));
    report.PrepareReport(false);
    report.Clear();
    // A sheet without objects still yields a PDF page.
    Sheet(report, 50.5, 70, 0);
    report.PrepareReport(false);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    report.ExportPdf(buffer);
    const std::vector<QSizeF> pages = PdfPageSizes(buffer.data());
    ASSERT_EQ(pages.size(), 3u);
    const QSizeF expected[] = {{210, 297}, {110, 44}, {50.5, 70}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("page " + std::to_string(i));
        // PDF sizes are in points; half a point of rounding is allowed.
        EXPECT_NEAR(pages[i].width(), expected[i].width() * kPointsPerMM, 0.5);
        EXPECT_NEAR(pages[i].height(), expected[i].height() * kPointsPerMM, 0.5);
    }
}

TEST(ReportPdf, ToAFile)
{
    // The directory and the PDF written into it are removed when dir goes out of scope.
    QTemporaryDir dir;
    TfrxReport report;
    Label(Sheet(report, 100, 60, 5), 0, 0, 20, 10, Solid(Qt::red));
    report.PrepareReport();
    const QString path = dir.filePath(QStringLiteral("labels.pdf"));
    report.ExportPdf(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(PdfPageSizes(file.readAll()).size(), 1u);
}

TEST(ReportPdf, FailuresAreClearMessages)
{
    TfrxReport report;
    // A try block is used instead of EXPECT_THROW so that the exact message can be compared.
    try {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        report.ExportPdf(buffer);
        FAIL() << "exported a report without pages";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The report has no prepared pages to export");
    }
    Sheet(report, 100, 60, 5);
    report.PrepareReport();
    // A path that cannot be written also raises std::runtime_error.
    EXPECT_THROW(report.ExportPdf(QStringLiteral("/nonexistent-folder/x.pdf")), std::runtime_error);
}

} // namespace
} // namespace vantu::printing
