/*
 * The preview dialog of a prepared report: a tool bar, a strip of page thumbnails and a scrolling
 * view of the pages. PagesView stacks the pages at a scale in pixels per millimetre and keeps
 * pictures only of the pages shown in its last paint. ThumbnailModel draws small pictures on
 * demand into a bounded cache, which ThumbnailDelegate paints row by row. PreviewWindow keeps the
 * current page in `current_` and mirrors it into the thumbnail row, the page spin box and the
 * view's scroll position; `steering_` is raised while code moves one of them, so their change
 * signals do not move the page again. Zoom is a percentage of the screen's actual size or a fit to
 * the page width or the whole page; fitting is redone on every resize. Printing and PDF export go
 * through the given question and dialog seams, and failures become error messages.
 */
#include "app/PreviewWindow.h"

#include "app/DialogSeams.h"
#include "app/Message_UNT.h"
#include "designer/Icons.h"

#include <QAbstractListModel>
#include <QAbstractScrollArea>
#include <QAction>
#include <QCache>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vantu::app {

namespace {

// Used as the instruction line of every message this window shows.
const QString kMessageInstruction = QStringLiteral("پیام");
const QString kPdfSaved = QStringLiteral("فایل PDF در این مسیر ذخیره شد:");
const QString kPdfFailed = QStringLiteral("ذخیره فایل PDF با مشکل مواجه شد.");
const QString kPrintFailed = QStringLiteral("چاپ با مشکل مواجه شد.");

// Space around and between the pages of the view, in pixels.
constexpr int kPageGap = 12;
// A page larger than this (device pixels) is drawn straight onto the screen each time
// instead of being kept as a picture: at a high zoom one picture would take hundreds of MB.
constexpr qint64 kLargestKeptPage = 12'000'000;
// Must stay ascending: StepZoom searches it with upper_bound and lower_bound, and its first and
// last entries bound SetZoomPercent and ApplyZoom.
constexpr int kZoomSteps[] = {10, 25, 50, 75, 100, 125, 150, 200, 300, 400};
// Padding around the thumbnail box inside each row, in pixels; the pane's box width, the box
// rectangle and sizeHint all subtract or add it on both sides.
constexpr int kThumbnailPadding = 8;
// Thumbnails kept, so scrolling back in a long strip does not draw them all again.
constexpr int kKeptThumbnails = 128;

// Logical pixels per inch over 25.4 millimetres per inch. At 96 dpi this is about 3.78, the scale
// of 100% zoom.
double ScreenDotsPerMM(const QWidget& widget)
{
    return widget.logicalDpiX() / 25.4;
}

// Page i as it is drawn, in pixels: `dotsPerMM` device dots a millimetre, at least one dot.
QSize PagePixels(const QSizeF& paper, double dotsPerMM)
{
    // Example: an A4 width of 210 mm at 3.78 dots a millimetre gives 793.8, rounded to 794. A zero
    // or negative paper size still gives 1, so the image and layout never get an empty size.
    return {std::max(1, int(std::lround(paper.width() * dotsPerMM))),
            std::max(1, int(std::lround(paper.height() * dotsPerMM)))};
}

// A white page with the report's drawing; a page that cannot be drawn stays white rather
// than ending the preview (the paint event has nobody to report to).
QImage DrawPage(const printing::TfrxReport& report, int index, const QSize& pixels,
                double dotsPerMM)
{
    // RGB32 has no alpha, so the white fill is the page background wherever the report draws
    // nothing.
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    try {
        // The painter starts at the image's corner, and `dotsPerMM` tells the report how to map
        // millimetres to these pixels. On an exception the image keeps whatever was drawn before
        // it.
        report.RenderPreparedPage(index, painter, dotsPerMM);
    } catch (const std::exception&) {
    }
    return image;
}

enum class Glyph { First, Prior, Next, Last, ZoomIn, ZoomOut, PageSetup, Pdf };

// The tool bar's pictures, drawn for a left-to-right bar and mirrored for a right-to-left
// one, so that "next" points the way the pages are read.
QIcon GlyphIcon(Glyph glyph, bool rightToLeft)
{
    constexpr int kSize = 24;
    constexpr qreal kRatio = 2;
    // A 48 by 48 pixmap at ratio 2 is painted in 24 logical units, so the glyph stays sharp on
    // high-density screens; the transparent fill leaves only the glyph visible.
    QPixmap pixmap(int(kSize * kRatio), int(kSize * kRatio));
    pixmap.setDevicePixelRatio(kRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 70, 120);
    const qreal s = kSize;
    const bool arrow = glyph == Glyph::First || glyph == Glyph::Prior || glyph == Glyph::Next ||
                       glyph == Glyph::Last;
    // Only the four arrows are mirrored. Translating by the width and then scaling x by -1 flips
    // the picture about its vertical middle.
    if (arrow && rightToLeft) {
        p.translate(s, 0);
        p.scale(-1, 1);
    }
    // Tip at `tipX` on the vertical middle, base a vertical edge at `baseX` from 22% to 78% of the
    // height; a tip left of the base points left.
    auto triangle = [&](qreal tipX, qreal baseX) {
        QPolygonF t;
        t << QPointF(tipX, s / 2) << QPointF(baseX, s * 0.22) << QPointF(baseX, s * 0.78);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(t);
    };
    switch (glyph) {
    // A bar at the left edge with a triangle pointing at it; in a right-to-left bar both end up on
    // the right.
    case Glyph::First:
        p.fillRect(QRectF(s * 0.2, s * 0.22, s * 0.1, s * 0.56), ink);
        triangle(s * 0.32, s * 0.78);
        break;
    case Glyph::Prior:
        triangle(s * 0.28, s * 0.72);
        break;
    // Tip at 0.72, base at 0.28: points right in a left-to-right bar and, mirrored, left in a
    // right-to-left one.
    case Glyph::Next:
        triangle(s * 0.72, s * 0.28);
        break;
    case Glyph::Last:
        p.fillRect(QRectF(s * 0.7, s * 0.22, s * 0.1, s * 0.56), ink);
        triangle(s * 0.68, s * 0.22);
        break;
    // A magnifier: round lens, a handle to the lower right and a minus bar across the lens; ZoomIn
    // adds the upright bar that makes a plus.
    case Glyph::ZoomIn:
    case Glyph::ZoomOut:
        p.setPen(QPen(ink, s / 12, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(QRectF(s * 0.12, s * 0.12, s * 0.52, s * 0.52));
        p.drawLine(QPointF(s * 0.58, s * 0.58), QPointF(s * 0.86, s * 0.86));
        p.drawLine(QPointF(s * 0.26, s * 0.38), QPointF(s * 0.5, s * 0.38));
        if (glyph == Glyph::ZoomIn)
            p.drawLine(QPointF(s * 0.38, s * 0.26), QPointF(s * 0.38, s * 0.5));
        break;
    case Glyph::PageSetup:
    // A sheet outline; PageSetup adds a dashed red inner frame inside it, Pdf a red band across
    // its lower part.
    case Glyph::Pdf: {
        p.setPen(QPen(ink, s / 16));
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRectF(s * 0.22, s * 0.1, s * 0.56, s * 0.8));
        if (glyph == Glyph::PageSetup) {
            p.setPen(QPen(QColor(196, 0, 0), s / 20, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(s * 0.32, s * 0.2, s * 0.36, s * 0.6));
        } else {
            p.fillRect(QRectF(s * 0.22, s * 0.55, s * 0.56, s * 0.22), QColor(196, 0, 0));
        }
        break;
    }
    }
    // Painting is ended before the pixmap is handed to QIcon.
    p.end();
    return QIcon(pixmap);
}

} // namespace

namespace preview {

// The pages one under the other, each centred, drawn when they come into view.
class PagesView final : public QAbstractScrollArea {
public:
    // Paper sizes are read once here. `largest_` takes the greatest width and the greatest height
    // over all pages, which may come from different pages; the fit zoom modes use it. The first
    // layout is at scale 1 until the window applies its zoom.
    PagesView(const printing::TfrxReport& report, QWidget* parent)
        : QAbstractScrollArea(parent), report_(report)
    {
        setObjectName(QStringLiteral("Pages_VIEW"));
        setFocusPolicy(Qt::StrongFocus);
        setFrameShape(QFrame::NoFrame);
        // Always there, so fitting the page width does not make it come and go.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Arrow keys and scroll-bar arrows move 24 pixels at a time in both directions.
        verticalScrollBar()->setSingleStep(24);
        horizontalScrollBar()->setSingleStep(24);
        const int count = report.PreparedPagesCount();
        paper_.reserve(count);
        for (int i = 0; i < count; ++i) {
            const QSizeF size = report.PreparedPage(i).paperSize;
            paper_.push_back(size);
            largest_ = largest_.expandedTo(size);
        }
        Relayout();
    }

    // Set by the window; every call site checks that one is set, so an unset callback is skipped.
    std::function<void()> scrolled;
    std::function<void()> resized;
    std::function<void(int steps)> wheelZoom;
    std::function<void(int page)> rendered;

    int Count() const { return int(paper_.size()); }
    QSizeF LargestPaper() const { return largest_; }
    double Scale() const { return scale_; }
    // The number of page pictures kept: those drawn by the last paint that were small enough to
    // keep.
    int CachedImages() const { return int(kept_.size()); }

    // Keeps the page at the top of the view (and the part of it shown) where it was.
    void SetScale(double pixelsPerMM)
    {
        // An exact match returns at once, so the layout, the scroll position and the kept pictures
        // stay as they are.
        if (pixelsPerMM == scale_)
            return;
        // `offset` is the fraction of the anchor page scrolled past the top. Example: page top
        // 500, scroll value 600, height 1000 gives 0.1; if the height doubles to 2000 the value
        // becomes the new top plus 200.
        const int anchor = TopPage();
        const double offset =
            anchor < 0 ? 0
                       : double(verticalScrollBar()->value() - tops_[anchor]) / heights_[anchor];
        // `across` is the fraction of the content width under the view's middle; with no content
        // it is the middle, 0.5.
        const double across =
            contentWidth_ > 0 ? (viewport()->width() / 2.0 - ContentOrigin().x()) / contentWidth_
                              : 0.5;
        scale_ = pixelsPerMM;
        // Every kept picture was drawn at the old scale, so all are dropped.
        kept_.clear();
        Relayout();
        if (anchor >= 0)
            verticalScrollBar()->setValue(tops_[anchor] +
                                          int(std::lround(offset * heights_[anchor])));
        // The point across the pages that was in the middle of the view stays there.
        const int x = int(std::lround(viewport()->width() / 2.0 - across * contentWidth_));
        QScrollBar* bar = horizontalScrollBar();
        // Inverts ContentOrigin: left-to-right origin is -value, so value is -x; right-to-left
        // origin is -(maximum - value), so value is maximum + x. The slider clamps the value to
        // its range, which is 0 when the content is narrower than the view.
        bar->setValue(isRightToLeft() ? bar->maximum() + x : -x);
        viewport()->update();
    }

    // The first page whose middle is still below the top of the view.
    int TopPage() const
    {
        // Returns -1 only when there are no pages.
        if (tops_.empty())
            return -1;
        // A binary search for the first page whose middle is below the scroll value. Example: tops
        // 12 and 1147 with heights 1123; at a value of 700 page 0's middle is 573.5, so page 1 is
        // returned. When every middle is above, `first` reaches Count and is clamped to the last
        // page.
        const int top = verticalScrollBar()->value();
        int first = 0;
        int last = Count();
        while (first < last) {
            const int mid = (first + last) / 2;
            if (tops_[mid] + heights_[mid] / 2 > top)
                last = mid;
            else
                first = mid + 1;
        }
        return std::min(first, Count() - 1);
    }

    void ScrollToPage(int index)
    {
        // Out-of-range indexes are ignored. The value leaves one gap of grey above the page; the
        // scroll bar clamps it, so the last pages may stop below the top.
        if (index < 0 || index >= Count())
            return;
        verticalScrollBar()->setValue(tops_[index] - kPageGap);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        // The grey behind and between the pages; drawn even when there are no pages.
        painter.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
        if (tops_.empty())
            return;
        const qreal ratio = viewport()->devicePixelRatioF();
        // A change of device ratio, such as moving to another screen, makes every kept picture the
        // wrong pixel size.
        if (ratio != keptRatio_) {
            kept_.clear();
            keptRatio_ = ratio;
        }
        const QPoint origin = ContentOrigin();
        // `top` and `bottom` are the viewport's edges in content coordinates.
        const int top = -origin.y();
        const int bottom = top + viewport()->height();
        // Pages are looked up by the whole view, not the repainted part, so the pictures of
        // pages still showing are kept.
        int first = 0;
        int last = Count();
        // The first page whose bottom is below the top of the view; the loop below stops at the
        // first page starting below its bottom.
        while (first < last) {
            const int mid = (first + last) / 2;
            if (tops_[mid] + heights_[mid] > top)
                last = mid;
            else
                first = mid + 1;
        }
        std::map<int, QImage> visible;
        for (int i = first; i < Count() && tops_[i] < bottom; ++i) {
            const QSize size(widths_[i], heights_[i]);
            // Each page is centred across the content width, so narrower pages sit in the middle
            // of the widest one.
            const QRect rect(
                QPoint(origin.x() + (contentWidth_ - size.width()) / 2, origin.y() + tops_[i]),
                size);
            // A translucent shadow 3 pixels down and right of the page.
            painter.fillRect(rect.translated(3, 3), QColor(0, 0, 0, 70));
            const QSize device = PagePixels(paper_[i], scale_ * ratio);
            // The area is computed in 64 bits so a large page at high zoom cannot overflow. Such a
            // page is drawn straight in, clipped to its visible part, and never kept, so it is
            // drawn again, and reported again, on every paint.
            if (qint64(device.width()) * device.height() > kLargestKeptPage) {
                painter.save();
                painter.setClipRect(rect & viewport()->rect());
                painter.fillRect(rect, Qt::white);
                painter.translate(rect.topLeft());
                painter.setRenderHint(QPainter::Antialiasing);
                try {
                    // The widget painter works in logical pixels, so the plain scale is passed
                    // here, not the scale times the device ratio.
                    report_.RenderPreparedPage(i, painter, scale_);
                } catch (const std::exception&) {
                }
                painter.restore();
                if (rendered)
                    rendered(i);
            } else {
                // A kept picture is reused; otherwise the page is drawn at device pixels and
                // tagged with the ratio, so drawImage into the logical rectangle shows it at full
                // device resolution.
                auto kept = kept_.find(i);
                QImage image;
                if (kept != kept_.end()) {
                    image = kept->second;
                } else {
                    image = DrawPage(report_, i, device, scale_ * ratio);
                    image.setDevicePixelRatio(ratio);
                    if (rendered)
                        rendered(i);
                }
                painter.drawImage(rect, image);
                visible.emplace(i, std::move(image));
            }
            painter.setPen(QColor(0x50, 0x50, 0x50));
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
        // After the swap only this paint's pages are kept; pictures of pages that scrolled out of
        // view are released.
        kept_.swap(visible);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        // The scroll ranges follow the new viewport size before the window gets the chance to
        // refit its zoom.
        QAbstractScrollArea::resizeEvent(event);
        UpdateScrollBars();
        if (resized)
            resized();
    }

    // The deltas are ignored: ContentOrigin reads the scroll bar values, so the whole viewport is
    // repainted from them.
    void scrollContentsBy(int, int) override
    {
        viewport()->update();
        if (scrolled)
            scrolled();
    }

    void wheelEvent(QWheelEvent* event) override
    {
        // With Ctrl each wheel event is one zoom step whatever the size of its delta, and it is
        // accepted so the view does not scroll as well.
        if (event->modifiers() & Qt::ControlModifier) {
            const int delta = event->angleDelta().y();
            if (delta != 0 && wheelZoom)
                wheelZoom(delta > 0 ? 1 : -1);
            event->accept();
            return;
        }
        QAbstractScrollArea::wheelEvent(event);
    }

private:
    // Pages are stacked with a gap above each and one after the last. Example at gap 12 with two
    // pages 1123 high: tops 12 and 1147, content height 2282. The width adds a gap on each side of
    // the widest page.
    void Relayout()
    {
        const int count = Count();
        tops_.resize(count);
        widths_.resize(count);
        heights_.resize(count);
        int y = kPageGap;
        int widest = 0;
        for (int i = 0; i < count; ++i) {
            const QSize size = PagePixels(paper_[i], scale_);
            tops_[i] = y;
            widths_[i] = size.width();
            heights_[i] = size.height();
            widest = std::max(widest, size.width());
            y += size.height() + kPageGap;
        }
        contentWidth_ = widest + 2 * kPageGap;
        contentHeight_ = count > 0 ? y : 0;
        UpdateScrollBars();
    }

    void UpdateScrollBars()
    {
        const QSize view = viewport()->size();
        verticalScrollBar()->setPageStep(view.height());
        // The range is the content less the view, never below 0; one page step is one viewport.
        verticalScrollBar()->setRange(0, std::max(0, contentHeight_ - view.height()));
        horizontalScrollBar()->setPageStep(view.width());
        horizontalScrollBar()->setRange(0, std::max(0, contentWidth_ - view.width()));
    }

    // Where the content's corner is in the viewport. A narrow content is centred; a wide one
    // starts at the right in a right-to-left view, where the scroll bar's start is on the
    // right.
    QPoint ContentOrigin() const
    {
        const int width = viewport()->width();
        int x = (width - contentWidth_) / 2;
        if (contentWidth_ > width) {
            const QScrollBar* bar = horizontalScrollBar();
            // In a right-to-left view a value of maximum shows the content's left end, so the
            // origin counts from the maximum.
            x = isRightToLeft() ? -(bar->maximum() - bar->value()) : -bar->value();
        }
        return {x, -verticalScrollBar()->value()};
    }

    const printing::TfrxReport& report_;
    std::vector<QSizeF> paper_;
    QSizeF largest_;
    // Logical pixels per millimetre of paper.
    double scale_ = 1;
    // Page layout in logical pixels at `scale_`, one entry a page in the order of `paper_`.
    std::vector<int> tops_;
    std::vector<int> widths_;
    std::vector<int> heights_;
    int contentWidth_ = 0;
    int contentHeight_ = 0;
    // Page index to its picture at `keptRatio_`; holds only the pages kept by the last paint.
    std::map<int, QImage> kept_;
    // 0 matches no real ratio, so the first paint records the actual one.
    qreal keptRatio_ = 0;
};

// One row a page; its picture is drawn the first time the row is painted.
class ThumbnailModel final : public QAbstractListModel {
public:
    // The page count is fixed when the model is built. The cost limit counts pixels: 128 boxes at
    // device ratio 2, which has four times the pixels of one box.
    ThumbnailModel(const printing::TfrxReport& report, QSize box, QObject* parent)
        : QAbstractListModel(parent), report_(report), box_(box),
          count_(report.PreparedPagesCount())
    {
        kept_.setMaxCost(kKeptThumbnails * 4 * box.width() * box.height());
    }

    std::function<void(int page)> rendered;

    QSize Box() const { return box_; }

    // A flat list: only the invalid root has rows.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : count_; }

    // Only the page number and its tooltip come from here; the picture is fetched by the delegate
    // through Thumbnail.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= count_)
            return {};
        if (role == Qt::DisplayRole)
            return QString::number(index.row() + 1);
        if (role == Qt::ToolTipRole)
            return QStringLiteral("صفحه %1").arg(index.row() + 1);
        return {};
    }

    // A kept picture is used only if it was drawn at the same device ratio. Otherwise the page is
    // scaled to fit the box. Example: box 100 by 141 and A4 paper 210 by 297 mm give min(0.476,
    // 0.475), so 100 by 141 pixels at ratio 1. Paper without a size is drawn at 1 dot a
    // millimetre.
    QImage Thumbnail(int page, qreal ratio) const
    {
        if (const QImage* kept = kept_.object(page); kept && kept->devicePixelRatio() == ratio)
            return *kept;
        const QSizeF paper = report_.PreparedPage(page).paperSize;
        double scale = 1;
        if (paper.width() > 0 && paper.height() > 0)
            scale = std::min(box_.width() / paper.width(), box_.height() / paper.height());
        QImage image = DrawPage(report_, page, PagePixels(paper, scale * ratio), scale * ratio);
        image.setDevicePixelRatio(ratio);
        // The cache owns a copy and its cost is the pixel count; the copy returned to the caller
        // stays usable even if the cache drops its own.
        kept_.insert(page, new QImage(image), int(image.width() * image.height()));
        if (rendered)
            rendered(page);
        return image;
    }

private:
    const printing::TfrxReport& report_;
    QSize box_;
    int count_;
    mutable QCache<int, QImage> kept_;
};

// The page's picture centred in its box, the page number under it, the current page on the
// selection colour.
class ThumbnailDelegate final : public QStyledItemDelegate {
public:
    ThumbnailDelegate(ThumbnailModel& model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The painter's state is restored at the end, so the pen and brush set here do not leak to
        // other rows.
        painter->save();
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight());
        const QSize box = model_.Box();
        const QRect boxRect(option.rect.left() + (option.rect.width() - box.width()) / 2,
                            option.rect.top() + kThumbnailPadding, box.width(), box.height());
        // The device ratio of the list's paint device, so thumbnails are drawn at full screen
        // resolution.
        const QImage image = model_.Thumbnail(index.row(), painter->device()->devicePixelRatioF());
        // The image's logical size, its pixel size over its ratio, is centred inside the box.
        const QSize size = (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
        const QRect picture(boxRect.left() + (box.width() - size.width()) / 2,
                            boxRect.top() + (box.height() - size.height()) / 2, size.width(),
                            size.height());
        painter->fillRect(picture.translated(2, 2), QColor(0, 0, 0, 60));
        painter->drawImage(picture, image);
        painter->setPen(QColor(0x60, 0x60, 0x60));
        painter->drawRect(picture.adjusted(0, 0, -1, -1));
        painter->setPen(option.state & QStyle::State_Selected
                            ? option.palette.color(QPalette::HighlightedText)
                            : option.palette.color(QPalette::Text));
        // The page number is centred on the row's full width just under the box.
        const QRect number(option.rect.left(), boxRect.bottom() + 2, option.rect.width(),
                           option.fontMetrics.height());
        painter->drawText(number, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        const QSize box = model_.Box();
        // Box plus padding on both sides, one text line and a 2-pixel gap; the list's uniform item
        // sizes let every row share this size.
        return {box.width() + 2 * kThumbnailPadding,
                box.height() + 2 * kThumbnailPadding + option.fontMetrics.height() + 2};
    }

private:
    ThumbnailModel& model_;
};

} // namespace preview

// The report, printer and presenters are held by reference and must outlive the window; only the
// questions are moved in.
PreviewWindow::PreviewWindow(const printing::TfrxReport& report, QPrinter& printer,
                             PrinterQuestions questions, MessagePresenter& messages,
                             DialogPresenter& dialogs, QWidget* parent)
    : QDialog(parent), report_(report), printer_(printer), questions_(std::move(questions)),
      messages_(messages), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("Preview_FRM"));
    setWindowTitle(report.ReportOptions.name);
    // Right-to-left: the arrow glyphs mirror and the pages view lays wide content out from the
    // right.
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("Preview_TLB"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(24, 24));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    column->addWidget(toolBar_);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    column->addLayout(body, 1);

    // The thumbnail's box: the pane's width less its frame, scroll bar and padding; as high as
    // the tallest page shape needs (within reason, so a long roll page stays a strip).
    const int paneWidth = std::max(80, report.PreviewOptions.outlineWidth);
    thumbnails_ = new QListView(this);
    thumbnails_->setObjectName(QStringLiteral("Thumbnails_LV"));
    const int scrollBar = thumbnails_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Example: a pane of 160 with a 16-pixel scroll bar and 1-pixel frame gives 160 - 16 - 2 - 16
    // - 2 = 124; never less than 24.
    const int boxWidth = std::max(24, paneWidth - scrollBar - 2 * thumbnails_->frameWidth() -
                                          2 * kThumbnailPadding - 2);
    // `shape` is the tallest height-to-width ratio among pages that have a width; with none the
    // 210 by 297 shape is used. Example: box width 124 at 1.414 gives a box height of 175.
    double shape = 0;
    for (int i = 0; i < report.PreparedPagesCount(); ++i) {
        const QSizeF paper = report.PreparedPage(i).paperSize;
        if (paper.width() > 0)
            shape = std::max(shape, paper.height() / paper.width());
    }
    shape = shape > 0 ? std::clamp(shape, 0.3, 1.5) : 297.0 / 210.0;
    thumbnailModel_ = new preview::ThumbnailModel(
        report, QSize(boxWidth, int(std::lround(boxWidth * shape))), this);
    thumbnails_->setModel(thumbnailModel_);
    // The delegate is parented to the list view, which deletes it along with itself.
    thumbnails_->setItemDelegate(new preview::ThumbnailDelegate(*thumbnailModel_, thumbnails_));
    thumbnails_->setUniformItemSizes(true);
    thumbnails_->setSelectionMode(QAbstractItemView::SingleSelection);
    thumbnails_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    thumbnails_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    thumbnails_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    thumbnails_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    thumbnails_->setFixedWidth(paneWidth);
    thumbnails_->setVisible(report.PreviewOptions.thumbnailVisible);
    body->addWidget(thumbnails_);

    pages_ = new preview::PagesView(report, this);
    body->addWidget(pages_, 1);

    // Each callback reads `observer_` when it fires, so an observer set after construction still
    // receives every later drawing.
    auto forward = [this](RenderKind kind) {
        return [this, kind](int page) {
            if (observer_)
                observer_(kind, page);
        };
    };
    pages_->rendered = forward(RenderKind::Page);
    thumbnailModel_->rendered = forward(RenderKind::Thumbnail);
    pages_->scrolled = [this] { PageScrolled(); };
    // Only the fit modes follow the window size; a chosen percentage keeps its scale.
    pages_->resized = [this] {
        if (zoomMode_ != ZoomMode::Percent)
            ApplyZoom();
    };
    pages_->wheelZoom = [this](int steps) { StepZoom(steps); };
    connect(thumbnails_, &QListView::clicked, this,
            [this](const QModelIndex& index) { GoToPage(index.row()); });
    // Ignored while `steering_` is set, so SetCurrent moving the thumbnail selection does not call
    // GoToPage back.
    connect(thumbnails_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) {
                if (!steering_ && index.isValid())
                    GoToPage(index.row());
            });

    BuildToolBar();

    // Four fifths of the parent's screen, or of the primary one; with no screen the default size
    // stays.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(area.width() * 4 / 5, area.height() * 4 / 5);
    }
    ApplyZoom();
    // With pages the first becomes current; without, only the navigator is updated, which disables
    // it.
    if (PageCount() > 0)
        SetCurrent(0);
    else
        UpdateNavigator();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::BuildToolBar()
{
    const auto& options = report_.PreviewOptions;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Actions are owned by the window and placed on the bar in the order they are added.
    auto add = [this](const char* name, const QString& text, const QString& tip,
                      const QIcon& icon) {
        auto* action = new QAction(icon, text, this);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(tip);
        toolBar_->addAction(action);
        return action;
    };
    // The bar shows text beside icons; these buttons show only their icon. widgetForAction finds a
    // button only after the action is added.
    auto iconOnly = [this](QAction* action) {
        if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    };
    // A separator only between groups, never before the first.
    auto group = [this] {
        if (!toolBar_->actions().isEmpty())
            toolBar_->addSeparator();
    };

    // Each group exists only when the preview options list its button; later code tests these
    // members before using them.
    if (options.Has(printing::TPreviewButton::Print)) {
        print_ = add("Print_ACT", QStringLiteral("چاپ"), QStringLiteral("چاپ صفحه ها"),
                     designer::CommandIcon(QStringLiteral("print"), 24));
        print_->setShortcut(QKeySequence::Print);
        connect(print_, &QAction::triggered, this, &PreviewWindow::Print);
    }
    if (options.Has(printing::TPreviewButton::Zoom)) {
        group();
        QAction* out = add("ZoomOut_ACT", QStringLiteral("کوچک نمایی"),
                           QStringLiteral("کوچک نمایی"), GlyphIcon(Glyph::ZoomOut, rtl));
        out->setShortcut(QKeySequence::ZoomOut);
        iconOnly(out);
        // No icon: its text is the current percentage, set by UpdateZoomCaption, and with instant
        // popup a click opens the menu of modes and steps.
        zoom_ = add("Zoom_ACT", QString(), QStringLiteral("بزرگ نمایی"), QIcon());
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("Zoom_MNU"));
        QAction* width = menu->addAction(QStringLiteral("عرض صفحه"));
        width->setObjectName(QStringLiteral("ZoomPageWidth_ACT"));
        connect(width, &QAction::triggered, this, [this] { SetZoomMode(ZoomMode::PageWidth); });
        QAction* whole = menu->addAction(QStringLiteral("کل صفحه"));
        whole->setObjectName(QStringLiteral("ZoomWholePage_ACT"));
        connect(whole, &QAction::triggered, this, [this] { SetZoomMode(ZoomMode::WholePage); });
        menu->addSeparator();
        // One item per zoom step; the percentage is captured by value.
        for (int percent : kZoomSteps) {
            QAction* step = menu->addAction(QStringLiteral("%1%").arg(percent));
            step->setObjectName(QStringLiteral("Zoom%1_ACT").arg(percent));
            connect(step, &QAction::triggered, this, [this, percent] { SetZoomPercent(percent); });
        }
        zoom_->setMenu(menu);
        if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(zoom_))) {
            button->setPopupMode(QToolButton::InstantPopup);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        QAction* in = add("ZoomIn_ACT", QStringLiteral("بزرگ نمایی"), QStringLiteral("بزرگ نمایی"),
                          GlyphIcon(Glyph::ZoomIn, rtl));
        in->setShortcut(QKeySequence::ZoomIn);
        iconOnly(in);
        connect(out, &QAction::triggered, this, [this] { StepZoom(-1); });
        connect(in, &QAction::triggered, this, [this] { StepZoom(1); });
    }
    if (options.Has(printing::TPreviewButton::PageSetup)) {
        group();
        QAction* setup = add("PageSetup_ACT", QStringLiteral("تنظیمات صفحه"),
                             QStringLiteral("تنظیمات صفحه"), GlyphIcon(Glyph::PageSetup, rtl));
        connect(setup, &QAction::triggered, this, &PreviewWindow::PageSetup);
    }
    if (options.Has(printing::TPreviewButton::Navigator)) {
        group();
        first_ = add("FirstPage_ACT", QStringLiteral("صفحه اول"), QStringLiteral("صفحه اول"),
                     GlyphIcon(Glyph::First, rtl));
        prior_ = add("PriorPage_ACT", QStringLiteral("صفحه قبل"), QStringLiteral("صفحه قبل"),
                     GlyphIcon(Glyph::Prior, rtl));
        pageNumber_ = new QSpinBox(this);
        pageNumber_->setObjectName(QStringLiteral("PageNumber_SPN"));
        pageNumber_->setToolTip(QStringLiteral("شماره صفحه"));
        // Without keyboard tracking, valueChanged comes on Enter or leaving the field, not on each
        // typed digit. With no pages the range is 0 to 0.
        pageNumber_->setKeyboardTracking(false);
        pageNumber_->setAlignment(Qt::AlignCenter);
        pageNumber_->setButtonSymbols(QAbstractSpinBox::NoButtons);
        pageNumber_->setRange(PageCount() > 0 ? 1 : 0, PageCount());
        pageNumber_->setSuffix(QStringLiteral(" از %1").arg(PageCount()));
        pageNumberAction_ = toolBar_->addWidget(pageNumber_);
        pageNumberAction_->setObjectName(QStringLiteral("PageNumber_ACT"));
        // Ignored while `steering_` is set, so UpdateNavigator writing the value does not navigate
        // again.
        connect(pageNumber_, &QSpinBox::valueChanged, this, [this](int number) {
            if (!steering_)
                GoToPage(number - 1);
        });
        next_ = add("NextPage_ACT", QStringLiteral("صفحه بعد"), QStringLiteral("صفحه بعد"),
                    GlyphIcon(Glyph::Next, rtl));
        last_ = add("LastPage_ACT", QStringLiteral("صفحه آخر"), QStringLiteral("صفحه آخر"),
                    GlyphIcon(Glyph::Last, rtl));
        for (QAction* action : {first_, prior_, next_, last_})
            iconOnly(action);
        connect(first_, &QAction::triggered, this, [this] { GoToPage(0); });
        // GoToPage clamps, so stepping past either end stays on the first or last page.
        connect(prior_, &QAction::triggered, this, [this] { GoToPage(current_ - 1); });
        connect(next_, &QAction::triggered, this, [this] { GoToPage(current_ + 1); });
        connect(last_, &QAction::triggered, this, [this] { GoToPage(PageCount() - 1); });
    }
    if (options.Has(printing::TPreviewButton::QuickExport)) {
        group();
        export_ = add("ExportPdf_ACT", QStringLiteral("PDF"),
                      QStringLiteral("ذخیره صفحه ها در یک فایل PDF"), GlyphIcon(Glyph::Pdf, rtl));
        connect(export_, &QAction::triggered, this, &PreviewWindow::ExportPdf);
    }
    // An empty report has nothing to print or save.
    for (QAction* action : {print_, export_})
        if (action)
            action->setEnabled(PageCount() > 0);
}

int PreviewWindow::PageCount() const
{
    return report_.PreparedPagesCount();
}

QAbstractScrollArea* PreviewWindow::PagesArea() const
{
    return pages_;
}

int PreviewWindow::CachedPageImages() const
{
    return pages_->CachedImages();
}

void PreviewWindow::SetRenderObserver(std::function<void(RenderKind, int)> observer)
{
    observer_ = std::move(observer);
}

void PreviewWindow::GoToPage(int index)
{
    // Nothing to go to in an empty report.
    if (PageCount() == 0)
        return;
    index = std::clamp(index, 0, PageCount() - 1);
    SetCurrent(index);
    // Raised after SetCurrent and held while scrolling, so PageScrolled does not replace the
    // chosen page with TopPage, which can differ near the end where a page cannot reach the top.
    QScopedValueRollback steering(steering_, true);
    pages_->ScrollToPage(index);
}

void PreviewWindow::SetCurrent(int index)
{
    current_ = index;
    UpdateNavigator();
    // Index -1 clears nothing in the list; only valid pages move the thumbnail selection, under
    // `steering_` so currentRowChanged does not call GoToPage.
    if (index >= 0) {
        QScopedValueRollback steering(steering_, true);
        const QModelIndex row = thumbnailModel_->index(index);
        thumbnails_->setCurrentIndex(row);
        thumbnails_->scrollTo(row);
    }
}

void PreviewWindow::PageScrolled()
{
    // Scrolling done by code already set the page it meant.
    if (steering_)
        return;
    const int top = pages_->TopPage();
    if (top != current_)
        SetCurrent(top);
}

void PreviewWindow::UpdateNavigator()
{
    const int count = PageCount();
    // The four arrows are created together, so testing one covers all.
    if (first_) {
        first_->setEnabled(current_ > 0);
        prior_->setEnabled(current_ > 0);
        next_->setEnabled(current_ >= 0 && current_ < count - 1);
        last_->setEnabled(current_ >= 0 && current_ < count - 1);
    }
    if (pageNumber_) {
        pageNumber_->setEnabled(count > 0);
        QScopedValueRollback steering(steering_, true);
        // `current_ + 1` is the one-based number; with -1 it is 0, which the spin box range
        // bounds.
        pageNumber_->setValue(current_ + 1);
    }
}

int PreviewWindow::ZoomPercent() const
{
    // The scale over the 100% scale; example: 7.56 at 96 dpi gives 200. A fit mode can give a
    // value between steps, such as 118.
    return int(std::lround(pages_->Scale() / ScreenDotsPerMM(*this) * 100));
}

void PreviewWindow::SetZoomPercent(int percent)
{
    // Clamped to 10..400; choosing a percentage leaves any fit mode.
    zoomPercent_ = std::clamp(percent, kZoomSteps[0], kZoomSteps[std::size(kZoomSteps) - 1]);
    zoomMode_ = ZoomMode::Percent;
    ApplyZoom();
}

void PreviewWindow::StepZoom(int steps)
{
    int percent = ZoomPercent();
    for (; steps > 0; --steps) {
        // Up: the first step above the current value; 118 goes to 125, and 400 or more stays at
        // 400.
        const int* up = std::upper_bound(std::begin(kZoomSteps), std::end(kZoomSteps), percent);
        percent = up == std::end(kZoomSteps) ? *(up - 1) : *up;
    }
    for (; steps < 0; ++steps) {
        // Down: the step before the first step not below the value; 118 goes to 100, 100 to 75,
        // and 10 or less stays at 10.
        const int* down = std::lower_bound(std::begin(kZoomSteps), std::end(kZoomSteps), percent);
        percent = down == std::begin(kZoomSteps) ? *down : *(down - 1);
    }
    SetZoomPercent(percent);
}

void PreviewWindow::SetZoomMode(ZoomMode mode)
{
    zoomMode_ = mode;
    ApplyZoom();
}

void PreviewWindow::ApplyZoom()
{
    const double actual = ScreenDotsPerMM(*this);
    // Percent mode multiplies the screen scale by the stored percentage; fit modes replace it
    // below.
    double scale = actual * zoomPercent_ / 100.0;
    const QSizeF largest = pages_->LargestPaper();
    // One pixel to spare, so rounding each page to whole pixels never needs a scroll bar.
    const double width = pages_->viewport()->width() - 2 * kPageGap - 1;
    const double height = pages_->viewport()->height() - 2 * kPageGap - 1;
    if (zoomMode_ != ZoomMode::Percent && largest.width() > 0 && largest.height() > 0) {
        // Example: a viewport 1000 wide leaves 975; a largest paper 210 mm wide gives 4.64 px/mm,
        // about 123% at 96 dpi. WholePage also keeps the tallest paper within the height.
        scale = width / largest.width();
        if (zoomMode_ == ZoomMode::WholePage)
            scale = std::min(scale, height / largest.height());
    }
    // Fit modes may go down to half the smallest step, 5%; every mode stops at the largest step.
    const double least = actual * kZoomSteps[0] / 100.0 / 2;
    const double most = actual * kZoomSteps[std::size(kZoomSteps) - 1] / 100.0;
    {
        // Held only around SetScale, so the scroll moves it makes do not change the current page.
        QScopedValueRollback steering(steering_, true);
        pages_->SetScale(std::clamp(scale, least, most));
    }
    UpdateZoomCaption();
}

void PreviewWindow::UpdateZoomCaption()
{
    if (zoom_)
        zoom_->setText(QStringLiteral("%1%").arg(ZoomPercent()));
}

void PreviewWindow::Print()
{
    const int count = PageCount();
    // Printing needs pages and an askPrinter seam that accepts; a missing seam or a declined
    // dialog prints nothing.
    if (count == 0 || !questions_.askPrinter || !questions_.askPrinter(printer_, this))
        return;
    // The report's hook gets the printer's resolution; false cancels the print.
    if (report_.PrintOptions.beforePrinting &&
        !report_.PrintOptions.beforePrinting(PrinterDpi(printer_)))
        return;
    // The pages the print dialog asked for, numbered from 1 there.
    int first = 0;
    int last = count;
    if (printer_.printRange() == QPrinter::PageRange && printer_.fromPage() > 0) {
        // A range that starts past the last page prints nothing.
        first = printer_.fromPage() - 1;
        // `first` is zero-based and `last` one past the end. Example: pages 3 to 5 of 4 give 2 and
        // 4; a `toPage` of 0 runs to the end.
        last = printer_.toPage() > 0 ? std::min(printer_.toPage(), count) : count;
    } else if (printer_.printRange() == QPrinter::CurrentPage && current_ >= 0) {
        // Only when a page is current; otherwise every page is printed.
        first = current_;
        last = current_ + 1;
    }
    try {
        RenderPreparedPages(report_, printer_, first, last);
    } catch (const std::exception& e) {
        // The exception's text becomes the message's details.
        ShowMessageDialog(messages_, kMessageInstruction, kPrintFailed, MessageKind::Error,
                          QString::fromUtf8(e.what()));
    }
}

void PreviewWindow::PageSetup()
{
    // The dialog works on the shared printer; the pages already shown are not laid out again.
    if (questions_.askPageSetup)
        questions_.askPageSetup(printer_, this);
}

void PreviewWindow::ExportPdf()
{
    FileDialogRequest request;
    request.filter = QStringLiteral("PDF|*.pdf");
    request.defaultExtension = QStringLiteral(".pdf");
    // The unsaved mark is no part of a name, and no file name may hold it.
    const QString name = report_.ReportOptions.documentName.trimmed().remove(QLatin1Char('*'));
    if (!name.isEmpty())
        request.fileName = name + QStringLiteral(".pdf");
    const QString path = dialogs_.AskSaveFile(this, request);
    // An empty path means the dialog was cancelled, and nothing is saved or shown.
    if (path.isEmpty())
        return;
    // A PDF goes to some printer later: its codes are checked at the PDF's resolution, as a
    // print job's are at the printer's.
    const printing::TPdfSettings settings;
    // A false from the hook stops the export before any file is written.
    if (report_.PrintOptions.beforePrinting &&
        !report_.PrintOptions.beforePrinting(settings.resolution))
        return;
    try {
        report_.ExportPdf(path, settings);
    } catch (const std::exception& e) {
        // A failed export shows the error and skips the success message.
        ShowMessageDialog(messages_, kMessageInstruction, kPdfFailed, MessageKind::Error,
                          QString::fromUtf8(e.what()));
        return;
    }
    // The left-to-right mark keeps a path that starts with "/" from being turned around in
    // the right-to-left message.
    ShowMessageDialog(messages_, kMessageInstruction,
                      kPdfSaved + QLatin1Char('\n') + QChar(0x200E) +
                          QDir::toNativeSeparators(path),
                      MessageKind::Information);
}

} // namespace vantu::app
