#pragma once

#include "document/LabelModel.h"

#include <QFrame>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

namespace vantu::designer {

using document::ElementKind;
class TElementView;

// What kind of element a child of the design surface is (None for anything else).
ElementKind KindOf(const QObject* w);
// The element view, or null for anything else.
TElementView* AsElement(QObject* w);
const TElementView* AsElement(const QObject* w);
// The lock flag: non-zero means the element does not follow the mouse.
int ElementTag(const QObject* element);
// The elements on a surface in child (stacking) order, bottom-most first.
QList<QWidget*> SurfaceElements(const QWidget* surface);

enum ScaleAxis { saHorizontal = 1, saVertical = 2 };
// Rescales elements: factor > 0 multiplies, factor < 0 divides by |factor|, 0 leaves them;
// every result is truncated. Font sizes follow when scaleFonts.
void ScaleElements(std::vector<document::LabelElement>& elements, float factor, int axes,
                   bool scaleFonts);

// Where a dragged element goes: its left and top moved by delta and kept on the surface
// (an element wider than the surface ends at surface width − element width, below 0).
QPoint DragPosition(const QRect& element, const QSize& surface, const QPoint& delta);
// The bounds after dragging sizing handle index (0 top-left, clockwise to 7 middle-left) to
// p; never smaller than 15 × 15.
QRect ResizeByHandle(int index, const QRect& bounds, const QPoint& p);
// The top-left corner of handle index on an element, in the element's parent coordinates.
QPoint HandlePoint(int index, const QRect& element);
// Ctrl or Shift with an arrow key on the selected element's geometry. Returns false for
// keys that do not move or size elements.
bool ApplyElementKey(int key, Qt::KeyboardModifiers modifiers, QRect& geometry,
                     const QSize& surface);

// The white panel the elements sit on (Designer_PNL).
class TDesignSurface : public QWidget {
    Q_OBJECT
public:
    explicit TDesignSurface(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The frame around the surface (PDesigner_PNL): one-pixel single-line border; the surface
// fills it less the border, and the sizing handles lie above it.
class TDesignerFrame : public QFrame {
    Q_OBJECT
public:
    explicit TDesignerFrame(QWidget* parent = nullptr);
    TDesignSurface* Surface() const { return surface_; }

signals:
    void Resized();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TDesignSurface* surface_;
};

// One of the eight 5 × 5 sizing handles ("Node0" to "Node7").
class TSizingHandle : public QWidget {
    Q_OBJECT
public:
    TSizingHandle(int index, QWidget* parent);
    int Index() const { return index_; }
    static QColor Color() { return QColor(113, 158, 242); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int index_;
};

} // namespace vantu::designer
