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
#include <vector>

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

// QPrintDialog before the first sheet of a job; the printer chosen there stays for the later
// sheets. The preview is a QPrintPreviewDialog with an action that exports the pages as PDF.
class QtPrintTarget final : public printing::TPrintTarget {
public:
    // The PDF action of the preview asks for its file and reports failures with these.
    QtPrintTarget(MessagePresenter& messages, DialogPresenter& dialogs);
    ~QtPrintTarget() override;
    bool PrintPages(const printing::TfrxReport& report) override;
    void ShowPreview(printing::TfrxReport& report) override;

private:
    MessagePresenter& messages_;
    DialogPresenter& dialogs_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace vantu::app
