/*
 * Keeps a report's pages, turns them into prepared pages, and draws, prints, previews or exports
 * those. Pages own picture and label objects. PrepareReport copies each page into a prepared page
 * whose pictures go into a picture store and whose labels point into a list of label arts; it
 * either replaces the last preparation or appends to it and marks where the new pages start.
 * RenderPreparedPage draws one prepared page at a given dot density with calibration, and
 * ExportPdf and the output targets both work from the prepared pages, so PrepareReport must run
 * before them. Printing, previewing and job questions are passed to the target when there is one.
 */
#include "printing/Report.h"

#include "document/ProgramInfo.h"
#include "printing/PrintTarget.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vantu::printing {

// Pictures of prepared pages. Every copy of a label is captured on its own, but copies of one
// set are identical: a picture equal to the one stored just before is stored once. In file
// mode the pixels go to a temporary file and only the last picture read stays in memory.
class TPictureStore {
public:
    explicit TPictureStore(bool inFile)
    {
        if (inFile) {
            file_ = std::make_unique<QTemporaryFile>();
            if (!file_->open())
                file_.reset(); // no temporary folder: keep the pictures in memory
        }
    }

    int Add(const QImage& image)
    {
        // Only the picture stored last is compared, by its pixels, so identical pictures with
        // another in between are stored twice. A repeat returns the earlier id.
        if (lastAddedId_ >= 0 && image == lastAdded_)
            return lastAddedId_;
        Entry e;
        if (file_) {
            // Pictures are written as 32-bit ARGB, so reading one back needs only its size and
            // format. A null picture writes no bytes and is kept as an entry with an empty size.
            const QImage flat =
                image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
            e.size = flat.size();
            e.format = flat.format();
            e.bytesPerLine = flat.bytesPerLine();
            // Each picture is appended at the current end of the file, and the offset where it
            // starts is kept.
            e.offset = file_->size();
            file_->seek(e.offset);
            const qint64 bytes = flat.sizeInBytes();
            if (bytes > 0 &&
                file_->write(reinterpret_cast<const char*>(flat.constBits()), bytes) != bytes)
                throw std::runtime_error("Out of memory");
        } else {
            e.memory = image;
        }
        entries_.push_back(std::move(e));
        // The last picture added stays in memory for the comparison, in file mode as well.
        lastAdded_ = image;
        lastAddedId_ = int(entries_.size()) - 1;
        return lastAddedId_;
    }

    QImage Load(int id) const
    {
        // An id outside the store, such as a negative one, gives a null image.
        if (id < 0 || id >= int(entries_.size()))
            return {};
        const Entry& e = entries_[id];
        if (!file_)
            return e.memory;
        // Only one picture read from the file is kept. Asking again for the same id costs no read;
        // asking for another replaces it.
        if (id == loadedId_)
            return loaded_;
        // A null recorded size gives a null image, and nothing is read.
        QImage image(e.size, e.format);
        if (!image.isNull()) {
            file_->seek(e.offset);
            file_->read(reinterpret_cast<char*>(image.bits()), image.sizeInBytes());
        }
        loaded_ = image;
        loadedId_ = id;
        return loaded_;
    }

    int Count() const { return int(entries_.size()); }

private:
    struct Entry {
        qint64 offset = 0;
        QSize size;
        QImage::Format format = QImage::Format_ARGB32;
        qsizetype bytesPerLine = 0;
        QImage memory;
    };
    std::unique_ptr<QTemporaryFile> file_;
    std::vector<Entry> entries_;
    QImage lastAdded_;
    int lastAddedId_ = -1;
    // Mutable so that the const Load can keep its one loaded picture.
    mutable QImage loaded_;
    mutable int loadedId_ = -1;
};

QByteArray PdfXmpMetadata(const QString& title, const QString& author, const QString& creator,
                          const QDateTime& created)
{
    // An invalid creation time means now. Converting to its own UTC offset makes the ISO text
    // carry that offset.
    const QDateTime when = created.isValid() ? created : QDateTime::currentDateTime();
    const QString date = when.toOffsetFromUtc(when.offsetFromUtc()).toString(Qt::ISODate);
    // Title, author and creator are HTML-escaped before going into the XML, and the creator fills
    // both CreatorTool and Producer.
    const QString xmp =
        QStringLiteral(
            "<?xpacket begin=\"\xFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
            "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
            "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
            "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
            "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
            "<dc:format>application/pdf</dc:format>\n"
            "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
            "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
            "<xmp:CreatorTool>%3</xmp:CreatorTool>\n"
            "<xmp:CreateDate>%4</xmp:CreateDate>\n"
            "<pdf:Producer>%3</pdf:Producer>\n"
            "</rdf:Description>\n"
            "</rdf:RDF>\n"
            "</x:xmpmeta>\n"
            "<?xpacket end=\"w\"?>")
            .arg(title.toHtmlEscaped(), author.toHtmlEscaped(), creator.toHtmlEscaped(), date);
    return xmp.toUtf8();
}

bool TPreviewOptions::Has(TPreviewButton button) const
{
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

TfrxPictureView* TfrxReportPage::CreatePicture()
{
    auto object = std::make_unique<TfrxPictureView>();
    // Names come from the report's counters, so they are unique across all its pages: Picture1,
    // Picture2 and so on.
    object->Name = report_.UniqueName(QStringLiteral("Picture"));
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

const render::LabelDisplayList& TLabelArt::At(int dpi) const
{
    auto it = lists_.find(dpi);
    // Each resolution is recorded once per art and kept; later calls at that dpi reuse the same
    // display list.
    if (it == lists_.end())
        it = lists_.emplace(dpi, render::RecordSet(set_, sizeMM_, dpi)).first;
    return it->second;
}

TfrxLabelView* TfrxReportPage::CreateLabel()
{
    auto object = std::make_unique<TfrxLabelView>();
    object->Name = report_.UniqueName(QStringLiteral("Label"));
    labels_.push_back(std::move(object));
    return labels_.back().get();
}

QString PdfCreator()
{
    // The application name and version, separated by a space; used as the PDF creator and as the
    // XMP creator tool and producer.
    return kDocumentAppName.toString() + u' ' + kProgramVersion.toString();
}

TfrxReport::TfrxReport(TPrintTarget* target) : target_(target) {}

TfrxReport::~TfrxReport() = default;

QString TfrxReport::UniqueName(const QString& base)
{
    // Counters are kept per base and start at 1, so the first "Page" is Page1. Clear leaves them
    // alone, so names keep counting after the pages are removed.
    return base + QString::number(++nameCounters_[base]);
}

TfrxReportPage* TfrxReport::CreatePage()
{
    pages_.push_back(std::unique_ptr<TfrxReportPage>(new TfrxReportPage(*this)));
    pages_.back()->Name = UniqueName(QStringLiteral("Page"));
    return pages_.back().get();
}

void TfrxReport::Clear()
{
    // Only the pages go; prepared pages, pictures and label arts stay until PrepareReport clears
    // them.
    pages_.clear();
}

TPictureStore& TfrxReport::Store()
{
    // Created on first use, so the PreviewOptions setting in force then decides between file and
    // memory. PrepareReport with clearing drops the store, and the next use reads the setting
    // again.
    if (!store_)
        store_ = std::make_unique<TPictureStore>(PreviewOptions.pictureCacheInFile);
    return *store_;
}

bool TfrxReport::PrepareReport(bool clearLastReport)
{
    if (clearLastReport) {
        prepared_.clear();
        store_.reset();
        labels_.clear();
    }
    // Marks where this preparation's pages begin: 0 after a clear, otherwise the count already
    // prepared, so appending 3 pages to 5 sets it to 5.
    lastPreparedFrom_ = int(prepared_.size());
    for (const auto& page : pages_) {
        TPreparedPage out;
        out.paperSize = QSizeF(page->PaperWidth, page->PaperHeight);
        out.leftMargin = page->LeftMargin;
        out.topMargin = page->TopMargin;
        out.rightMargin = page->RightMargin;
        out.bottomMargin = page->BottomMargin;
        out.objects.reserve(page->Objects().size() + page->Labels().size());
        // Picture objects are added before label objects, and RenderPreparedPage draws in this
        // order, so labels are painted over pictures.
        for (const auto& object : page->Objects()) {
            TPreparedObject o;
            o.rect = QRectF(object->Left, object->Top, object->Width, object->Height);
            o.picture = Store().Add(object->Picture());
            o.stretched = object->Stretched;
            o.center = object->Center;
            o.highQuality = object->HighQuality;
            o.frame = object->Frame;
            out.objects.push_back(o);
        }
        for (const auto& label : page->Labels()) {
            TPreparedObject o;
            o.rect = QRectF(label->Left, label->Top, label->Width, label->Height);
            o.frame = label->Frame;
            // A label object without art keeps only its rectangle and frame.
            if (label->Label()) {
                // Copies follow one another: the art of the copy before is most often this one.
                if (labels_.empty() || labels_.back() != label->Label())
                    labels_.push_back(label->Label());
                // The index of the art just pushed, or of the identical one before it.
                o.label = int(labels_.size()) - 1;
            }
            out.objects.push_back(o);
        }
        prepared_.push_back(std::move(out));
    }
    // False when there were no pages; earlier prepared pages are still kept or cleared as asked.
    return !pages_.empty();
}

QImage TfrxReport::PreparedPicture(int picture) const
{
    // Before any picture is stored there is no store, and every id gives a null image.
    return store_ ? store_->Load(picture) : QImage();
}

int TfrxReport::StoredPictureCount() const
{
    return store_ ? store_->Count() : 0;
}

const TLabelArt* TfrxReport::PreparedLabel(int label) const
{
    return label >= 0 && label < int(labels_.size()) ? labels_[label].get() : nullptr;
}

QImage TfrxReport::ObjectImage(const TPreparedObject& object, int dpi) const
{
    const double dotsPerMM = dpi / 25.4;
    // The rect goes from report units to millimetres to dots. At 300 dpi, 11.81 dots per mm, a 50
    // mm wide object is 590.6 dots and becomes 591 pixels; each side is at least 1.
    const QSizeF size = object.rect.size() / kReportUnitsPerMM * dotsPerMM;
    QImage image(std::max(int(std::ceil(size.width())), 1),
                 std::max(int(std::ceil(size.height())), 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    // The image carries its resolution in dots per metre, 11811 at 300 dpi.
    image.setDotsPerMeterX(int(std::lround(dotsPerMM * 1000)));
    image.setDotsPerMeterY(int(std::lround(dotsPerMM * 1000)));
    QPainter painter(&image);
    // A label is drawn at the requested dpi; otherwise a stored picture is stretched over the
    // whole image. With neither, the image stays white.
    if (const TLabelArt* art = PreparedLabel(object.label))
        art->At(dpi).Draw(painter);
    else if (const QImage picture = PreparedPicture(object.picture); !picture.isNull())
        painter.drawImage(QRectF(QPointF(0, 0), size), picture);
    return image;
}

void TfrxReport::RenderPreparedPage(int index, QPainter& painter, double dotsPerMM, int labelDpi,
                                    const TCalibration& calibration) const
{
    const TPreparedPage& page = prepared_.at(index);
    const double perUnit = dotsPerMM / kReportUnitsPerMM;
    const QPaintDevice* device = painter.device();
    // With no label resolution given, a printer device uses its own dots per inch and any other
    // device the report's print option.
    if (labelDpi <= 0) {
        labelDpi = device && device->devType() == QInternal::Printer
                       ? int(std::lround(dotsPerMM * 25.4))
                       : PrintOptions.labelDpi;
    }
    // True when labels are recorded at exactly the device's density, so their dots map one to one.
    const bool atDeviceDots = std::abs(labelDpi - dotsPerMM * 25.4) < 1e-6;
    // The calibration moves where each object starts (its distance from the paper's corner
    // scaled, then offset); what is inside an object keeps its size, so bars stay whole dots.
    const double scaleX = calibration.scaleXPercent / 100.0;
    const double scaleY = calibration.scaleYPercent / 100.0;
    const QPointF offset(calibration.offsetXMM * dotsPerMM, calibration.offsetYMM * dotsPerMM);
    const QPointF margin(page.leftMargin * dotsPerMM, page.topMargin * dotsPerMM);
    // Where the painter's origin lands on the device. Rounding happens in device coordinates and
    // is then taken back into the painter's.
    const QPointF origin = painter.worldTransform().map(QPointF(0, 0));
    painter.save();
    for (const TPreparedObject& o : page.objects) {
        const QPointF nominal = margin + QPointF(o.rect.x() * perUnit, o.rect.y() * perUnit);
        // Example: with a 2 mm left margin, an object at 98 mm and scaleX at 101 %, the corner
        // lands at 101 mm plus the X offset, and the object's width does not change.
        const QPointF corner(nominal.x() * scaleX + offset.x(), nominal.y() * scaleY + offset.y());
        const QRectF r(corner, QSizeF(o.rect.width() * perUnit, o.rect.height() * perUnit));
        if (const TLabelArt* art = PreparedLabel(o.label)) {
            if (atDeviceDots) {
                // On a whole dot, so that the bars recorded in whole dots stay whole.
                const QPointF at = origin + r.topLeft();
                art->At(labelDpi).Draw(painter,
                                       QPointF(std::round(at.x()), std::round(at.y())) - origin);
            } else {
                painter.save();
                painter.translate(r.topLeft());
                // Other densities scale the recorded art: labels recorded at 203 dpi on a 600 dpi
                // page grow by about 2.96.
                painter.scale(dotsPerMM * 25.4 / labelDpi, dotsPerMM * 25.4 / labelDpi);
                art->At(labelDpi).Draw(painter);
                painter.restore();
            }
        }
        // Pictures and frames are drawn for label objects too, when they have them.
        const QImage picture = PreparedPicture(o.picture);
        if (!picture.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, o.highQuality);
            if (o.stretched) {
                painter.drawImage(r, picture);
            } else {
                // Unstretched pictures keep one pixel per report unit, clipped to the object.
                QRectF natural(r.topLeft(),
                               QSizeF(picture.width() * perUnit, picture.height() * perUnit));
                if (o.center)
                    natural.moveCenter(r.center());
                painter.save();
                painter.setClipRect(r);
                painter.drawImage(natural, picture);
                painter.restore();
            }
        }
        if (o.frame) {
            QPen pen(Qt::black);
            // The frame line is one report unit wide.
            pen.setWidthF(perUnit);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
        }
    }
    painter.restore();
}

bool TfrxReport::ChooseJob(TJobOptions& options) const
{
    // Without a target the job goes ahead with the options unchanged.
    return !target_ || target_->ChooseJob(*this, options);
}

bool TfrxReport::Print()
{
    // Without a target nothing is printed and the result is false.
    return target_ && target_->PrintPages(*this);
}

void TfrxReport::EndPrinting()
{
    if (target_)
        target_->EndPrinting();
}

void TfrxReport::ShowPreparedReport()
{
    if (target_)
        target_->ShowPreview(*this);
}

void TfrxReport::ExportPdf(const QString& path, const TPdfSettings& settings) const
{
    QFile file(path);
    // The file is closed when it goes out of scope after the export, also when the export raises.
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()).toStdString());
    ExportPdf(file, settings);
}

void TfrxReport::ExportPdf(QIODevice& device, const TPdfSettings& settings) const
{
    if (prepared_.empty())
        throw std::runtime_error("The report has no prepared pages to export");
    QPdfWriter writer(&device);
    writer.setResolution(settings.resolution);
    const QString title =
        ReportOptions.documentName.isEmpty() ? ReportOptions.name : ReportOptions.documentName;
    writer.setTitle(title);
    writer.setCreator(PdfCreator());
    writer.setDocumentXmpMetadata(
        PdfXmpMetadata(title, ReportOptions.author, PdfCreator(), ReportOptions.created));
    const auto layoutOf = [](const TPreparedPage& page) {
        return QPageLayout(
            QPageSize(page.paperSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
    };
    // The first page is clamped into the prepared pages. A negative count means up to the end;
    // otherwise at least one page is written and never past the end. With 5 pages, firstPage 3 and
    // pageCount 10, pages 3 and 4 are written.
    const int first = std::clamp(settings.firstPage, 0, int(prepared_.size()) - 1);
    const int end = settings.pageCount < 0
                        ? int(prepared_.size())
                        : std::clamp(first + settings.pageCount, first + 1, int(prepared_.size()));
    // The first page's layout must be set before the painter begins, because beginning opens the
    // first page. Each later page sets its layout before newPage.
    writer.setPageLayout(layoutOf(prepared_[std::size_t(first)]));
    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error("The PDF writer could not start");
    const double dotsPerMM = settings.resolution / 25.4;
    for (int i = first; i < end; ++i) {
        if (i > first) {
            writer.setPageLayout(layoutOf(prepared_[i]));
            writer.newPage();
        }
        // The writer's resolution doubles as the label resolution, so labels are drawn on whole
        // dots of the PDF.
        RenderPreparedPage(i, painter, dotsPerMM, settings.resolution, settings.calibration);
    }
    painter.end();
}

} // namespace vantu::printing
