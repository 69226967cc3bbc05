#include "designer/DesignSurface.h"

#include "barcode/control/vnBarcode.h"
#include "designer/PictureElement.h"
#include "designer/TextElement.h"

#include <QDateTime>
#include <QPainter>
#include <QRandomGenerator>

#include <cmath>

namespace vantu::designer {

ElementKind KindOf(const QObject* w)
{
    if (qobject_cast<const barcode::TvnCustomBarcode*>(w))
        return ElementKind::Barcode;
    if (qobject_cast<const TTextElement*>(w))
        return ElementKind::Text;
    if (qobject_cast<const TPictureElement*>(w))
        return ElementKind::Picture;
    return ElementKind::None;
}

QString ElementPrefix(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Barcode: return QStringLiteral("BarCode");
    case ElementKind::Text: return QStringLiteral("Label");
    case ElementKind::Picture: return QStringLiteral("Image");
    case ElementKind::None: break;
    }
    return {};
}

int ElementTag(const QObject* element)
{
    return element ? element->property("Tag").toInt() : 0;
}

void SetElementTag(QObject* element, int tag)
{
    if (element)
        element->setProperty("Tag", tag);
}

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

QString DrawElementName(const QWidget* surface, ElementKind kind)
{
    QRandomGenerator rng(quint32(QDateTime::currentMSecsSinceEpoch()));
    const QString prefix = ElementPrefix(kind);
    const QList<QWidget*> elements = SurfaceElements(surface);
    for (;;) {
        const QString name = prefix + QString::number(rng.bounded(99999) + 1);
        bool taken = false;
        for (const QWidget* e : elements)
            taken = taken || e->objectName() == name;
        if (!taken)
            return name;
    }
}

int ElementFontSize(const QWidget* element)
{
    switch (KindOf(element)) {
    case ElementKind::Barcode:
        return static_cast<const barcode::TvnCustomBarcode*>(element)
            ->Engine()
            .CaptionHuman()
            .Font()
            .pointSize();
    case ElementKind::Text: return element->font().pointSize();
    default: return 0;
    }
}

void SetElementFontSize(QWidget* element, int points)
{
    points = std::max(points, 1);
    switch (KindOf(element)) {
    case ElementKind::Barcode: {
        auto& caption = static_cast<barcode::TvnCustomBarcode*>(element)->CaptionHuman();
        QFont f = caption.Font();
        f.setPointSize(points);
        caption.SetFont(f);
        element->update();
        break;
    }
    case ElementKind::Text: {
        QFont f = element->font();
        f.setPointSize(points);
        element->setFont(f);
        element->update();
        break;
    }
    default: break;
    }
}

void ScaleElements(QWidget* surface, float factor, int axes, bool scaleFonts)
{
    if (factor == 0.0f)
        return;
    const long double f = std::fabs(static_cast<long double>(factor));
    auto scale = [&](int v) -> int {
        const long double r = factor > 0 ? f * v : v / f;
        return int(std::trunc(r));
    };
    for (QWidget* e : SurfaceElements(surface)) {
        QRect g = e->geometry();
        int left = g.left(), top = g.top(), width = g.width(), height = g.height();
        if (axes & saVertical) {
            top = scale(top);
            height = scale(height);
        }
        if (axes & saHorizontal) {
            left = scale(left);
            width = scale(width);
        }
        e->setGeometry(left, top, width, height);
        if (scaleFonts && KindOf(e) != ElementKind::Picture)
            SetElementFontSize(e, scale(ElementFontSize(e)));
    }
}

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

QRect ResizeByHandle(int index, const QRect& bounds, const QPoint& p)
{
    // Right and bottom as edges (left + width), not as Qt's last pixel.
    int left = bounds.left(), top = bounds.top();
    int right = bounds.left() + bounds.width(), bottom = bounds.top() + bounds.height();
    switch (index) {
    case 0: left = p.x(); top = p.y(); break;
    case 1: top = p.y(); break;
    case 2: top = p.y(); right = p.x(); break;
    case 3: right = p.x(); break;
    case 4: right = p.x(); bottom = p.y(); break;
    case 5: bottom = p.y(); break;
    case 6: bottom = p.y(); left = p.x(); break;
    case 7: left = p.x(); break;
    default: break;
    }
    return QRect(left, top, std::max(right - left, 15), std::max(bottom - top, 15));
}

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

bool ApplyElementKey(int key, Qt::KeyboardModifiers modifiers, QRect& g, const QSize& surface)
{
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    int left = g.left(), top = g.top(), width = g.width(), height = g.height();
    if (mods == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_Left: left = std::max(left - 1, 0); break;
        case Qt::Key_Up: top = std::max(top - 1, 0); break;
        case Qt::Key_Right:
            ++left;
            if (left + width >= surface.width() - 1)
                left = surface.width() - 1 - width;
            break;
        case Qt::Key_Down:
            ++top;
            if (top + height >= surface.height() - 1)
                top = surface.height() - 1 - height;
            break;
        default: return false;
        }
    } else if (mods == Qt::ShiftModifier) {
        switch (key) {
        case Qt::Key_Left: width = std::max(width - 1, 15); break;
        case Qt::Key_Up: height = std::max(height - 1, 15); break;
        case Qt::Key_Right: width = std::min(width + 1, surface.width() - 1); break;
        case Qt::Key_Down: height = std::min(height + 1, surface.height() - 1); break;
        default: return false;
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
    setMouseTracking(true);
    // Element geometry is in page coordinates: left is left, whatever the window direction.
    setLayoutDirection(Qt::LeftToRight);
}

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
    surface_->setGeometry(rect().adjusted(1, 1, -1, -1));
    emit Resized();
}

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
