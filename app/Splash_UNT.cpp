/*
 * Shows a borderless, always-on-top start-up picture drawn with the image's own alpha. The
 * constructor loads and checks the picture, sizes the window to it and centres it on the primary
 * screen. Execute shows it, keeps events flowing for the given time and closes it; delete-on-close
 * then frees it. A press records the grab point, a left-button move drags the window, and keys are
 * swallowed.
 */
#include "app/Splash_UNT.h"

#include "app/StartUp.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <stdexcept>

// Resources of a static library are registered by hand.
static void InitVantuResources()
{
    Q_INIT_RESOURCE(vantu);
}

namespace vantu::app {

QImage TSplash_FRM::LoadPicture(const QString& resource)
{
    // Registered before every load, so a resource path resolves whichever load comes first.
    InitVantuResources();
    QImage image(resource);
    if (image.isNull() || image.depth() != 32 || !image.hasAlphaChannel())
        throw std::runtime_error("Wrong bitmap format - must be 32 bits/pixel");
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TSplash_FRM::TSplash_FRM(const QString& resource)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(LoadPicture(resource))
{
    setObjectName(QStringLiteral("Splash_FRM"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(picture_.size());
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

void TSplash_FRM::Execute(int ms)
{
    show();
    PumpMessagesFor(ms);
    close();
}

void TSplash_FRM::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Source mode copies the pixels, alpha included, instead of blending them over what the
    // translucent window held.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, picture_);
}

void TSplash_FRM::mousePressEvent(QMouseEvent* event)
{
    // The whole picture works as a caption: drag it from anywhere.
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void TSplash_FRM::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - dragOffset_);
}

void TSplash_FRM::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

} // namespace vantu::app
