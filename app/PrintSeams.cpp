#include "app/PrintSeams.h"

#include "app/PreviewWindow.h"

#include "printing/CalibrationStore.h"
#include "printing/Printers.h"

#include <QApplication>
#include <QBuffer>
#include <QFormLayout>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QSpinBox>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vantu::app {

namespace {

QPageLayout LayoutOf(const printing::TPreparedPage& page)
{
    return QPageLayout(
        QPageSize(page.paperSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

// The options the print dialog's printer properties chose ("Resolution", "300dpi", ...): Qt
// keeps them on the print engine under this key, as name and value in turn.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

printing::TPrinterOptions DialogOptions(QPrinter& printer)
{
    printing::TPrinterOptions options;
    const QStringList pairs = printer.printEngine()->property(kCupsOptionsKey).toStringList();
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        options.emplace_back(pairs[i].toStdString(), pairs[i + 1].toStdString());
    return options;
}

// A queue of the print system, printed to as itself rather than into a file.
bool IsPrintQueue(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty() &&
           printing::PrintersAvailable() &&
           printing::FindPrinter(printer.printerName().toStdString()).has_value();
}

// Pages [first, last) to a print queue as one PDF job at the queue's resolution, on media of
// the page's own size and never scaled: Qt's own printing lays pages out at a resolution the
// queue does not have, and leaves the fitting to filters that move every bar off the dots.
void SubmitToQueue(const printing::TfrxReport& report, QPrinter& printer, int first, int last)
{
    printing::TPdfSettings settings;
    settings.resolution = PrinterDpi(printer);
    settings.calibration = CalibrationOf(printer);
    settings.firstPage = first;
    settings.pageCount = last - first;
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    report.ExportPdf(pdf, settings);
    printing::TPrintSubmission job;
    job.printer = printer.printerName().toStdString();
    const QString title = report.ReportOptions.documentName.isEmpty()
                              ? report.ReportOptions.name
                              : report.ReportOptions.documentName;
    job.title = title.toStdString();
    const QSizeF paper = report.PreparedPage(first).paperSize;
    job.pageWidthMM = paper.width();
    job.pageHeightMM = paper.height();
    job.options = DialogOptions(printer);
    if (printer.copyCount() > 1)
        job.options.emplace_back("copies", std::to_string(printer.copyCount()));
    try {
        printing::SubmitPdf(job, std::string_view(pdf.data().constData(), pdf.data().size()));
    } catch (const printing::PrinterError& e) {
        throw std::runtime_error(e.what());
    }
}

} // namespace

int PrinterDpi(QPrinter& printer)
{
    if (IsPrintQueue(printer)) {
        try {
            return printing::JobResolution(printer.printerName().toStdString(),
                                           DialogOptions(printer));
        } catch (const printing::PrinterError&) {
            // A queue that does not say: the printer's own word, as on other systems.
        }
    }
    return printer.resolution();
}

printing::TCalibration CalibrationOf(const QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.outputFileName().isEmpty())
        return {};
    return printing::TCalibrationStore().Load(printer.printerName());
}

void RenderPreparedPages(const printing::TfrxReport& report, QPrinter& printer, int first, int last)
{
    if (first >= last)
        return;
    if (IsPrintQueue(printer)) {
        SubmitToQueue(report, printer, first, last);
        return;
    }
    const printing::TCalibration calibration = CalibrationOf(printer);
    printer.setFullPage(true);
    printer.setPageLayout(LayoutOf(report.PreparedPage(first)));
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("The printer could not start printing");
    for (int i = first; i < last; ++i) {
        if (i > first) {
            // Only PDF output can change the paper while printing; the sheets of one job
            // share one size anyway, and a roll page is as large as the one before it.
            const QPageLayout layout = LayoutOf(report.PreparedPage(i));
            if (!layout.pageSize().isEquivalentTo(printer.pageLayout().pageSize()))
                printer.setPageLayout(layout);
            printer.newPage();
        }
        report.RenderPreparedPage(i, painter, printer.resolution() / 25.4, 0, calibration);
    }
    painter.end();
}

PrinterQuestions QtPrinterQuestions()
{
    PrinterQuestions questions;
    questions.askPrinter = [](QPrinter& printer, QWidget* parent) {
        QPrintDialog dialog(&printer, parent);
        dialog.setLayoutDirection(Qt::RightToLeft);
        return dialog.exec() == QDialog::Accepted;
    };
    questions.askJob = [](QPrinter& printer, QWidget* parent, printing::TJobOptions& options) {
        QPrintDialog dialog(&printer, parent);
        dialog.setLayoutDirection(Qt::RightToLeft);
        // A partly used sheet: the places already peeled off are skipped.
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("StartPlace_PNL"));
        page->setWindowTitle(QStringLiteral("برچسب ها"));
        auto* form = new QFormLayout(page);
        auto* start = new QSpinBox(page);
        start->setObjectName(QStringLiteral("StartLabel_EDT"));
        start->setRange(1, std::max(options.placesPerSheet, 1));
        start->setValue(std::clamp(options.startLabel, 1, std::max(options.placesPerSheet, 1)));
        start->setToolTip(QStringLiteral("جای برچسب در برگه اول: از گوشه بالا و چپ، ردیف به ردیف"));
        form->addRow(QStringLiteral("شروع از برچسب شماره:"), start);
        dialog.setOptionTabs({page});
        if (dialog.exec() != QDialog::Accepted)
            return false;
        options.startLabel = start->value();
        return true;
    };
    questions.askPageSetup = [](QPrinter& printer, QWidget* parent) {
        QPageSetupDialog dialog(&printer, parent);
        dialog.setLayoutDirection(Qt::RightToLeft);
        return dialog.exec() == QDialog::Accepted;
    };
    return questions;
}

QtPrintTarget::QtPrintTarget(MessagePresenter& messages, DialogPresenter& dialogs)
    : messages_(messages), dialogs_(dialogs)
{
}
QtPrintTarget::~QtPrintTarget()
{
    EndPrinting();
}

void QtPrintTarget::EndPrinting()
{
    chosen_ = false;
    if (filePainter_) {
        filePainter_->end();
        filePainter_.reset();
    }
}

void QtPrintTarget::AppendToFile(const printing::TfrxReport& report, QPrinter& printer, int first,
                                 int last)
{
    for (int i = first; i < last; ++i) {
        const QPageLayout layout = LayoutOf(report.PreparedPage(i));
        if (!filePainter_) {
            printer.setFullPage(true);
            printer.setPageLayout(layout);
            auto painter = std::make_unique<QPainter>();
            if (!painter->begin(&printer))
                throw std::runtime_error("The printer could not start printing");
            filePainter_ = std::move(painter);
        } else {
            if (!layout.pageSize().isEquivalentTo(printer.pageLayout().pageSize()))
                printer.setPageLayout(layout);
            printer.newPage();
        }
        report.RenderPreparedPage(i, *filePainter_, printer.resolution() / 25.4);
    }
}

QPrinter& QtPrintTarget::Printer(const printing::TfrxReport& report)
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!report.PrintOptions.printer.isEmpty())
        printer_->setPrinterName(report.PrintOptions.printer);
    return *printer_;
}

bool QtPrintTarget::AskForJob(const printing::TfrxReport& report, printing::TJobOptions* options)
{
    QPrinter& printer = Printer(report);
    EndPrinting();
    QWidget* parent = QApplication::activeWindow();
    const bool asked = options && questions_.askJob ? questions_.askJob(printer, parent, *options)
                                                    : questions_.askPrinter &&
                                                          questions_.askPrinter(printer, parent);
    if (!asked)
        return false;
    if (report.PrintOptions.beforePrinting &&
        !report.PrintOptions.beforePrinting(PrinterDpi(printer)))
        return false;
    // The pages chosen in the dialog are counted over the whole job, whose sheets come
    // here one call at a time; each call is then printed as a whole by the printer.
    firstPage_ = 1;
    lastPage_ = std::numeric_limits<int>::max();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        firstPage_ = printer.fromPage();
        lastPage_ = printer.toPage() > 0 ? printer.toPage() : lastPage_;
    }
    printer.setPrintRange(QPrinter::AllPages);
    pagesSeen_ = 0;
    return true;
}

bool QtPrintTarget::ChooseJob(const printing::TfrxReport& report, printing::TJobOptions& options)
{
    if (!AskForJob(report, &options))
        return false;
    chosen_ = true;
    return true;
}

bool QtPrintTarget::PrintPages(const printing::TfrxReport& report)
{
    QPrinter& printer = Printer(report);
    if (report.PrintOptions.showDialog && !chosen_ && !AskForJob(report, nullptr))
        return false;
    const int first = report.LastPreparedFrom();
    const int count = report.PreparedPagesCount();
    // This call's pages are the job's pages pagesSeen_ + 1 on.
    const long long offset = static_cast<long long>(first) - pagesSeen_;
    const long long from = std::max<long long>(first, offset + firstPage_ - 1);
    const long long to = std::min<long long>(count, offset + lastPage_);
    pagesSeen_ += count - first;
    if (from >= to)
        return true;
    // A printer takes each sheet as a job of its own; a file would keep only the last of them.
    if (!printer.outputFileName().isEmpty())
        AppendToFile(report, printer, int(from), int(to));
    else
        RenderPreparedPages(report, printer, int(from), int(to));
    return true;
}

void QtPrintTarget::ShowPreview(printing::TfrxReport& report)
{
    // The preview shows what the current printer will print, red crosses included; a PDF is
    // written at the PDF resolution.
    QPrinter& printer = Printer(report);
    report.PrintOptions.labelDpi = printer.outputFormat() == QPrinter::PdfFormat
                                       ? printing::TPdfSettings{}.resolution
                                       : PrinterDpi(printer);
    PreviewWindow window(report, printer, questions_, messages_, dialogs_,
                         QApplication::activeWindow());
    window.exec();
}

} // namespace vantu::app
