#pragma once
// A print target for tests: records what would be printed or previewed, answers the print
// dialog from a queue and can make the preview fail.
#include "printing/PrintTarget.h"
#include "printing/Report.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <deque>
#include <functional>
#include <vector>

namespace vantu::app {

// Records every print call and preview with the pages it got; answers the print dialog from
// a queue (accepted once the queue is empty) and can make the preview fail.
class ScriptedPrintTarget final : public printing::TPrintTarget {
public:
    enum class Kind { Print, Preview };
    // Labels are kept as pictures drawn at this resolution.
    static constexpr int kPictureDpi = 300;
    struct Label {
        QRectF rect; // report units from the corner inside the margins
        bool frame = false;
        QImage picture;
        // The set's art the label was drawn from; copies of one set share it.
        const printing::TLabelArt* art = nullptr;
    };
    struct Page {
        QSizeF paperSize; // millimetres
        double leftMargin = 0;
        double topMargin = 0;
        double rightMargin = 0;
        double bottomMargin = 0;
        std::vector<Label> labels;
    };
    struct Call {
        Kind kind = Kind::Print;
        // Print calls: whether the print dialog was asked for.
        bool showDialog = false;
        // The dialog was cancelled: nothing was printed.
        bool cancelled = false;
        // Preview: the window's title and whether thumbnails were on.
        QString title;
        bool thumbnails = false;
        // The pages printed by this call, or every page the preview showed.
        std::vector<Page> pages;
    };

    void QueueDialogCancel() { dialogAnswers_.push_back(false); }
    void QueueDialogAccept() { dialogAnswers_.push_back(true); }
    // The next preview raises an error with this message; "Out of memory" is raised as the
    // allocation failure it stands for.
    void FailNextPreview(const QString& message) { previewFailure_ = message; }
    // The resolution of the printer the print dialog "chooses".
    void SetPrinterDpi(int dpi) { printerDpi_ = dpi; }
    // The start place the job's questions answer (asked before the job is laid out, with the
    // places of a sheet recorded); unset, the job is not asked and starts at the first place.
    void SetStartLabel(int start) { startLabel_ = start; }
    int PlacesAsked() const { return placesAsked_; }
    // Keep the pictures of the labels (off for jobs with many copies).
    void SetKeepPictures(bool keep) { keepPictures_ = keep; }

    // Runs at every print call and preview, after it is recorded (tests look at the window's
    // state at that moment).
    std::function<void(const Call&)> OnCall;

    const std::vector<Call>& calls() const { return calls_; }
    int Count(Kind kind) const;

    bool ChooseJob(const printing::TfrxReport& report, printing::TJobOptions& options) override;
    bool PrintPages(const printing::TfrxReport& report) override;
    void ShowPreview(printing::TfrxReport& report) override;

private:
    std::vector<Page> PagesOf(const printing::TfrxReport& report, int first) const;

    std::deque<bool> dialogAnswers_;
    QString previewFailure_;
    bool keepPictures_ = true;
    int printerDpi_ = 300;
    int startLabel_ = 0;
    int placesAsked_ = 0;
    std::vector<Call> calls_;
};

} // namespace vantu::app
