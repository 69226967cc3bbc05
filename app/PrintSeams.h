#pragma once
// The printer and the preview of the print job: Qt's print dialog, printer and preview window.
// The window takes its print target from its services; tests hand it a scripted one.
#include "printing/PdfTarget.h"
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

// Draws prepared pages [first, last) on a printer (or any QPrinter-based device), each page
// at its own paper size.
void RenderPreparedPages(const printing::TfrxReport& report, QPrinter& printer, int first,
                         int last);

// The questions put to the user about the printer. Each returns false when the dialog was
// cancelled and leaves the answers on the printer it is given; tests replace them with
// functions that set the printer up themselves.
struct PrinterQuestions {
    // Which printer, which pages, how many copies.
    std::function<bool(QPrinter& printer, QWidget* parent)> askPrinter;
    // Paper, orientation and margins.
    std::function<bool(QPrinter& printer, QWidget* parent)> askPageSetup;
};

// QPrintDialog and QPageSetupDialog, right to left.
PrinterQuestions QtPrinterQuestions();

// The print dialog before the first sheet of a job; the printer chosen there stays for the
// later sheets and for the preview's print and page-setup buttons.
class QtPrintTarget final : public printing::TPrintTarget {
public:
    // The preview's PDF export asks for its file and reports its outcome with these.
    QtPrintTarget(MessagePresenter& messages, DialogPresenter& dialogs);
    ~QtPrintTarget() override;
    // Sheets outside the page range chosen in the job's print dialog are passed over.
    bool PrintPages(const printing::TfrxReport& report) override;
    // The preview window (PreviewWindow.h), modal until it is closed.
    void ShowPreview(printing::TfrxReport& report) override;
    // Closes the file a job printed to.
    void EndPrinting() override;

    void SetPrinterQuestions(PrinterQuestions questions) { questions_ = std::move(questions); }

private:
    QPrinter& Printer(const printing::TfrxReport& report);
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
    // Printing to a file, the job's sheets go into one document: open until the job ends.
    std::unique_ptr<QPainter> filePainter_;
};

} // namespace vantu::app
