#pragma once
// Where a report's pages go: the printer (with its print dialog) and the modal preview. The
// program's target uses Qt's print dialogs; tests install one that records what would be
// printed and answers instead of a person.
namespace vantu::printing {

class TfrxReport;
struct TJobOptions;

class TPrintTarget {
public:
    virtual ~TPrintTarget() = default;
    // Prints the pages of the report's last preparation (LastPreparedFrom() to the end).
    // With report.PrintOptions.showDialog the print dialog comes first and the printer
    // chosen there stays in force for later calls. False when nothing was printed.
    virtual bool PrintPages(const TfrxReport& report) = 0;
    // Shows all prepared pages in a modal preview, titled report.ReportOptions.name.
    virtual void ShowPreview(TfrxReport& report) = 0;
    // Before a print job lays out its first sheet: a target that asks its questions up front
    // (the printer, and where on a partly used sheet to start) asks them here and may change
    // `options`; false cancels the job. The target's print dialog then does not come again at
    // the first sheet. Targets that ask nothing leave the dialog to PrintPages.
    virtual bool ChooseJob(const TfrxReport& report, TJobOptions& options)
    {
        (void)report;
        (void)options;
        return true;
    }
    // The print job sent its last sheet, or ended early: a target that keeps one document
    // open over the job's sheets (a file) closes it here.
    virtual void EndPrinting() {}
};

} // namespace vantu::printing
