/*
 * Provides the geometry rules and small widgets behind the label designer's surface. Helper
 * functions find element views among a surface's children and compute scaled element geometry,
 * clamped drag positions, handle resizing and arrow-key moves. The frame holds the white surface
 * inset by its one-pixel border and emits Resized after each relayout. ResizeByHandle, HandlePoint
 * and TSizingHandle's cursors all share the handle numbering 0–7, clockwise from the top-left
 * corner.
 */
#include "designer/DesignSurface.h"

#include "designer/ElementView.h"

#include <QPainter>

#include <cmath>

namespace vantu::designer {

// A null pointer or any object that is not a TElementView gives ElementKind::None.
ElementKind KindOf(const QObject* w)
{
    const TElementView* view = AsElement(w);
    return view ? view->Element().kind : ElementKind::None;
}

TElementView* AsElement(QObject* w)
{
    return qobject_cast<TElementView*>(w);
}

const TElementView* AsElement(const QObject* w)
{
    return qobject_cast<const TElementView*>(w);
}

// Gives 1 for a locked element and 0 for an unlocked one or a non-element.
int ElementTag(const QObject* element)
{
    const TElementView* view = AsElement(element);
    return view && view->Element().locked ? 1 : 0;
}

// Only direct children are looked at, in children() order, and a null surface gives an empty list.
QList<QWidget*> SurfaceElements(const QWidget* surface)
{
    QList<QWidget*> out;
    if (!surface)
        return out;
    for (QObject* o : surface->children()) {
        if (KindOf(o) != ElementKind::None)
            out.append(static_cast<QWidget*>(o));
    }
    return out;
}

// A positive factor multiplies and a negative one divides by its magnitude, truncating toward
// zero: factor 1.5 turns top 11 into 16, and factor -2 turns width 75 into 37. Fonts never drop
// below 1 point, and pictures keep their font.
void ScaleElements(std::vector<document::LabelElement>& elements, float factor, int axes,
                   bool scaleFonts)
{
    if (factor == 0.0f)
        return;
    const long double f = std::fabs(static_cast<long double>(factor));
    auto scale = [&](int v) -> int {
        const long double r = factor > 0 ? f * v : v / f;
        return int(std::trunc(r));
    };
    for (document::LabelElement& e : elements) {
        if (axes & saVertical) {
            e.top = scale(e.top);
            e.height = scale(e.height);
        }
        if (axes & saHorizontal) {
            e.left = scale(e.left);
            e.width = scale(e.width);
        }
        if (scaleFonts && e.kind != ElementKind::Picture)
            e.font.font.setPointSize(std::max(scale(e.font.pointSize()), 1));
    }
}

// Keeps the element inside the surface. Example: with a surface 200 wide and an element 50 wide at
// left 180, delta 30 gives left 150.
QPoint DragPosition(const QRect& element, const QSize& surface, const QPoint& delta)
{
    int left = element.left() + delta.x();
    if (left < 0)
        left = 0;
    else if (left > surface.width() - element.width())
        left = surface.width() - element.width();
    int top = element.top() + delta.y();
    if (top < 0)
        top = 0;
    else if (top > surface.height() - element.height())
        top = surface.height() - element.height();
    return {left, top};
}

// Example: bounds (10, 10, 100, 50) with handle 4 at (60, 30) give width 50 and height 20. The
// 15-pixel minimum keeps left and top where they are and moves the far edge instead.
QRect ResizeByHandle(int index, const QRect& bounds, const QPoint& p)
{
    // Right and bottom as edges (left + width), not as Qt's last pixel.
    int left = bounds.left(), top = bounds.top();
    int right = bounds.left() + bounds.width(), bottom = bounds.top() + bounds.height();
    switch (index) {
    case 0:
        left = p.x();
        top = p.y();
        break;
    case 1:
        top = p.y();
        break;
    case 2:
        top = p.y();
        right = p.x();
        break;
    case 3:
        right = p.x();
        break;
    case 4:
        right = p.x();
        bottom = p.y();
        break;
    case 5:
        bottom = p.y();
        break;
    case 6:
        bottom = p.y();
        left = p.x();
        break;
    case 7:
        left = p.x();
        break;
    default:
        break;
    }
    return QRect(left, top, std::max(right - left, 15), std::max(bottom - top, 15));
}

// The -2 offset centres a 5-pixel handle on the point. For element (10, 10, 100, 50), handle 4
// sits at (108, 58). An index outside 0–7 gives (0, 0).
QPoint HandlePoint(int index, const QRect& e)
{
    const int xs[3] = {e.left() - 2, e.left() + e.width() / 2 - 2, e.left() + e.width() - 2};
    const int ys[3] = {e.top() - 2, e.top() + e.height() / 2 - 2, e.top() + e.height() - 2};
    // Column and row of each handle, clockwise from the top-left corner.
    static const int col[8] = {0, 1, 2, 2, 2, 1, 0, 0};
    static const int row[8] = {0, 0, 0, 1, 2, 2, 2, 1};
    if (index < 0 || index > 7)
        return {};
    return {xs[col[index]], ys[row[index]]};
}

// Ctrl with an arrow moves the element and Shift with an arrow resizes it. Any other key or
// modifier mix returns false and leaves g unchanged. The mask drops the keypad modifier, so keypad
// arrows act like the main ones.
bool ApplyElementKey(int key, Qt::KeyboardModifiers modifiers, QRect& g, const QSize& surface)
{
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    int left = g.left(), top = g.top(), width = g.width(), height = g.height();
    if (mods == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_Left:
            left = std::max(left - 1, 0);
            break;
        case Qt::Key_Up:
            top = std::max(top - 1, 0);
            break;
        case Qt::Key_Right:
            ++left;
            // Keeps the right edge below surface.width() - 1. With surface width 200 and element
            // width 50, left 149 becomes 150 and is then set back to 149.
            if (left + width >= surface.width() - 1)
                left = surface.width() - 1 - width;
            break;
        case Qt::Key_Down:
            ++top;
            if (top + height >= surface.height() - 1)
                top = surface.height() - 1 - height;
            break;
        default:
            return false;
        }
    } else if (mods == Qt::ShiftModifier) {
        switch (key) {
        case Qt::Key_Left:
            // Resizing never goes below 15 pixels or above one less than the surface's size.
            width = std::max(width - 1, 15);
            break;
        case Qt::Key_Up:
            height = std::max(height - 1, 15);
            break;
        case Qt::Key_Right:
            width = std::min(width + 1, surface.width() - 1);
            break;
        case Qt::Key_Down:
            height = std::min(height + 1, surface.height() - 1);
            break;
        default:
            return false;
        }
    } else {
        return false;
    }
    g = QRect(left, top, width, height);
    return true;
}

TDesignSurface::TDesignSurface(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Designer_PNL"));
    // Mouse tracking delivers move events even when no button is held.
    setMouseTracking(true);
    // Element geometry is in page coordinates: left is left, whatever the window direction.
    setLayoutDirection(Qt::LeftToRight);
}

// Paints only the white background.
void TDesignSurface::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

TDesignerFrame::TDesignerFrame(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PDesigner_PNL"));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setLayoutDirection(Qt::LeftToRight);
    surface_ = new TDesignSurface(this);
}

void TDesignerFrame::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The one-pixel inset keeps the frame's box line visible around the surface.
    surface_->setGeometry(rect().adjusted(1, 1, -1, -1));
    // Emitted after the surface geometry is updated, so listeners see the new size.
    emit Resized();
}

// Opposite corners and sides share a cursor shape, and index & 7 keeps the lookup inside the
// table. The handle starts hidden.
TSizingHandle::TSizingHandle(int index, QWidget* parent) : QWidget(parent), index_(index)
{
    setObjectName(QStringLiteral("Node%1").arg(index));
    resize(5, 5);
    static const Qt::CursorShape cursors[8] = {
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    setCursor(cursors[index & 7]);
    hide();
}

void TSizingHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Color());
}

} // namespace vantu::designer
