#pragma once
// The report layer: a report holds a sheet definition (pages with label and picture objects
// placed directly on them) and the pages prepared from it. Labels are drawn as vectors, laid
// out at the output device's resolution. Preparing renders the definition into
// prepared pages, either replacing those prepared before or appending to them; printing and
// the preview go to a print target, PDF goes through QPdfWriter. Pages are measured in
// millimetres, objects in report units (3.77953 per millimetre) from the top-left corner of
// the area inside the page's margins.
#include "document/LabelModel.h"
#include "printing/Calibration.h"
#include "printing/SheetLayout.h"
#include "render/DisplayList.h"

#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;

namespace vantu::printing {

class TfrxReport;
class TPictureStore;
struct TJobOptions;
class TPrintTarget;

// Where an object sits on its page.
class TfrxView {
public:
    QString Name;
    // Report units, relative to the corner inside the page's margins.
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    // A frame on all four sides, one report unit wide, drawn on the object's outline.
    bool Frame = false;
};

class TfrxPictureView : public TfrxView {
public:
    bool AutoSize = true;
    bool Stretched = false;
    bool Center = false;
    bool HighQuality = false;

    // The object keeps its own copy (shared until either side changes it).
    void SetPicture(const QImage& picture) { picture_ = picture; }
    const QImage& Picture() const { return picture_; }

private:
    QImage picture_;
};

// One label set as every copy of it prints: recorded once per output resolution and drawn for
// each copy from there.
class TLabelArt {
public:
    TLabelArt(document::LabelSet set, const QSizeF& sizeMM) : set_(std::move(set)), sizeMM_(sizeMM)
    {
    }
    const document::LabelSet& Set() const { return set_; }
    QSizeF SizeMM() const { return sizeMM_; }
    // The label recorded at `dpi` (recorded on first use).
    const render::LabelDisplayList& At(int dpi) const;
    // How many resolutions it was recorded at.
    int Recordings() const { return int(lists_.size()); }

private:
    document::LabelSet set_;
    QSizeF sizeMM_;
    mutable std::map<int, render::LabelDisplayList> lists_;
};

// A label placed on a page; copies of one set share its art.
class TfrxLabelView : public TfrxView {
public:
    void SetLabel(std::shared_ptr<const TLabelArt> art) { art_ = std::move(art); }
    const std::shared_ptr<const TLabelArt>& Label() const { return art_; }

private:
    std::shared_ptr<const TLabelArt> art_;
};

class TfrxReportPage {
public:
    QString Name;
    // Millimetres.
    double LeftMargin = 0;
    double TopMargin = 0;
    double RightMargin = 0;
    double BottomMargin = 0;
    double PaperWidth = 0;
    double PaperHeight = 0;

    // A picture object owned by the page, with a name unique in its report.
    TfrxPictureView* CreatePicture();
    const std::vector<std::unique_ptr<TfrxPictureView>>& Objects() const { return objects_; }
    // A label object owned by the page, with a name unique in its report.
    TfrxLabelView* CreateLabel();
    const std::vector<std::unique_ptr<TfrxLabelView>>& Labels() const { return labels_; }

private:
    friend class TfrxReport;
    explicit TfrxReportPage(TfrxReport& report) : report_(report) {}
    TfrxReport& report_;
    std::vector<std::unique_ptr<TfrxPictureView>> objects_;
    std::vector<std::unique_ptr<TfrxLabelView>> labels_;
};

// One object of a prepared page: a picture from the report's picture store or a label art.
struct TPreparedObject {
    QRectF rect; // report units from the corner inside the margins
    int picture = -1;
    int label = -1;
    bool stretched = true;
    bool center = false;
    bool highQuality = false;
    bool frame = false;
};

struct TPreparedPage {
    QSizeF paperSize; // millimetres
    double leftMargin = 0;
    double topMargin = 0;
    double rightMargin = 0;
    double bottomMargin = 0;
    std::vector<TPreparedObject> objects;
};

enum class TPreviewButton { Print, Zoom, PageSetup, Navigator, QuickExport, FullScreen, EMail };

struct TPreviewOptions {
    std::vector<TPreviewButton> buttons{TPreviewButton::Print, TPreviewButton::Zoom,
                                        TPreviewButton::PageSetup, TPreviewButton::Navigator,
                                        TPreviewButton::QuickExport};
    bool thumbnailVisible = false;
    int outlineWidth = 120;
    bool allowEdit = true;
    // Pictures of prepared pages go to a temporary file instead of staying in memory.
    bool pictureCacheInFile = false;

    bool Has(TPreviewButton button) const;
};

struct TReportInfo {
    QString name; // the preview's title
    // The document's name without the unsaved mark: the PDF's title and the file name the
    // preview's export suggests.
    QString documentName;
    QString author;
    QDateTime created;
};

struct TPrintOptions {
    bool showDialog = true;
    // Empty: the printer chosen last (or the default one).
    QString printer;
    // The resolution labels are laid out at on devices that are not printers (the preview).
    int labelDpi = 300;
    // Runs once the printer is chosen in the print dialog, before anything is drawn for it,
    // with the printer's resolution; false cancels the printing.
    std::function<bool(int dpi)> beforePrinting;
};

// The PDF writer's settings.
struct TPdfSettings {
    int quality = 95;
    // Dots per inch the labels are laid out at: every bar a whole number of these dots.
    int resolution = 300;
    // Set when the PDF goes to a printer: that printer's calibration.
    TCalibration calibration;
    // The prepared pages written: `pageCount` from `firstPage` (all from there when negative).
    int firstPage = 0;
    int pageCount = -1;
};

// The program that writes the PDF files, with its version.
QString PdfCreator();
// The XMP packet of a PDF: title, author (the writer has no author of its own), creator tool
// and creation date.
QByteArray PdfXmpMetadata(const QString& title, const QString& author, const QString& creator,
                          const QDateTime& created);

class TfrxReport {
public:
    // `target` receives the print calls and the preview (not owned; may be null when the
    // report is only prepared and exported).
    explicit TfrxReport(TPrintTarget* target = nullptr);
    ~TfrxReport();
    TfrxReport(const TfrxReport&) = delete;
    TfrxReport& operator=(const TfrxReport&) = delete;

    TPreviewOptions PreviewOptions;
    TReportInfo ReportOptions;
    TPrintOptions PrintOptions;

    // --- The sheet definition ---
    // A page owned by the report, with a unique name.
    TfrxReportPage* CreatePage();
    int PagesCount() const { return int(pages_.size()); }
    TfrxReportPage* Pages(int index) const { return pages_.at(index).get(); }
    // Removes the definition (pages and objects); prepared pages stay.
    void Clear();
    // "Page1", "Picture2", ...: the component name of `base` not yet used in this report.
    QString UniqueName(const QString& base);

    // --- Prepared pages ---
    // Renders the definition into prepared pages, replacing the earlier ones or appending to
    // them. The prepared pages from this call on are the ones Print sends. False when there
    // was nothing to prepare.
    bool PrepareReport(bool clearLastReport = true);
    int PreparedPagesCount() const { return int(prepared_.size()); }
    const TPreparedPage& PreparedPage(int index) const { return prepared_.at(index); }
    // Index of the first page of the last preparation.
    int LastPreparedFrom() const { return lastPreparedFrom_; }
    // A picture of a prepared page. Loading the same picture twice in a row gives the same
    // image (so writers that recognise repeated images store it once).
    QImage PreparedPicture(int picture) const;
    // Distinct pictures held by the store.
    int StoredPictureCount() const;
    // The label art of a prepared object, null for a picture.
    const TLabelArt* PreparedLabel(int label) const;
    // Distinct label arts the prepared pages refer to.
    int StoredLabelCount() const { return int(labels_.size()); }
    // A prepared object's label or picture alone, at `dpi`, on white.
    QImage ObjectImage(const TPreparedObject& object, int dpi) const;

    // Draws a prepared page with the painter's origin at the paper's top-left corner and
    // `dotsPerMM` device units per millimetre. Labels are laid out at `labelDpi`; 0 takes a
    // printer's own resolution, and PrintOptions.labelDpi on other devices. When that is the
    // device's resolution, every label starts on a whole device dot.
    // With a calibration, each object starts where that printer needs it to.
    void RenderPreparedPage(int index, QPainter& painter, double dotsPerMM, int labelDpi = 0,
                            const TCalibration& calibration = {}) const;

    // --- Output ---
    // Asks the print target the questions of a print job before it is laid out; false when
    // the user cancelled.
    bool ChooseJob(TJobOptions& options) const;
    // Sends the pages of the last preparation to the print target. False when the target
    // did not print them (no target, or the user cancelled its print dialog).
    bool Print();
    // Shows every prepared page in the target's modal preview.
    void ShowPreparedReport();
    // Tells the target that the job's printing is over.
    void EndPrinting();
    // Writes every prepared page as one PDF page of the page's own size. Raises
    // std::runtime_error when the file cannot be written.
    void ExportPdf(const QString& path, const TPdfSettings& settings = {}) const;
    void ExportPdf(QIODevice& device, const TPdfSettings& settings = {}) const;

private:
    TPictureStore& Store();

    TPrintTarget* target_;
    std::vector<std::unique_ptr<TfrxReportPage>> pages_;
    std::vector<TPreparedPage> prepared_;
    int lastPreparedFrom_ = 0;
    std::map<QString, int> nameCounters_;
    std::unique_ptr<TPictureStore> store_;
    std::vector<std::shared_ptr<const TLabelArt>> labels_;
};

} // namespace vantu::printing
