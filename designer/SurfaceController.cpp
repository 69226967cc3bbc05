/*
 * Routes the mouse events of the design surface, its element views and eight sizing handles
 * through one event filter, and reports the outcomes to a TSurfaceHost. A press on an element
 * starts a drag, each move shifts it by the pointer's travel since the last applied move, and the
 * release ends it. Handles resize current_, which the owner sets through SetCurrent, and
 * ElementKey handles key nudges.
 */
#include "designer/SurfaceController.h"

#include <QEvent>
#include <QMouseEvent>

namespace vantu::designer {

TSurfaceController::TSurfaceController(TDesignerFrame* frame, TSurfaceHost& host)
    : QObject(frame), frame_(frame), surface_(frame->Surface()), host_(host)
{
    // The handles are children of the frame, not of the surface, so PlaceHandles maps surface
    // points into frame coordinates; the frame owns them.
    for (int i = 0; i < 8; ++i) {
        auto* node = new TSizingHandle(i, frame_);
        node->installEventFilter(this);
        handles_.append(node);
    }
    surface_->installEventFilter(this);
}

QRect TSurfaceController::ScreenRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

void TSurfaceController::PlaceHandles(QWidget* element)
{
    for (TSizingHandle* node : handles_) {
        const QPoint p = HandlePoint(node->Index(), element->geometry());
        node->move(surface_->mapTo(frame_, p));
    }
}

void TSurfaceController::SetHandlesVisible(bool visible)
{
    for (TSizingHandle* node : handles_) {
        node->setVisible(visible);
        if (visible)
            node->raise();
    }
}

void TSurfaceController::RepaintElements()
{
    for (QWidget* e : SurfaceElements(surface_))
        e->repaint();
}

void TSurfaceController::Attach(QWidget* view)
{
    view->setMouseTracking(true);
    view->setContextMenuPolicy(Qt::PreventContextMenu);
    view->installEventFilter(this);
}

void TSurfaceController::ElementMouseDown(QWidget* element, const QPoint& globalPos)
{
    // Every press focuses the surface, but only an element whose ElementTag is 0 starts a drag;
    // any other element is selected without moving.
    surface_->setFocus(Qt::MouseFocusReason);
    if (ElementTag(element) == 0) {
        inReposition_ = true;
        oldPos_ = globalPos;
    }
    host_.ShowSelection(element);
}

void TSurfaceController::ElementMouseMove(QWidget* element, const QPoint& localPos,
                                          const QPoint& globalPos)
{
    host_.PointerOverSurface(true);
    // localPos is relative to the element, so adding the element's position gives surface pixels.
    host_.PointerAt(localPos.x() + element->x(), localPos.y() + element->y());
    if (!inReposition_)
        return;
    element->setCursor(Qt::SizeAllCursor);
    // Inside the surface, its right and bottom edge excluded.
    if (ScreenRect(surface_).contains(globalPos)) {
        element->move(DragPosition(element->geometry(), surface_->size(), globalPos - oldPos_));
        host_.ViewGeometryEdited(element);
        // oldPos_ advances only when a move is applied, so travel made outside the surface is
        // applied in one step once the pointer is back inside.
        oldPos_ = globalPos;
    }
    RepaintElements();
    host_.ShowSelection(element);
}

void TSurfaceController::ElementMouseUp(QWidget* element)
{
    if (!inReposition_)
        return;
    element->unsetCursor();
    inReposition_ = false;
    RepaintElements();
}

void TSurfaceController::HandleMouseDown(TSizingHandle*, const QPoint& globalPos)
{
    nodePositioning_ = true;
    oldPos_ = globalPos;
}

void TSurfaceController::HandleMouseMove(TSizingHandle* handle, const QPoint& globalPos)
{
    // current_ is a QPointer, so it reads null after the element is deleted and sizing stops.
    if (!nodePositioning_ || !current_)
        return;
    QWidget* element = current_;
    if (ScreenRect(element->parentWidget()).contains(globalPos)) {
        const QPoint p = surface_->mapFromGlobal(globalPos);
        element->setGeometry(ResizeByHandle(handle->Index(), element->geometry(), p));
        host_.ViewGeometryEdited(element);
        oldPos_ = globalPos;
    }
    host_.ShowSelection(element);
}

void TSurfaceController::HandleMouseUp(TSizingHandle*)
{
    nodePositioning_ = false;
}

bool TSurfaceController::ElementKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!current_)
        return false;
    QRect g = current_->geometry();
    // ApplyElementKey edits the copy against the surface size; nothing is changed or reported when
    // it declines the key.
    if (!ApplyElementKey(key, modifiers, g, surface_->size()))
        return false;
    current_->setGeometry(g);
    host_.ViewGeometryEdited(current_);
    host_.ShowSelection(current_);
    return true;
}

bool TSurfaceController::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Enter and Leave are never consumed, and only those on the surface are reported.
    if (type == QEvent::Enter || type == QEvent::Leave) {
        if (watched == surface_)
            host_.PointerOverSurface(type == QEvent::Enter);
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    // Handle events are checked first and are always consumed.
    if (auto* handle = qobject_cast<TSizingHandle*>(watched)) {
        if (type == QEvent::MouseButtonPress)
            HandleMouseDown(handle, global);
        else if (type == QEvent::MouseMove)
            HandleMouseMove(handle, global);
        else
            HandleMouseUp(handle);
        return true;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    // Only direct children of the surface with a known kind count as elements. A right press
    // selects the element before the menu is requested, and a left release ends any drag before
    // the click is reported.
    if (w && w->parentWidget() == surface_ && KindOf(w) != ElementKind::None) {
        if (type == QEvent::MouseButtonPress) {
            ElementMouseDown(w, global);
            if (mouse->button() == Qt::RightButton)
                host_.ElementMenuRequested(w, global);
        } else if (type == QEvent::MouseMove) {
            ElementMouseMove(w, mouse->position().toPoint(), global);
        } else {
            ElementMouseUp(w);
            if (mouse->button() == Qt::LeftButton)
                host_.ElementClicked(w);
        }
        return true;
    }
    // Surface presses and moves are reported but not consumed, so the surface still receives them.
    if (watched == surface_) {
        if (type == QEvent::MouseButtonPress)
            host_.SurfacePressed();
        else if (type == QEvent::MouseMove)
            host_.PointerAt(mouse->position().toPoint().x(), mouse->position().toPoint().y());
    }
    return false;
}

} // namespace vantu::designer
