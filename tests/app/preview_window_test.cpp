// The print preview window, opened without a modal loop: its tool bar, thumbnails and
// navigator, PDF export through the scripted save dialog and message presenter, printing
// through replaced printer questions onto a PDF printer, and drawing only what is in view.
#include "app/PreviewWindow.h"
#include "app/PrintSeams.h"
#include "printing/Report.h"
#include "printing/pdf_reader.h"
#include "support/doubles/ScriptedDialogs.h"
#include "support/doubles/ScriptedMessages.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vantu::app {
namespace {

using printing::TPreviewButton;
using printing::testing::kPointsPerMM;
using printing::testing::PdfPageSizes;

// Used both as the report's name and as the window title the preview is expected to show.
const QString kTitle = QStringLiteral("بارکد ساز وانتو - پیش نمایش چاپ");

// Prepared pages of `paper` (millimetres), each holding one red framed label.
void AddPages(printing::TfrxReport& report, int count, QSizeF paper = {110, 44})
{
    // A 100 by 60 red picture is stretched into each label, so drawn pages can be told apart by
    // their red pixels.
    QImage picture(100, 60, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    for (int i = 0; i < count; ++i) {
        printing::TfrxReportPage* page = report.CreatePage();
        page->PaperWidth = paper.width();
        page->PaperHeight = paper.height();
        // 5 mm margins on every side; the label is sized to fit within them.
        page->LeftMargin = page->TopMargin = page->RightMargin = page->BottomMargin = 5;
        printing::TfrxPictureView* label = page->CreatePicture();
        // The label is at most 51 by 34 mm and never wider or taller than the paper less both
        // margins, e.g. 110 by 44 paper gives 51 by min(34, 44 - 10) = 34 mm.
        label->Width = printing::MMToReportUnits(std::min(51.0, paper.width() - 10));
        label->Height = printing::MMToReportUnits(std::min(34.0, paper.height() - 10));
        label->Stretched = true;
        label->SetPicture(picture);
        label->Frame = true;
    }
    report.PrepareReport(false);
    // Clear removes the design pages just prepared, so a later call designs only its own `count`
    // new pages.
    report.Clear();
}

// Printer questions that choose printing to the PDF file `path`, with `also` for more
// choices of the dialog, and answer `accept`.
PrinterQuestions PrintToFile(const QString& path, bool accept = true,
                             std::function<void(QPrinter&)> also = {})
{
    PrinterQuestions questions;
    // The lambda captures by value, so it outlives this call; returning false stands for a
    // cancelled print dialog.
    questions.askPrinter = [path, accept, also](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        if (also)
            also(printer);
        return accept;
    };
    return questions;
}

std::vector<QSizeF> PdfPages(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives no pages, so tests can check for "nothing printed" with a
    // size of 0.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PdfPageSizes(file.readAll());
}

std::vector<QString> ToolBarNames(const QToolBar& bar)
{
    std::vector<QString> names;
    // Separators are skipped, so only the order of named actions is compared.
    for (const QAction* action : bar.actions())
        if (!action->isSeparator())
            names.push_back(action->objectName());
    return names;
}

bool HasPersianLetter(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF)
            return true;
    return false;
}

int RedPixels(const QImage& image)
{
    int red = 0;
    // Converting to RGB32 first lets pixelColor read every image the same way; each pixel counts
    // when it is strongly red.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c = rgb.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return red;
}

// The presenters and printer a window is given; windows open at a fixed size, shown but not
// modal, so nothing waits.
struct PreviewFixture : ::testing::Test {
    ScriptedMessagePresenter messages;
    ScriptedDialogPresenter dialogs;
    // One high-resolution printer is handed to every window, so print and page setup can be
    // checked to work on the same object.
    QPrinter printer{QPrinter::HighResolution};
    PrinterQuestions questions;
    // The temporary directory, with every file written in it, is removed when the test ends.
    QTemporaryDir dir;

    std::unique_ptr<PreviewWindow> Open(const printing::TfrxReport& report)
    {
        auto window =
            std::make_unique<PreviewWindow>(report, printer, questions, messages, dialogs);
        window->resize(900, 700);
        window->show();
        // Handling events after show lets layout and first sizing finish, so scroll bars and
        // widths are in place before the test reads them.
        QApplication::processEvents();
        return window;
    }

    static QAction* Action(const PreviewWindow& window, const char* name)
    {
        // Gives null when the window never created the action, which the tool bar test uses to
        // check that no hidden action exists.
        return window.findChild<QAction*>(QLatin1String(name));
    }
};

TEST_F(PreviewFixture, TitledAfterTheReportAndRightToLeft)
{
    printing::TfrxReport report;
    report.ReportOptions.name = kTitle;
    AddPages(report, 2);
    auto window = Open(report);
    EXPECT_EQ(window->windowTitle(), kTitle);
    EXPECT_EQ(window->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(window->ToolBar()->layoutDirection(), Qt::RightToLeft);
}

TEST_F(PreviewFixture, ToolBarHoldsTheButtonsOfTheOptionsInOrder)
{
    const std::vector<QString> zoom = {"ZoomOut_ACT", "Zoom_ACT", "ZoomIn_ACT"};
    const std::vector<QString> navigator = {"FirstPage_ACT", "PriorPage_ACT", "PageNumber_ACT",
                                            "NextPage_ACT", "LastPage_ACT"};
    auto join = [](std::initializer_list<std::vector<QString>> parts) {
        std::vector<QString> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    struct Row {
        const char* name;
        std::vector<TPreviewButton> buttons;
        std::vector<QString> expected;
    };
    // Whatever order the options come in, the bar keeps Print, zoom, page setup, navigator,
    // export.
    const Row rows[] = {
        {"all",
         {TPreviewButton::Print, TPreviewButton::Zoom, TPreviewButton::PageSetup,
          TPreviewButton::Navigator, TPreviewButton::QuickExport},
         join({{"Print_ACT"}, zoom, {"PageSetup_ACT"}, navigator, {"ExportPdf_ACT"}})},
        // The bar's order stays whatever the order of the options.
        {"reversed",
         {TPreviewButton::QuickExport, TPreviewButton::Navigator, TPreviewButton::PageSetup,
          TPreviewButton::Zoom, TPreviewButton::Print},
         join({{"Print_ACT"}, zoom, {"PageSetup_ACT"}, navigator, {"ExportPdf_ACT"}})},
        {"print only", {TPreviewButton::Print}, {"Print_ACT"}},
        {"zoom and navigator",
         {TPreviewButton::Zoom, TPreviewButton::Navigator},
         join({zoom, navigator})},
        {"page setup and export",
         {TPreviewButton::PageSetup, TPreviewButton::QuickExport},
         {"PageSetup_ACT", "ExportPdf_ACT"}},
        {"none", {}, {}},
        // Buttons the window does not have add nothing.
        {"unsupported", {TPreviewButton::FullScreen, TPreviewButton::EMail}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        printing::TfrxReport report;
        report.PreviewOptions.buttons = row.buttons;
        AddPages(report, 3);
        auto window = Open(report);
        EXPECT_EQ(ToolBarNames(*window->ToolBar()), row.expected);
        // Only the bar's actions exist: no hidden one is left to be found by name.
        for (const char* name :
             {"Print_ACT", "Zoom_ACT", "PageSetup_ACT", "FirstPage_ACT", "PriorPage_ACT",
              "NextPage_ACT", "LastPage_ACT", "ExportPdf_ACT"}) {
            // The name is compared as QLatin1String against the QString names of the row.
            const bool expected = std::find(row.expected.begin(), row.expected.end(),
                                            QLatin1String(name)) != row.expected.end();
            EXPECT_EQ(Action(*window, name) != nullptr, expected) << name;
        }
    }
}

TEST_F(PreviewFixture, ButtonsHaveTheirCaptionsAndPersianTips)
{
    printing::TfrxReport report;
    AddPages(report, 3);
    auto window = Open(report);
    struct Row {
        const char* name;
        // An empty text skips only the caption check; the tooltip must still hold a Persian
        // letter.
        QString text; // empty: not checked
    };
    const Row rows[] = {
        {"Print_ACT", QStringLiteral("چاپ")},
        {"PageSetup_ACT", QStringLiteral("تنظیمات صفحه")},
        {"ExportPdf_ACT", QStringLiteral("PDF")},
        {"ZoomIn_ACT", {}},
        {"ZoomOut_ACT", {}},
        {"Zoom_ACT", {}},
        {"FirstPage_ACT", {}},
        {"PriorPage_ACT", {}},
        {"NextPage_ACT", {}},
        {"LastPage_ACT", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QAction* action = Action(*window, row.name);
        ASSERT_NE(action, nullptr);
        if (!row.text.isEmpty()) {
            EXPECT_EQ(action->text(), row.text);
        }
        EXPECT_TRUE(HasPersianLetter(action->toolTip())) << action->toolTip().toStdString();
    }
    auto* pageNumber = window->findChild<QSpinBox*>(QStringLiteral("PageNumber_SPN"));
    ASSERT_NE(pageNumber, nullptr);
    EXPECT_TRUE(HasPersianLetter(pageNumber->toolTip()));
}

TEST_F(PreviewFixture, ThumbnailsShowOnRequestOnePerPageAtTheOutlineWidth)
{
    struct Row {
        int pages;
        bool visible;
        int outlineWidth;
    };
    // A report with no pages still shows an empty list when asked for; a hidden list still exists
    // and still has one row per page.
    const Row rows[] = {{7, true, 180}, {1, true, 120}, {0, true, 180}, {5, false, 180}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.pages) + (row.visible ? " shown" : " hidden"));
        printing::TfrxReport report;
        report.PreviewOptions.thumbnailVisible = row.visible;
        report.PreviewOptions.outlineWidth = row.outlineWidth;
        AddPages(report, row.pages);
        auto window = Open(report);
        QListView* thumbnails = window->Thumbnails();
        ASSERT_NE(thumbnails, nullptr);
        EXPECT_EQ(thumbnails->isVisible(), row.visible);
        EXPECT_EQ(thumbnails->model()->rowCount(), row.pages);
        if (row.visible) {
            // The list's width may differ from the outline width by up to 4 pixels.
            EXPECT_NEAR(thumbnails->width(), row.outlineWidth, 4);
        }
    }
}

TEST_F(PreviewFixture, ClickingAThumbnailGoesToItsPage)
{
    printing::TfrxReport report;
    report.PreviewOptions.thumbnailVisible = true;
    AddPages(report, 12, {210, 297});
    auto window = Open(report);
    window->SetZoomMode(PreviewWindow::ZoomMode::PageWidth);
    QListView* thumbnails = window->Thumbnails();
    const QScrollBar* scroll = window->PagesArea()->verticalScrollBar();
    // The order jumps forward and back, and ends at page 0.
    for (int page : {8, 2, 11, 0}) {
        SCOPED_TRACE(page);
        const QModelIndex index = thumbnails->model()->index(page, 0);
        // Scrolling the item into view first makes sure the click lands on it.
        thumbnails->scrollTo(index);
        const int before = scroll->value();
        QTest::mouseClick(thumbnails->viewport(), Qt::LeftButton, {},
                          thumbnails->visualRect(index).center());
        EXPECT_EQ(window->CurrentPage(), page);
        EXPECT_EQ(thumbnails->currentIndex().row(), page);
        // Clicking page 0 while already at the top cannot move the scroll bar, so that one case is
        // left unchecked.
        if (page != 0 || before != 0) {
            EXPECT_NE(scroll->value(), before);
        }
    }
    // The last click, on page 0, brings the view back to the top.
    EXPECT_EQ(scroll->value(), 0);
}

TEST_F(PreviewFixture, NavigatorMovesThroughThePagesAndStopsAtTheEnds)
{
    printing::TfrxReport report;
    report.PreviewOptions.thumbnailVisible = true;
    AddPages(report, 5, {210, 297});
    auto window = Open(report);
    window->SetZoomMode(PreviewWindow::ZoomMode::PageWidth);
    auto* pageNumber = window->findChild<QSpinBox*>(QStringLiteral("PageNumber_SPN"));
    ASSERT_NE(pageNumber, nullptr);
    struct Row {
        const char* press; // null: the starting state
        int page;
        bool back;    // first and prior enabled
        bool forward; // next and last enabled
    };
    // Prior on the first page and Next on the last change nothing; first and prior are disabled
    // only on page 0, next and last only on page 4.
    const Row rows[] = {
        {nullptr, 0, false, true},        {"PriorPage_ACT", 0, false, true},
        {"NextPage_ACT", 1, true, true},  {"NextPage_ACT", 2, true, true},
        {"LastPage_ACT", 4, true, false}, {"NextPage_ACT", 4, true, false},
        {"PriorPage_ACT", 3, true, true}, {"FirstPage_ACT", 0, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.press ? row.press : "start");
        if (row.press) {
            QAction* action = Action(*window, row.press);
            ASSERT_NE(action, nullptr);
            action->trigger();
        }
        EXPECT_EQ(window->CurrentPage(), row.page);
        // The spin box counts pages from 1, the window from 0.
        EXPECT_EQ(pageNumber->value(), row.page + 1);
        EXPECT_EQ(window->Thumbnails()->currentIndex().row(), row.page);
        EXPECT_EQ(Action(*window, "FirstPage_ACT")->isEnabled(), row.back);
        EXPECT_EQ(Action(*window, "PriorPage_ACT")->isEnabled(), row.back);
        EXPECT_EQ(Action(*window, "NextPage_ACT")->isEnabled(), row.forward);
        EXPECT_EQ(Action(*window, "LastPage_ACT")->isEnabled(), row.forward);
    }

    // A number typed into the field goes to that page.
    pageNumber->setValue(4);
    // Typing 4 goes to page index 3, which is not the last of five, so Next is enabled again.
    EXPECT_EQ(window->CurrentPage(), 3);
    EXPECT_TRUE(Action(*window, "NextPage_ACT")->isEnabled());
}

TEST_F(PreviewFixture, ScrollingTheViewMovesTheCurrentPage)
{
    printing::TfrxReport report;
    AddPages(report, 10, {210, 297});
    auto window = Open(report);
    window->SetZoomMode(PreviewWindow::ZoomMode::PageWidth);
    QScrollBar* scroll = window->PagesArea()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    scroll->setValue(scroll->maximum());
    // At the bottom of the scroll range the top of the view may still lie in page 8, so 8 or 9 are
    // both accepted.
    EXPECT_GE(window->CurrentPage(), 8);
    EXPECT_TRUE(Action(*window, "FirstPage_ACT")->isEnabled());
    scroll->setValue(0);
    EXPECT_EQ(window->CurrentPage(), 0);
    EXPECT_FALSE(Action(*window, "PriorPage_ACT")->isEnabled());
}

TEST_F(PreviewFixture, AnEmptyReportOpensWithNothingToMoveToPrintOrSave)
{
    printing::TfrxReport report;
    report.PreviewOptions.thumbnailVisible = true;
    auto window = Open(report);
    // A window with no pages must still paint.
    EXPECT_FALSE(window->grab().isNull());
    EXPECT_EQ(window->CurrentPage(), -1);
    EXPECT_EQ(window->Thumbnails()->model()->rowCount(), 0);
    for (const char* name : {"FirstPage_ACT", "PriorPage_ACT", "NextPage_ACT", "LastPage_ACT",
                             "Print_ACT", "ExportPdf_ACT"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(Action(*window, name), nullptr);
        EXPECT_FALSE(Action(*window, name)->isEnabled());
    }
    EXPECT_FALSE(window->findChild<QSpinBox*>(QStringLiteral("PageNumber_SPN"))->isEnabled());
    // Navigation and zoom calls on an empty report leave the current page at -1.
    window->GoToPage(3);
    window->SetZoomMode(PreviewWindow::ZoomMode::WholePage);
    window->SetZoomPercent(200);
    EXPECT_EQ(window->CurrentPage(), -1);
}

TEST_F(PreviewFixture, ExportWritesEveryPageToTheChosenFileAndSaysWhere)
{
    struct Row {
        QString documentName;
        QString suggested;
    };
    const Row rows[] = {
        {QStringLiteral("labels"), QStringLiteral("labels.pdf")},
        {QStringLiteral("untitled"), QStringLiteral("untitled.pdf")},
        {QStringLiteral("برچسب ها"), QStringLiteral("برچسب ها.pdf")},
        // The unsaved mark never reaches a file name.
        {QStringLiteral("labels*"), QStringLiteral("labels.pdf")},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.documentName.toStdString());
        messages.Clear();
        printing::TfrxReport report;
        report.ReportOptions.name = kTitle;
        report.ReportOptions.documentName = row.documentName;
        AddPages(report, 3);
        auto window = Open(report);
        // Each row writes its own file, out1.pdf to out4.pdf, so rows cannot see each other's
        // output.
        const QString path = dir.filePath(QStringLiteral("out%1.pdf").arg(++n));
        // The scripted save dialog answers its next call with this path.
        dialogs.QueueFileName(path);
        Action(*window, "ExportPdf_ACT")->trigger();

        ASSERT_FALSE(dialogs.fileCalls().empty());
        const auto& call = dialogs.fileCalls().back();
        EXPECT_EQ(call.kind, ScriptedDialogPresenter::Kind::Save);
        // The suggested name is the document name plus ".pdf", with a trailing "*" dropped, e.g.
        // "labels*" gives "labels.pdf".
        EXPECT_EQ(call.request.fileName, row.suggested);
        EXPECT_EQ(call.request.filter, QStringLiteral("PDF|*.pdf"));
        EXPECT_EQ(call.request.defaultExtension, QStringLiteral(".pdf"));
        EXPECT_EQ(PdfPages(path).size(), 3u);
        ASSERT_EQ(messages.tasks().size(), 1u);
        const TaskMessage& told = messages.tasks()[0];
        EXPECT_EQ(told.kind, MessageKind::Information);
        EXPECT_EQ(told.instruction, QStringLiteral("پیام"));
        EXPECT_TRUE(told.content.startsWith(QStringLiteral("فایل PDF در این مسیر ذخیره شد:")))
            << told.content.toStdString();
        // The message shows the path with the platform's native separators.
        EXPECT_TRUE(told.content.contains(QDir::toNativeSeparators(path)))
            << told.content.toStdString();
    }
}

TEST_F(PreviewFixture, CancelledExportWritesAndSaysNothing)
{
    printing::TfrxReport report;
    report.ReportOptions.documentName = QStringLiteral("labels");
    AddPages(report, 2);
    auto window = Open(report);
    // The next save dialog is cancelled: no file is written and no message is shown.
    dialogs.QueueCancel();
    Action(*window, "ExportPdf_ACT")->trigger();
    EXPECT_EQ(dialogs.fileCalls().size(), 1u);
    EXPECT_TRUE(messages.tasks().empty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// A PDF goes to some printer later: its codes are checked at the PDF's resolution first, and
// the user who cancels the check's message gets no file.
TEST_F(PreviewFixture, ExportRunsThePrePrintCheckAtThePdfsResolution)
{
    for (const bool printAnyway : {false, true}) {
        SCOPED_TRACE(printAnyway ? "printed anyway" : "cancelled");
        printing::TfrxReport report;
        report.ReportOptions.documentName = QStringLiteral("labels");
        std::vector<int> checkedAt;
        // The check gets the resolution in dots per inch and returns whether to go on; false keeps
        // the file from being written.
        report.PrintOptions.beforePrinting = [&](int dpi) {
            checkedAt.push_back(dpi);
            return printAnyway;
        };
        AddPages(report, 2);
        auto window = Open(report);
        const QString path =
            dir.filePath(printAnyway ? QStringLiteral("kept.pdf") : QStringLiteral("held.pdf"));
        dialogs.QueueFileName(path);
        Action(*window, "ExportPdf_ACT")->trigger();
        // Called once per export, at 300 dpi.
        EXPECT_EQ(checkedAt, std::vector<int>{300});
        EXPECT_EQ(QFile::exists(path), printAnyway);
    }
}

TEST_F(PreviewFixture, ExportToAnUnwritablePathReportsTheFailure)
{
    printing::TfrxReport report;
    report.ReportOptions.documentName = QStringLiteral("labels");
    AddPages(report, 2);
    auto window = Open(report);
    // The folder does not exist, so writing fails and an error message with details is shown.
    const QString path = dir.filePath(QStringLiteral("missing/folder/labels.pdf"));
    dialogs.QueueFileName(path);
    Action(*window, "ExportPdf_ACT")->trigger();
    ASSERT_EQ(messages.tasks().size(), 1u);
    const TaskMessage& told = messages.tasks()[0];
    EXPECT_EQ(told.kind, MessageKind::Error);
    EXPECT_EQ(told.content, QStringLiteral("ذخیره فایل PDF با مشکل مواجه شد."));
    EXPECT_FALSE(told.details.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PreviewFixture, PrintAsksThePrinterAndSendsThePagesItChose)
{
    struct Row {
        const char* name;
        bool accept;
        QPrinter::PrintRange range;
        int from, to;
        std::vector<int> pages; // 0-based pages expected in the output; none: no file
    };
    // The dialog's page numbers count from 1: "a range" 2 to 3 gives pages 1 and 2, a range
    // running past the last page is cut at it, and a range starting past it prints nothing and
    // shows no message.
    const Row rows[] = {
        {"all pages", true, QPrinter::AllPages, 0, 0, {0, 1, 2, 3}},
        {"a range", true, QPrinter::PageRange, 2, 3, {1, 2}},
        {"a range past the end", true, QPrinter::PageRange, 3, 99, {2, 3}},
        {"the current page", true, QPrinter::CurrentPage, 0, 0, {1}},
        {"a range past the end only", true, QPrinter::PageRange, 5, 9, {}},
        {"cancelled", false, QPrinter::AllPages, 0, 0, {}},
    };
    // Pages of different sizes show which ones were printed.
    const QSizeF sizes[] = {{210, 297}, {110, 44}, {100, 150}, {148, 210}};
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        printing::TfrxReport report;
        for (const QSizeF& size : sizes)
            AddPages(report, 1, size);
        const QString path = dir.filePath(QStringLiteral("printed%1.pdf").arg(++n));
        int asked = 0;
        QWidget* askedParent = nullptr;
        // Captures `row` and `path` by reference; it is set again for each row before the window
        // opens.
        questions.askPrinter = [&](QPrinter& asking, QWidget* parent) {
            ++asked;
            askedParent = parent;
            // The print dialog must be given the fixture's printer, not a copy.
            EXPECT_EQ(&asking, &printer);
            asking.setOutputFormat(QPrinter::PdfFormat);
            asking.setOutputFileName(path);
            asking.setPrintRange(row.range);
            asking.setFromTo(row.from, row.to);
            return row.accept;
        };
        auto window = Open(report);
        // Makes page 1 current, which the CurrentPage row prints.
        window->GoToPage(1);
        Action(*window, "Print_ACT")->trigger();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(askedParent, window.get());
        if (row.pages.empty()) {
            EXPECT_FALSE(QFile::exists(path));
            EXPECT_TRUE(messages.tasks().empty());
            continue;
        }
        const std::vector<QSizeF> printed = PdfPages(path);
        ASSERT_EQ(printed.size(), row.pages.size());
        for (std::size_t i = 0; i < printed.size(); ++i) {
            // Each page had its own paper size, so the output's sizes show which pages went out;
            // kPointsPerMM converts millimetres to PDF points.
            const QSizeF expected = sizes[row.pages[i]];
            EXPECT_NEAR(printed[i].width(), expected.width() * kPointsPerMM, 0.5) << i;
            EXPECT_NEAR(printed[i].height(), expected.height() * kPointsPerMM, 0.5) << i;
        }
        EXPECT_TRUE(messages.tasks().empty());
    }
}

TEST_F(PreviewFixture, PageSetupWorksOnThePrinterThePrintButtonUses)
{
    printing::TfrxReport report;
    AddPages(report, 2);
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    std::vector<QPrinter*> setUp;
    QString nameAtPrint;
    questions.askPageSetup = [&](QPrinter& asking, QWidget*) {
        setUp.push_back(&asking);
        // A setting made in page setup must still be on the printer when the print dialog opens.
        asking.setDocName(QStringLiteral("chosen in page setup"));
        return true;
    };
    questions.askPrinter = [&](QPrinter& asking, QWidget*) {
        nameAtPrint = asking.docName();
        asking.setOutputFormat(QPrinter::PdfFormat);
        asking.setOutputFileName(path);
        return true;
    };
    auto window = Open(report);
    Action(*window, "PageSetup_ACT")->trigger();
    Action(*window, "Print_ACT")->trigger();
    ASSERT_EQ(setUp.size(), 1u);
    EXPECT_EQ(setUp[0], &printer);
    EXPECT_EQ(nameAtPrint, QStringLiteral("chosen in page setup"));
    EXPECT_EQ(PdfPages(path).size(), 2u);
}

TEST_F(PreviewFixture, APrinterThatCannotStartIsReported)
{
    printing::TfrxReport report;
    AddPages(report, 2);
    questions.askPrinter = [&](QPrinter& asking, QWidget*) {
        asking.setOutputFormat(QPrinter::PdfFormat);
        // A missing folder keeps the PDF printer from starting, which must be reported as an error
        // with details.
        asking.setOutputFileName(dir.filePath(QStringLiteral("missing/printed.pdf")));
        return true;
    };
    auto window = Open(report);
    Action(*window, "Print_ACT")->trigger();
    ASSERT_EQ(messages.tasks().size(), 1u);
    EXPECT_EQ(messages.tasks()[0].kind, MessageKind::Error);
    EXPECT_FALSE(messages.tasks()[0].details.isEmpty());
}

TEST_F(PreviewFixture, OnlyThePagesInViewAreDrawn)
{
    printing::TfrxReport report;
    report.PreviewOptions.thumbnailVisible = true;
    report.PreviewOptions.outlineWidth = 180;
    AddPages(report, 300, {210, 297});
    std::set<int> pages;
    std::set<int> thumbnails;
    // Thumbnails may be kept once drawn: one drawn before need not be drawn again.
    std::set<int> everyThumbnail;
    // Built directly rather than with Open, so the render observer is in place before the first
    // paint.
    auto window = std::make_unique<PreviewWindow>(report, printer, questions, messages, dialogs);
    window->SetRenderObserver([&](PreviewWindow::RenderKind kind, int page) {
        if (kind == PreviewWindow::RenderKind::Page) {
            pages.insert(page);
        } else {
            thumbnails.insert(page);
            everyThumbnail.insert(page);
        }
    });
    window->resize(900, 700);
    window->show();
    window->SetZoomMode(PreviewWindow::ZoomMode::PageWidth);
    // Grabbing the viewports makes both paint now, so the observer sees what is drawn for the
    // current view.
    QImage shown = window->PagesArea()->viewport()->grab().toImage();
    window->Thumbnails()->viewport()->grab();

    // At page width only page 0 is in view at the start, so only it is drawn.
    EXPECT_EQ(pages, (std::set<int>{0}));
    EXPECT_FALSE(thumbnails.empty());
    EXPECT_LT(thumbnails.size(), 10u);
    EXPECT_GT(RedPixels(shown), 1000) << "the label is drawn on the page";

    for (int page : {150, 299, 0}) {
        SCOPED_TRACE(page);
        pages.clear();
        thumbnails.clear();
        window->GoToPage(page);
        shown = window->PagesArea()->viewport()->grab().toImage();
        window->Thumbnails()->viewport()->grab();
        EXPECT_TRUE(pages.count(page));
        // The page gone to is drawn, and at most one more that shares the view with it.
        EXPECT_LE(pages.size(), 2u);
        // The thumbnail of the page gone to must have been drawn at some point, now or before.
        EXPECT_TRUE(everyThumbnail.count(page));
        EXPECT_LT(thumbnails.size(), 10u);
        // The window keeps at most two page images at a time.
        EXPECT_LE(window->CachedPageImages(), 2);
        EXPECT_GT(RedPixels(shown), 1000);
    }

    // Pages kept as pictures are not drawn again while they stay in view.
    pages.clear();
    // Grabbing again without moving: pages kept as pictures are not drawn again.
    window->PagesArea()->viewport()->grab();
    EXPECT_TRUE(pages.empty());
    // Over every jump, fewer than 40 of the 300 thumbnails are ever drawn.
    EXPECT_LT(everyThumbnail.size(), 40u);
}

TEST_F(PreviewFixture, ZoomStepsFitsAndKeepsTheCurrentPage)
{
    printing::TfrxReport report;
    AddPages(report, 20, {210, 297});
    auto window = Open(report);
    QAbstractScrollArea* area = window->PagesArea();
    QAction* zoom = Action(*window, "Zoom_ACT");
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(zoom->menu(), nullptr);

    window->GoToPage(7);
    struct Row {
        const char* press; // an action of the bar or of the zoom menu
        int percent;       // 0: a fit, checked below
    };
    // Zoom In and Out step by 25 between 100 and 150; 400 is the top and 10 the bottom, where a
    // further step in that direction changes nothing.
    const Row rows[] = {
        {"Zoom100_ACT", 100}, {"ZoomIn_ACT", 125},  {"ZoomIn_ACT", 150},
        {"ZoomOut_ACT", 125}, {"Zoom400_ACT", 400}, {"ZoomIn_ACT", 400},
        {"Zoom10_ACT", 10},   {"ZoomOut_ACT", 10},  {"Zoom50_ACT", 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.press);
        QAction* action = Action(*window, row.press);
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_EQ(window->ZoomPercent(), row.percent);
        // The zoom button's caption shows the current percent, e.g. "125%".
        EXPECT_EQ(zoom->text(), QStringLiteral("%1%").arg(row.percent));
        EXPECT_EQ(window->CurrentPage(), 7);
    }

    // The page width fills the view across; the whole page fits both ways.
    Action(*window, "ZoomPageWidth_ACT")->trigger();
    EXPECT_EQ(window->Zoom(), PreviewWindow::ZoomMode::PageWidth);
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
    // The page width in screen pixels: millimetres times zoom over 100 times dots per inch over
    // 25.4, e.g. 210 mm at 100% and 96 dpi is about 794 pixels.
    const double across = 210 * window->ZoomPercent() / 100.0 * window->logicalDpiX() / 25.4;
    // Page width leaves at most 40 pixels of the view unfilled and no horizontal scrolling.
    EXPECT_GT(across, area->viewport()->width() - 40);
    EXPECT_EQ(window->CurrentPage(), 7);

    Action(*window, "ZoomWholePage_ACT")->trigger();
    const double down = 297 * window->ZoomPercent() / 100.0 * window->logicalDpiY() / 25.4;
    // The whole page fits the view's height and leaves less than 40 pixels unfilled.
    EXPECT_LE(down, area->viewport()->height());
    EXPECT_GT(down, area->viewport()->height() - 40);
    EXPECT_EQ(window->CurrentPage(), 7);

    // A fit follows the window's size.
    const int before = window->ZoomPercent();
    window->resize(1200, 1000);
    QApplication::processEvents();
    // A larger window gives a larger fitted zoom.
    EXPECT_GT(window->ZoomPercent(), before);
}

TEST_F(PreviewFixture, WidePagesStartAtTheRightAndZoomAboutTheMiddle)
{
    printing::TfrxReport report;
    AddPages(report, 3, {210, 297});
    auto window = Open(report);
    QAbstractScrollArea* area = window->PagesArea();
    QScrollBar* across = area->horizontalScrollBar();
    window->SetZoomPercent(400);
    ASSERT_GT(across->maximum(), 0);
    // At 400% the page is wider than the view, and the horizontal scroll bar sits about at the
    // middle of its range.
    EXPECT_NEAR(across->value(), across->maximum() / 2, 2);

    // In a right-to-left view the scroll bar's start shows the pages' right edge.
    const QColor gap(0x80, 0x80, 0x80);
    struct Row {
        const char* name;
        int value;
        int outside; // a column of the view beside the page
        int inside;  // a column on the page's white margin
    };
    const int width = area->viewport()->width();
    // At value 0 the right edge of the view shows grey outside the page and white margin just
    // inside it; at the maximum the same holds at the left edge.
    const Row rows[] = {
        {"start", 0, width - 3, width - 20},
        {"end", across->maximum(), 2, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        across->setValue(row.value);
        const QImage shown = area->viewport()->grab().toImage();
        const int y = shown.height() / 2;
        EXPECT_EQ(shown.pixelColor(row.outside, y), gap);
        EXPECT_EQ(shown.pixelColor(row.inside, y), QColor(Qt::white));
    }
}

// Printing without the preview asks through the same questions, and sends only the pages of
// the last preparation.
TEST(PrintTargetPrint, AsksThroughItsQuestionsAndPrintsTheLastPreparation)
{
    struct Row {
        const char* name;
        bool accept;
        bool printed;
    };
    const Row rows[] = {{"accepted", true, true}, {"cancelled", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        printing::TfrxReport report;
        AddPages(report, 2, {210, 297});
        // Two preparations: only the last one's three 110 mm pages are printed.
        AddPages(report, 3, {110, 44});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("printed.pdf"));
        ScriptedDialogPresenter dialogs;
        ScriptedMessagePresenter messages;
        QtPrintTarget target(messages, dialogs);
        int asked = 0;
        // `also` counts the print dialogs: exactly one per PrintPages call, whether accepted or
        // not.
        target.SetPrinterQuestions(PrintToFile(path, row.accept, [&asked](QPrinter&) { ++asked; }));
        EXPECT_EQ(target.PrintPages(report), row.printed);
        EXPECT_EQ(asked, 1);
        // Ends the job, which writes the PDF; a cancelled dialog leaves no file, so no pages are
        // read back.
        target.EndPrinting();
        const std::vector<QSizeF> pages = PdfPages(path);
        ASSERT_EQ(pages.size(), row.printed ? 3u : 0u);
        for (const QSizeF& page : pages)
            EXPECT_NEAR(page.width(), 110 * kPointsPerMM, 0.5);
    }
}

// A print job sends its sheets one call at a time, the print dialog before the first only: the
// pages chosen there are counted over the whole job, and a file gets every sheet printed.
TEST(PrintTargetPrint, ThePageRangeOfTheFirstDialogCountsTheJobsSheets)
{
    struct Row {
        const char* name;
        // With `from` at 0 the dialog sets no range.
        int from; // 0: all pages
        int to;
        std::vector<int> printed; // sheet numbers from 1
    };
    const Row rows[] = {{"all pages", 0, 0, {1, 2, 3, 4}},
                        {"sheets 2 to 3", 2, 3, {2, 3}},
                        {"from sheet 4 on", 4, 9, {4}},
                        {"past the last sheet", 5, 6, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
        ScriptedDialogPresenter dialogs;
        ScriptedMessagePresenter messages;
        QtPrintTarget target(messages, dialogs);
        // The range is set in the first dialog only, yet applies to every sheet of the job.
        target.SetPrinterQuestions(PrintToFile(path, true, [&row](QPrinter& printer) {
            if (row.from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(row.from, row.to);
            }
        }));
        printing::TfrxReport report;
        for (int sheet = 1; sheet <= 4; ++sheet) {
            // Each sheet's own paper width tells them apart.
            AddPages(report, 1, {100.0 + sheet, 44});
            // Only the first sheet asks through the dialog; later calls use the printer already
            // chosen.
            report.PrintOptions.showDialog = sheet == 1;
            // PrintPages returns true for every sheet, even one the range leaves out.
            EXPECT_TRUE(target.PrintPages(report));
        }
        target.EndPrinting();
        // Printed to a file, the job's sheets are one document.
        std::vector<int> printed;
        for (const QSizeF& page : PdfPages(path))
            printed.push_back(int(std::lround(page.width() / kPointsPerMM)) - 100);
        // A range starting past the last sheet prints nothing.
        EXPECT_EQ(printed, row.printed);
    }
}

// The print target's preview is this window: modal over the active window, printing through
// the target's printer questions.
TEST(PrintTargetPreview, ShowsTheWindowModallyOverTheActiveWindowAndPrintsThroughItsQuestions)
{
    printing::TfrxReport report;
    report.ReportOptions.name = kTitle;
    AddPages(report, 3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    ScriptedDialogPresenter dialogs;
    ScriptedMessagePresenter messages;
    QtPrintTarget target(messages, dialogs);
    target.SetPrinterQuestions(PrintToFile(path));

    QWidget main;
    // Shown and active, so the preview has a window to be modal over and parented to.
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    // A quit request an earlier test left behind would end the window's event loop at once;
    // one application loop run here takes it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();

    bool seen = false;
    // Polls every 20 ms, 250 times, about five seconds, for the preview's modal loop.
    QTimer poll;
    int tries = 250;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Once ShowPreview's loop runs, the preview is the active modal widget.
        auto* window = qobject_cast<PreviewWindow*>(QApplication::activeModalWidget());
        if (!window) {
            if (--tries == 0) {
                poll.stop();
                ADD_FAILURE() << "no preview is showing";
            }
            return;
        }
        poll.stop();
        seen = true;
        EXPECT_EQ(window->windowTitle(), kTitle);
        EXPECT_EQ(window->parentWidget(), &main);
        EXPECT_NE(window->windowModality(), Qt::NonModal);
        EXPECT_EQ(window->layoutDirection(), Qt::RightToLeft);
        // Prints through the target's questions from inside the loop, then closes the window,
        // which lets ShowPreview return.
        window->findChild<QAction*>(QStringLiteral("Print_ACT"))->trigger();
        window->close();
    });
    poll.start(20);
    // Blocks until the preview window is closed.
    target.ShowPreview(report);
    ASSERT_TRUE(seen);
    EXPECT_EQ(PdfPages(path).size(), 3u);
}

} // namespace
} // namespace vantu::app
