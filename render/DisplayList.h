#pragma once
// A label recorded once at an output resolution and drawn for every copy. Replaying a
// QPicture costs as much as painting the label again; this list keeps what is cheap to send
// to a printer or a PDF again and again: solid rectangles in one batch per colour, with
// adjacent ones merged (bars, modules, backgrounds), texts as shaped glyph runs (they stay
// text in a PDF), pictures as the very same image (a PDF embeds it once), anything else as a
// path.
#include "document/LabelModel.h"

#include <QBrush>
#include <QColor>
#include <QGlyphRun>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QTransform>

#include <optional>
#include <vector>

class QPainter;

namespace vantu::render {

class LabelDisplayList {
public:
    // Draws the label with the painter's origin at the label's top-left corner and one unit per
    // dot of the resolution it was recorded at.
    void Draw(QPainter& painter) const;
    // The same with the label's corner at `at` in the painter's units. The painter's pen, brush
    // and hints are left as the label's last op set them.
    void Draw(QPainter& painter, const QPointF& at) const;

    double Dpi() const { return dpi_; }
    QSizeF Size() const { return size_; }
    bool HasImages() const;
    // Solid rectangles after merging, over every batch.
    int RectCount() const;
    int BatchCount() const;
    bool Empty() const { return ops_.empty(); }

    enum class OpKind { Rects, Glyphs, Image, Path };
    struct Op {
        OpKind kind = OpKind::Rects;
        // Rects: label coordinates, one colour, no pen.
        QColor color;
        std::vector<QRectF> rects;
        // The others: drawn under `transform` (label coordinates), clipped to `clip` when set.
        QTransform transform;
        std::optional<QRectF> clip;
        QPointF position;
        QGlyphRun glyphs;
        QImage image;
        QRectF target;
        QRectF source;
        bool smooth = false;
        QPainterPath path;
        QPen pen;
        QBrush brush;
        bool antialias = false;
    };
    const std::vector<Op>& Ops() const { return ops_; }

private:
    friend class DisplayListRecorder;
    double dpi_ = 0;
    QSizeF size_;
    std::vector<Op> ops_;
};

// Records every element of `set` in stacking order as it prints at `dpi`, on a label box of
// `labelMM` millimetres; each element is cut to its own box and to the label's.
LabelDisplayList RecordSet(const document::LabelSet& set, const QSizeF& labelMM, double dpi);

} // namespace vantu::render
