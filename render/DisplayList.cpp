/*
 * Records what painting a label set draws, at one output resolution, into a LabelDisplayList that
 * is later replayed for every copy. RecordSet paints each element through a QPainter on
 * RecordingDevice, and its RecordingEngine turns each primitive into ops. Opaque solid
 * axis-aligned rectangles go to DisplayListRecorder, which holds them back until something else is
 * drawn or recording ends. It then merges them into one batch per colour or, where colours
 * overlap, into batches in drawing order. Other primitives become path, glyph or image ops clipped
 * to the element's box. LabelDisplayList::Draw replays the ops under the caller's transform.
 */
#include "render/DisplayList.h"

#include "barcode/vnBarcodeComp.h"
#include "render/LabelRenderer.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace vantu::render {

using Op = LabelDisplayList::Op;
using OpKind = LabelDisplayList::OpKind;

namespace {

bool AxisAligned(const QTransform& t)
{
    // Projective transforms are refused. Otherwise the transform either has no shear terms or
    // swaps the axes, and in both cases mapRect gives exactly the mapped rectangle rather than the
    // bounding box of a turned one.
    if (t.type() == QTransform::TxProject)
        return false;
    return (t.m12() == 0 && t.m21() == 0) || (t.m11() == 0 && t.m22() == 0);
}

bool SolidOpaque(const QBrush& brush)
{
    // Only a fully opaque solid fill may join a batch, since batches are redrawn grouped by colour
    // rather than in drawing order.
    return brush.style() == Qt::SolidPattern && brush.color().alpha() == 255;
}

// The rectangle a polygon covers when it is one, corner by corner (a closing point allowed).
std::optional<QRectF> PolygonRect(const QPointF* points, int count)
{
    // A closing fifth point must repeat the first; only the first four points are tested as
    // corners.
    if (count != 4 && count != 5)
        return std::nullopt;
    if (count == 5 && points[4] != points[0])
        return std::nullopt;
    double left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, points[i].x());
        right = std::max(right, points[i].x());
        top = std::min(top, points[i].y());
        bottom = std::max(bottom, points[i].y());
    }
    // Each point sets the bit of the corner it lies on, (right ? 1 : 0) + (bottom ? 2 : 0). The
    // points (0,0), (2,0), (2,3), (0,3) set bits 0, 1, 3 and 2, giving 0xF. A zero-width shape has
    // every point on `right`, sets only bits 1 and 3, and is refused.
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        const QPointF p = points[i];
        const bool onX = p.x() == left || p.x() == right;
        const bool onY = p.y() == top || p.y() == bottom;
        if (!onX || !onY)
            return std::nullopt;
        corners |= 1 << ((p.x() == right ? 1 : 0) + (p.y() == bottom ? 2 : 0));
    }
    if (corners != 0xF)
        return std::nullopt;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Joins rectangles of one colour that touch along a whole side: bars drawn column by column
// become one rectangle per bar, dark modules one rectangle per run, and equal runs of
// successive rows one rectangle.
std::vector<QRectF> MergeRects(std::vector<QRectF> rects)
{
    if (rects.size() < 2)
        return rects;
    const auto byRows = [](const QRectF& a, const QRectF& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    };
    // Symbols arrive row by row, left to right; anything else is put in that order first.
    if (!std::is_sorted(rects.begin(), rects.end(), byRows))
        std::sort(rects.begin(), rects.end(), byRows);
    // First pass: within a row, a rectangle with the same top and height that touches or overlaps
    // the previous one extends it to the right. All comparisons are exact, so edges must match to
    // the last bit.
    std::vector<QRectF> rows;
    rows.reserve(rects.size());
    for (const QRectF& r : rects) {
        if (!rows.empty()) {
            QRectF& last = rows.back();
            if (last.top() == r.top() && last.height() == r.height() && last.right() >= r.left()) {
                last.setRight(std::max(last.right(), r.right()));
                continue;
            }
        }
        rows.push_back(r);
    }
    // A run continues the one of the same span that ends where it starts.
    struct Span {
        double left;
        double width;
        bool operator==(const Span&) const = default;
    };
    struct SpanHash {
        std::size_t operator()(const Span& s) const
        {
            return std::hash<double>()(s.left) * 31 + std::hash<double>()(s.width);
        }
    };
    // Maps a span to the output rectangle last started with it. Rows come in top order, so a later
    // rectangle of the same span replaces the entry, and a rectangle is joined only when its top
    // equals that rectangle's bottom. Example: bars at left 10, width 2, rows 0–5 and 5–10 become
    // one rectangle from 0 to 10.
    std::unordered_map<Span, std::size_t, SpanHash> open;
    open.reserve(rows.size());
    std::vector<QRectF> out;
    out.reserve(rows.size());
    for (const QRectF& r : rows) {
        const Span key{r.left(), r.width()};
        const auto it = open.find(key);
        if (it != open.end() && out[it->second].bottom() == r.top()) {
            out[it->second].setBottom(r.bottom());
            continue;
        }
        open[key] = out.size();
        out.push_back(r);
    }
    return out;
}

struct ColoredRect {
    QRectF rect;
    int color = 0; // index into the group's colours
};

// Whether two rectangles of different colours overlap, so that their order matters.
bool ColoursOverlap(std::vector<ColoredRect> rects)
{
    // Sorted by top, then left, so the inner scan can stop at the first rectangle starting at or
    // below a's bottom. Every b before that starts within a's height, so a horizontal overlap of
    // two different colours means their areas overlap.
    std::sort(rects.begin(), rects.end(), [](const ColoredRect& a, const ColoredRect& b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top()
                                            : a.rect.left() < b.rect.left();
    });
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const QRectF& a = rects[i].rect;
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const QRectF& b = rects[j].rect;
            if (b.top() >= a.bottom())
                break;
            if (b.top() == a.top() && b.left() >= a.right()) {
                // Sorted by left within a row: the rest of this row lies further right.
                while (j + 1 < rects.size() && rects[j + 1].rect.top() == a.top())
                    ++j;
                continue;
            }
            if (rects[j].color != rects[i].color && b.left() < a.right() && a.left() < b.right())
                return true;
        }
    }
    return false;
}

} // namespace

// Collects what a painter draws into a display list. Runs of solid rectangles are held back
// until something else is drawn, so that a run can be grouped by colour.
// A thousandth of a dot: far above the page scale's rounding error, far below a visible grey.
constexpr double kEdgeInset = 1.0 / 1024;

class DisplayListRecorder {
public:
    // Coordinates are dots of the label at the recording resolution. The clip and the label
    // rectangle both start as the whole label.
    DisplayListRecorder(double dpi, const QSizeF& size)
    {
        list_.dpi_ = dpi;
        list_.size_ = size;
        clip_ = label_ = QRectF(QPointF(0, 0), size);
    }

    // The clip is kept inside the label, so nothing recorded lies outside it even when an
    // element's box does.
    void SetClip(const QRectF& box) { clip_ = box.intersected(label_); }

    void AddRect(const QRectF& rect, const QColor& color) { AddRect(rect, color.rgba()); }

    void AddRect(const QRectF& rect, QRgb color)
    {
        // Normalised first, so a rectangle drawn with negative width still clips correctly;
        // anything clipped to nothing is dropped.
        const QRectF r = rect.normalized().intersected(clip_);
        if (r.isEmpty())
            return;
        // lastColor_ caches the colour index of the previous rectangle, so the group's colours are
        // searched only when the colour changes. A new colour opens its own list in byColor_.
        if (lastColor_ < 0 || groupColors_[lastColor_] != color) {
            lastColor_ = 0;
            while (lastColor_ < int(groupColors_.size()) && groupColors_[lastColor_] != color)
                ++lastColor_;
            if (lastColor_ == int(groupColors_.size())) {
                groupColors_.push_back(color);
                byColor_.emplace_back();
            }
        }
        group_.push_back({r, lastColor_});
        // Modules arrive row by row: a module that continues the run before it joins it.
        std::vector<QRectF>& merged = byColor_[lastColor_];
        // This join needs exact abutment; rectangles that overlap are joined later, in MergeRects.
        if (!merged.empty()) {
            QRectF& last = merged.back();
            if (last.top() == r.top() && last.height() == r.height() && last.right() == r.left()) {
                last.setRight(r.right());
                return;
            }
        }
        merged.push_back(r);
    }

    // `bounds`: where the op draws, in label coordinates.
    void AddOp(Op op, const QRectF& bounds)
    {
        // Held rectangles are flushed first, so they keep their place before this op in the list.
        FlushRects();
        if (!bounds.intersects(clip_))
            return;
        // A clip is stored only when the op reaches outside it, so ops wholly inside replay
        // without changing the clip.
        if (!clip_.contains(bounds))
            op.clip = clip_;
        drawn_.push_back(bounds.intersected(clip_));
        list_.ops_.push_back(std::move(op));
    }

    LabelDisplayList Finish()
    {
        FlushRects();
        // After this the recorder holds an emptied list; RecordSet calls Finish once.
        return std::move(list_);
    }

private:
    void EmitBatch(QRgb color, std::vector<QRectF> rects)
    {
        if (rects.empty())
            return;
        Op op;
        op.kind = OpKind::Rects;
        op.color = QColor::fromRgba(color);
        op.rects = MergeRects(std::move(rects));
        // WithoutBarePaper later tests white rectangles against this box, which is taken before
        // the inset.
        double left = op.rects.front().left(), right = op.rects.front().right();
        double top = op.rects.front().top(), bottom = op.rects.front().bottom();
        for (const QRectF& r : op.rects) {
            left = std::min(left, r.left());
            right = std::max(right, r.right());
            top = std::min(top, r.top());
            bottom = std::max(bottom, r.bottom());
        }
        drawn_.push_back(QRectF(QPointF(left, top), QPointF(right, bottom)));
        // Edges on whole dots come back from a PDF a hair off them (the page's scale to points
        // is not exact), and a rasteriser without anti-aliasing that takes every dot an edge
        // touches then widens each bar by a dot. Pulled in by far less than a dot, an edge
        // stays inside its dot on both sides of the error and covers it all but invisibly.
        for (QRectF& r : op.rects)
            r.adjust(kEdgeInset, kEdgeInset, -kEdgeInset, -kEdgeInset);
        list_.ops_.push_back(std::move(op));
    }

    // White drawn where nothing was drawn before is the paper itself: the light modules of a
    // matrix symbol, the background of a text on an empty spot.
    std::vector<QRectF> WithoutBarePaper(QRgb color, std::vector<QRectF> rects) const
    {
        // qRgb gives alpha 255, so only opaque white is ever dropped. The test is against the
        // bounding boxes of earlier ops and batches, so white inside such a box is kept even where
        // that batch left a gap.
        if (color != qRgb(255, 255, 255))
            return rects;
        std::erase_if(rects, [this](const QRectF& r) {
            return std::none_of(drawn_.begin(), drawn_.end(),
                                [&r](const QRectF& d) { return d.intersects(r); });
        });
        return rects;
    }

    void FlushRects()
    {
        if (group_.empty())
            return;
        std::vector<ColoredRect> merged;
        // Overlap is only tested with two colours or more; with one colour, the short-circuit
        // below never builds or tests the list.
        if (groupColors_.size() > 1) {
            for (std::size_t c = 0; c < byColor_.size(); ++c)
                for (const QRectF& r : byColor_[c])
                    merged.push_back({r, int(c)});
        }
        if (groupColors_.size() == 1 || !ColoursOverlap(std::move(merged))) {
            // Nothing of one colour lies under another: each colour is one batch.
            std::vector<std::vector<QRectF>> kept(byColor_.size());
            for (std::size_t c = 0; c < byColor_.size(); ++c)
                kept[c] = WithoutBarePaper(groupColors_[c], std::move(byColor_[c]));
            for (std::size_t c = 0; c < kept.size(); ++c)
                EmitBatch(groupColors_[c], std::move(kept[c]));
        } else {
            // When colours overlap, batches follow drawing order: each run of consecutive
            // same-coloured rectangles becomes one batch, so later colours still land on top.
            // White is not dropped on this path.
            std::vector<QRectF> run;
            int runColor = group_.front().color;
            for (const ColoredRect& r : group_) {
                if (r.color != runColor) {
                    EmitBatch(groupColors_[runColor], std::move(run));
                    run.clear();
                    runColor = r.color;
                }
                run.push_back(r.rect);
            }
            EmitBatch(groupColors_[runColor], std::move(run));
        }
        // Reset, so the next rectangle starts a new group with fresh colour indices.
        group_.clear();
        groupColors_.clear();
        byColor_.clear();
        lastColor_ = -1;
    }

    LabelDisplayList list_;
    QRectF label_;
    QRectF clip_;
    // Where something was drawn already, op by op.
    std::vector<QRectF> drawn_;
    // The run of rectangles held back: in drawing order, and per colour with runs joined.
    std::vector<ColoredRect> group_;
    std::vector<QRgb> groupColors_;
    std::vector<std::vector<QRectF>> byColor_;
    int lastColor_ = -1;
};

namespace {

// AllFeatures tells QPainter that the engine handles everything itself, so primitives reach these
// overrides instead of being emulated with others. The barcode code can also hand rectangles
// straight to FillDeviceRect, which records them as given, without the painter's transform.
class RecordingEngine final : public QPaintEngine, public barcode::TvnRectSink {
public:
    RecordingEngine(DisplayListRecorder& recorder, const QPaintDevice& device)
        : QPaintEngine(QPaintEngine::AllFeatures), recorder_(recorder), device_(device)
    {
    }

    void FillDeviceRect(const QRect& rect, QRgb color) override
    {
        recorder_.AddRect(QRectF(rect), color);
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only the transform, pen, brush and hints are tracked; clipping comes from the recorder's
        // element box instead.
        const QPaintEngine::DirtyFlags f = state.state();
        if (f & DirtyTransform)
            transform_ = state.transform();
        if (f & DirtyPen)
            pen_ = state.pen();
        if (f & DirtyBrush)
            brush_ = state.brush();
        if (f & DirtyHints)
            hints_ = state.renderHints();
    }

    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            // The fast path needs no outline, an opaque solid fill and an axis-aligned transform,
            // so the mapped rectangle is exact. Any other rectangle is recorded as a path op.
            if (pen_.style() == Qt::NoPen && SolidOpaque(brush_) && AxisAligned(transform_)) {
                recorder_.AddRect(transform_.mapRect(rects[i]), brush_.color());
            } else {
                QPainterPath path;
                path.addRect(rects[i]);
                drawPath(path);
            }
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // Polygons that PolygonRect recognises as rectangles join the rectangle batches, under the
        // same conditions as drawRects.
        if (mode != PolylineMode && pen_.style() == Qt::NoPen && SolidOpaque(brush_) &&
            AxisAligned(transform_)) {
            if (const auto rect = PolygonRect(points, count)) {
                recorder_.AddRect(transform_.mapRect(*rect), brush_.color());
                return;
            }
        }
        QPainterPath path;
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        if (count > 0) {
            path.moveTo(points[0]);
            for (int i = 1; i < count; ++i)
                path.lineTo(points[i]);
            if (mode != PolylineMode)
                path.closeSubpath();
        }
        // A polyline is only stroked and never filled.
        if (mode == PolylineMode)
            Stroke(path);
        else
            drawPath(path);
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        std::vector<QPointF> f(points, points + count);
        drawPolygon(f.data(), count, mode);
    }

    void drawLines(const QLineF* lines, int count) override
    {
        QPainterPath path;
        for (int i = 0; i < count; ++i) {
            // Each line is its own subpath, so the stroke never joins two lines.
            path.moveTo(lines[i].p1());
            path.lineTo(lines[i].p2());
        }
        Stroke(path);
    }

    void drawLines(const QLine* lines, int count) override
    {
        std::vector<QLineF> f(lines, lines + count);
        drawLines(f.data(), count);
    }

    void drawEllipse(const QRectF& r) override
    {
        QPainterPath path;
        path.addEllipse(r);
        drawPath(path);
    }

    void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }

    void drawPoints(const QPointF* points, int count) override
    {
        QPainterPath path;
        for (int i = 0; i < count; ++i) {
            // Each point is a zero-length subpath, left to the pen to draw.
            path.moveTo(points[i]);
            path.lineTo(points[i]);
        }
        Stroke(path);
    }

    void drawPoints(const QPoint* points, int count) override
    {
        std::vector<QPointF> f(points, points + count);
        drawPoints(f.data(), count);
    }

    void drawPath(const QPainterPath& path) override { PathOp(path, brush_); }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override
    {
        drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags) override
    {
        Op op;
        op.kind = OpKind::Image;
        op.transform = transform_;
        op.image = image;
        op.target = r;
        op.source = sr;
        op.smooth = hints_.testFlag(QPainter::SmoothPixmapTransform);
        // The target mapped into label coordinates serves as the op's bounds, both for clipping
        // and as drawn area.
        recorder_.AddOp(std::move(op), transform_.mapRect(r));
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QString text = item.text();
        // Glyphs are drawn with the pen, so text without a pen records nothing.
        if (text.isEmpty() || pen_.style() == Qt::NoPen)
            return;
        // Shaped once here; the copies send the glyphs as they are.
        QTextLayout layout(text, item.font(), &device_);
        // AlignAbsolute keeps left meaning left for right-to-left text, and NoWrap keeps the whole
        // item on one line.
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setTextDirection(item.renderFlags().testFlag(QTextItem::RightToLeft)
                                    ? Qt::RightToLeft
                                    : Qt::LeftToRight);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            layout.endLayout();
            return;
        }
        line.setLineWidth(INT_MAX / 4);
        layout.endLayout();
        // The painter draws underline and strike-out itself, as lines of their own.
        const QPointF origin(p.x(), p.y() - line.ascent());
        for (QGlyphRun run : layout.glyphRuns()) {
            run.setUnderline(false);
            run.setOverline(false);
            run.setStrikeOut(false);
            Op op;
            op.kind = OpKind::Glyphs;
            op.transform = transform_;
            op.position = origin;
            op.glyphs = run;
            // The op keeps only a plain pen of the text colour.
            op.pen = QPen(pen_.color());
            recorder_.AddOp(std::move(op),
                            transform_.mapRect(run.boundingRect().translated(origin)));
        }
    }

private:
    void Stroke(const QPainterPath& path) { PathOp(path, Qt::NoBrush); }

    void PathOp(const QPainterPath& path, const QBrush& brush)
    {
        // With neither pen nor brush there is nothing to draw.
        if (pen_.style() == Qt::NoPen && brush.style() == Qt::NoBrush)
            return;
        Op op;
        op.kind = OpKind::Path;
        op.transform = transform_;
        op.path = path;
        op.pen = pen_;
        op.brush = brush;
        op.antialias = hints_.testFlag(QPainter::Antialiasing);
        // Bounds grow by the pen width on every side, and by 1 unit for a zero-width pen. This
        // keeps a stroke that spills over the outline from being clipped off or left out of the
        // drawn area.
        const double halfPen = pen_.style() == Qt::NoPen ? 0 : std::max(pen_.widthF(), 1.0);
        recorder_.AddOp(std::move(op), transform_.mapRect(path.boundingRect().adjusted(
                                           -halfPen, -halfPen, halfPen, halfPen)));
    }

    DisplayListRecorder& recorder_;
    const QPaintDevice& device_;
    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    QPainter::RenderHints hints_;
};

// A paint device of the label's size at the output resolution: fonts are measured and laid out
// at that resolution, as they print.
class RecordingDevice final : public QPaintDevice {
public:
    // The resolution is rounded to whole dots per inch, since metric reports integers.
    RecordingDevice(DisplayListRecorder& recorder, const QSizeF& size, double dpi)
        : size_(size), dpi_(int(std::lround(dpi))), engine_(recorder, *this)
    {
    }
    ~RecordingDevice() override = default;

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return int(std::ceil(size_.width()));
        case PdmHeight:
            return int(std::ceil(size_.height()));
        case PdmWidthMM:
            return int(std::lround(size_.width() * 25.4 / dpi_));
        case PdmHeightMM:
            return int(std::lround(size_.height() * 25.4 / dpi_));
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    QSizeF size_;
    int dpi_;
    // Mutable because paintEngine() is const but must return a non-const engine.
    mutable RecordingEngine engine_;
};

} // namespace

LabelDisplayList RecordSet(const document::LabelSet& set, const QSizeF& labelMM, double dpi)
{
    // Size in device dots: 50 × 30 mm at 300 dpi is 590.55 × 354.33.
    const QSizeF size = labelMM * (dpi / 25.4);
    DisplayListRecorder recorder(dpi, size);
    {
        RecordingDevice device(recorder, size, dpi);
        QPainter painter(&device);
        for (const document::LabelElement& e : set.elements) {
            const QRect g = ElementBoxAt(e, dpi);
            // Each element is clipped to its own box and painted from that box's corner. Save and
            // restore keep one element's painter state from reaching the next.
            recorder.SetClip(QRectF(g));
            painter.save();
            painter.translate(g.topLeft());
            PaintElementAt(painter, e, dpi);
            painter.restore();
        }
    }
    return recorder.Finish();
}

bool LabelDisplayList::HasImages() const
{
    return std::any_of(ops_.begin(), ops_.end(),
                       [](const Op& op) { return op.kind == OpKind::Image; });
}

int LabelDisplayList::RectCount() const
{
    // Only rectangle batches carry rects, so this counts rectangles after merging.
    int n = 0;
    for (const Op& op : ops_)
        n += int(op.rects.size());
    return n;
}

int LabelDisplayList::BatchCount() const
{
    return int(std::count_if(ops_.begin(), ops_.end(),
                             [](const Op& op) { return op.kind == OpKind::Rects; }));
}

void LabelDisplayList::Draw(QPainter& painter) const
{
    Draw(painter, QPointF(0, 0));
}

void LabelDisplayList::Draw(QPainter& painter, const QPointF& at) const
{
    // Copies are drawn by the thousand: the painter's state is put back by hand, since a saved
    // state costs a copy of all of it.
    const QTransform outer = painter.worldTransform();
    // Qt applies transforms left to right here, so a label point is first moved by `at` and then
    // by the caller's transform.
    const QTransform base = QTransform::fromTranslate(at.x(), at.y()) * outer;
    const QTransform* current = nullptr;
    // Remembers the transform set last and skips setWorldTransform when the next op's transform
    // equals it, so ops sharing one transform set it only once.
    const auto use = [&](const QTransform& t) {
        if (current && *current == t)
            return;
        painter.setWorldTransform(t * base);
        current = &t;
    };
    static const QTransform identity;
    for (const Op& op : ops_) {
        if (op.kind == OpKind::Rects) {
            // Rectangles were recorded already mapped to label dots, so they draw under the
            // identity.
            use(identity);
            painter.setPen(Qt::NoPen);
            painter.setBrush(op.color);
            painter.drawRects(op.rects.data(), int(op.rects.size()));
            continue;
        }
        // The clip rect is in label coordinates, so it is set under the base transform. current is
        // cleared so that the op's own transform is set again afterwards.
        if (op.clip) {
            painter.save();
            painter.setWorldTransform(base);
            painter.setClipRect(*op.clip, Qt::IntersectClip);
            current = nullptr;
        }
        use(op.transform);
        switch (op.kind) {
        case OpKind::Glyphs:
            painter.setPen(op.pen);
            painter.drawGlyphRun(op.position, op.glyphs);
            break;
        case OpKind::Image:
            painter.setRenderHint(QPainter::SmoothPixmapTransform, op.smooth);
            painter.drawImage(op.target, op.image, op.source);
            break;
        case OpKind::Path:
            painter.setRenderHint(QPainter::Antialiasing, op.antialias);
            painter.setPen(op.pen);
            painter.setBrush(op.brush);
            painter.drawPath(op.path);
            break;
        case OpKind::Rects:
            break;
        }
        if (op.clip) {
            // Restoring brings back the transform from before save, so the cache is cleared.
            painter.restore();
            current = nullptr;
        }
    }
    // Only the world transform is put back; pen, brush and render hints stay as the last op set
    // them.
    painter.setWorldTransform(outer);
}

} // namespace vantu::render
