/*
 * Test print target that turns prepared reports into plain Page and Label records. PrintPages and
 * ShowPreview each append one Call to calls_ and then pass it to OnCall. ChooseJob may set the
 * job's start place. The dialog answers, the printer resolution and a one-shot preview failure are
 * set beforehand and used by later calls. PagesOf is the shared path: it copies each page's
 * geometry and, optionally, the labels' pictures.
 */
#include "support/doubles/ScriptedPrintTarget.h"

#include "printing/PrintJob.h"

#include <map>
#include <new>
#include <stdexcept>

namespace vantu::app {

int ScriptedPrintTarget::Count(Kind kind) const
{
    int n = 0;
    for (const Call& c : calls_)
        n += c.kind == kind ? 1 : 0;
    return n;
}

std::vector<ScriptedPrintTarget::Page>
ScriptedPrintTarget::PagesOf(const printing::TfrxReport& report, int first) const
{
    std::vector<Page> pages;
    // Copies of one set share their art: drawn once here as well.
    std::map<const printing::TLabelArt*, QImage> drawn;
    // Starting at `first` lets a print call record only the pages of the last preparation, while a
    // preview passes 0 and records all of them.
    for (int i = first; i < report.PreparedPagesCount(); ++i) {
        const printing::TPreparedPage& p = report.PreparedPage(i);
        Page page{p.paperSize, p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin, {}};
        for (const printing::TPreparedObject& o : p.objects) {
            const printing::TLabelArt* art = report.PreparedLabel(o.label);
            QImage picture;
            if (keepPictures_ && art) {
                // Keyed by the art's address. With three copies of one set, only the first copy is
                // drawn at kPictureDpi and the other two share that image.
                auto it = drawn.find(art);
                if (it == drawn.end())
                    it = drawn.emplace(art, report.ObjectImage(o, kPictureDpi)).first;
                picture = it->second;
            } else if (keepPictures_) {
                picture = report.PreparedPicture(o.picture);
            }
            page.labels.push_back({o.rect, o.frame, picture, art});
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

bool ScriptedPrintTarget::ChooseJob(const printing::TfrxReport&, printing::TJobOptions& options)
{
    // A start of zero or less leaves the options untouched and leaves PlacesAsked at its last
    // value.
    if (startLabel_ > 0) {
        placesAsked_ = options.placesPerSheet;
        options.startLabel = startLabel_;
    }
    return true;
}

bool ScriptedPrintTarget::PrintPages(const printing::TfrxReport& report)
{
    Call call;
    call.kind = Kind::Print;
    call.showDialog = report.PrintOptions.showDialog;
    // An empty queue leaves cancelled false, which means accepted. A call without the dialog does
    // not consume an answer.
    if (call.showDialog && !dialogAnswers_.empty()) {
        call.cancelled = !dialogAnswers_.front();
        dialogAnswers_.pop_front();
    }
    // The check a real printer gets once it is chosen.
    if (call.showDialog && !call.cancelled && report.PrintOptions.beforePrinting)
        call.cancelled = !report.PrintOptions.beforePrinting(printerDpi_);
    // A cancelled call is still recorded, but with no pages.
    if (!call.cancelled)
        call.pages = PagesOf(report, report.LastPreparedFrom());
    calls_.push_back(std::move(call));
    // OnCall sees the call only after it is stored, so calls() already includes it.
    if (OnCall)
        OnCall(calls_.back());
    return !calls_.back().cancelled;
}

void ScriptedPrintTarget::ShowPreview(printing::TfrxReport& report)
{
    Call call;
    call.kind = Kind::Preview;
    call.title = report.ReportOptions.name;
    call.thumbnails = report.PreviewOptions.thumbnailVisible;
    call.pages = PagesOf(report, 0);
    calls_.push_back(std::move(call));
    if (OnCall)
        OnCall(calls_.back());
    if (!previewFailure_.isEmpty()) {
        // The message is taken before the throw, so only the next preview fails. The failing
        // preview's call is already recorded.
        const QString message = std::exchange(previewFailure_, QString());
        if (message == QLatin1String("Out of memory"))
            throw std::bad_alloc();
        throw std::runtime_error(message.toStdString());
    }
}

} // namespace vantu::app
