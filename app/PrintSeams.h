#pragma once
// The printer and the preview of the print job: Qt's print dialog, printer and preview window.
// The window takes its print target from its services; tests hand it a scripted one.
#include "printing/PdfTarget.h"
#include "printing/PrintJob.h"
#include "printing/PrintTarget.h"
#include "printing/Report.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

namespace vantu::app {

class DialogPresenter;
class MessagePresenter;

using printing::PdfFilePrintTarget;

// Prints prepared pages [first, last) on a printer, each page at its own paper size and with
// the printer's calibration: a print queue gets them as one PDF job at its own resolution,
// other printers (and files) through Qt.
void RenderPreparedPages(const printing::TfrxReport& report, QPrinter& printer, int first,
                         int last);

// The questions put to the user about the printer. Each returns false when the dialog was
// cancelled and leaves the answers on the printer it is given; tests replace them with
// functions that set the printer up themselves.
struct PrinterQuestions {
    // Which printer, which pages, how many copies.
    std::function<bool(QPrinter& printer, QWidget* parent)> askPrinter;
    // The same for a print job that is not laid out yet, with the place of its first sheet to
    // start at (options.startLabel, 1 to options.placesPerSheet). Unset: askPrinter, from the
    // first place.
    std::function<bool(QPrinter& printer, QWidget* parent, printing::TJobOptions& options)> askJob;
    // Paper, orientation and margins.
    std::function<bool(QPrinter& printer, QWidget* parent)> askPageSetup;
};

// The resolution a job on `printer` is laid out and checked at: the printer's own dots (a
// print queue's own resolution, or the one chosen in the dialog's printer properties; Qt
// reports one resolution for every queue).
int PrinterDpi(QPrinter& printer);
// The stored calibration of the printer; none for a file.
printing::TCalibration CalibrationOf(const QPrinter& printer);

// QPrintDialog and QPageSetupDialog, right to left; the job's dialog has a page of its own
// for the start place.
PrinterQuestions QtPrinterQuestions();

// The print dialog before the first sheet of a job; the printer chosen there stays for the
// later sheets and for the preview's print and page-setup buttons.
class QtPrintTarget final : public printing::TPrintTarget {
public:
    // The preview's PDF export asks for its file and reports its outcome with these.
    QtPrintTarget(MessagePresenter& messages, DialogPresenter& dialogs);
    ~QtPrintTarget() override;
    // The print dialog (with the start place), then the pre-print check at the printer's
    // resolution.
    bool ChooseJob(const printing::TfrxReport& report, printing::TJobOptions& options) override;
    // Sheets outside the page range chosen in the job's print dialog are passed over.
    bool PrintPages(const printing::TfrxReport& report) override;
    // The preview window (PreviewWindow.h), modal until it is closed.
    void ShowPreview(printing::TfrxReport& report) override;
    // Closes the file a job printed to.
    void EndPrinting() override;

    void SetPrinterQuestions(PrinterQuestions questions) { questions_ = std::move(questions); }

private:
    QPrinter& Printer(const printing::TfrxReport& report);
    // The print dialog and the check; the pages chosen there are counted from here on.
    bool AskForJob(const printing::TfrxReport& report, printing::TJobOptions* options);
    // Pages [first, last) appended to the document of the job's file.
    void AppendToFile(const printing::TfrxReport& report, QPrinter& printer, int first, int last);

    MessagePresenter& messages_;
    DialogPresenter& dialogs_;
    PrinterQuestions questions_ = QtPrinterQuestions();
    std::unique_ptr<QPrinter> printer_;
    // The pages of the job chosen in its print dialog, and how many of its pages came so far.
    int firstPage_ = 1;
    int lastPage_ = 1;
    int pagesSeen_ = 0;
    // The job's questions were asked before its first sheet.
    bool chosen_ = false;
    // Printing to a file, the job's sheets go into one document: open until the job ends.
    std::unique_ptr<QPainter> filePainter_;
};

} // namespace vantu::app
