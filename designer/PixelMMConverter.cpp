#include "designer/PixelMMConverter.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace vantu::designer {

float ScreenScale::PixelsPerMM_H = 96.0f / 25.4f;
float ScreenScale::PixelsPerMM_W = 96.0f / 25.4f;

void TPixelMMConverter::PixelsPerMM(const QScreen* screen, float& x, float& y)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        x = y = 96.0f / 25.4f;
        return;
    }
    // Resolution over physical size, as the screen reports them, in the logical pixels that
    // widgets are laid out in. Screens that report no size fall back to their dots per inch.
    const QSize px = screen->geometry().size();
    const QSizeF mm = screen->physicalSize();
    x = (mm.width() > 0) ? float(px.width() / mm.width())
                         : float(screen->logicalDotsPerInchX() / 25.4);
    y = (mm.height() > 0) ? float(px.height() / mm.height())
                          : float(screen->logicalDotsPerInchY() / 25.4);
}

int TPixelMMConverter::Pixel2MM_H(double value)
{
    return int(std::trunc(value / double(ScreenScale::PixelsPerMM_H)));
}

int TPixelMMConverter::Pixel2MM_W(double value)
{
    return int(std::trunc(value / double(ScreenScale::PixelsPerMM_W)));
}

int MM2Pixel_H(int mm, int zoom)
{
    return int(std::trunc(double(mm) * double(ScreenScale::PixelsPerMM_H))) * zoom;
}

int MM2Pixel_W(int mm, int zoom)
{
    return int(std::trunc(double(mm) * double(ScreenScale::PixelsPerMM_W))) * zoom;
}

int DisplayedMM_H(int px, int zoom)
{
    return TPixelMMConverter::Pixel2MM_H(px) / zoom;
}

int DisplayedMM_W(int px, int zoom)
{
    return TPixelMMConverter::Pixel2MM_W(px) / zoom;
}

} // namespace vantu::designer
