#pragma once

class QScreen;

namespace vantu::designer {

// Document pixels per millimetre, which the rulers and the millimetres shown count in: 1/96
// inch at zoom 1 on every machine, set by the main window from the scale it is given (a
// high-density screen scales the view, never the document).
struct ScreenScale {
    static float PixelsPerMM_H; // horizontal axis: left edges and widths
    static float PixelsPerMM_W; // vertical axis: top edges and heights
};

// Pixel/millimetre conversions of the designer. Everything truncates toward zero.
class TPixelMMConverter {
public:
    // Physical pixels per millimetre of a screen (the primary one when screen is null); kept for
    // what a screen says of itself, never used as the document's scale.
    static void PixelsPerMM(const QScreen* screen, float& x, float& y);
    static int Pixel2MM_H(double value);
    static int Pixel2MM_W(double value);
};

// Millimetres to surface pixels at a zoom: trunc(mm × pixels per mm) × zoom.
int MM2Pixel_H(int mm, int zoom);
int MM2Pixel_W(int mm, int zoom);
// The label millimetres shown for a surface pixel value at a zoom (truncated twice: to screen
// millimetres, then after dividing by the zoom).
int DisplayedMM_H(int px, int zoom);
int DisplayedMM_W(int px, int zoom);

} // namespace vantu::designer
