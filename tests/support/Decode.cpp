/*
 * Connects the tests' images to zxing-cpp. DecodeImage runs an independent decoder over a QImage
 * and copies its verdict into a Decoded, and RenderMatrix paints a module grid as a plain
 * grayscale image for that decoder to read.
 */
#include "Decode.h"

#include "barcode/core/TvnMatrix.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace vantu::test {

Decoded DecodeImage(const QImage& image, bool tryRotate)
{
    // The decoder reads 8-bit luminance, so the image is converted first; gray must outlive view,
    // which points into its bits and uses its row stride.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                          static_cast<int>(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(tryRotate);
    hints.setCharacterSet("UTF-8");
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    // When decoding fails only ok is set, and the strings stay empty.
    Decoded d;
    d.ok = r.isValid();
    if (d.ok) {
        d.text = r.text();
        d.format = ZXing::ToString(r.format());
        d.ecLevel = r.ecLevel();
        d.symbologyId = r.symbologyIdentifier();
    }
    return d;
}

QImage RenderMatrix(const barcode::TvnMatrix& grid, int scale, int margin)
{
    // Each side is the count plus a margin at both ends, times scale: NC() of 21 with the defaults
    // gives (21 + 8) * 4 = 116 pixels.
    const int w = (grid.NC() + 2 * margin) * scale;
    const int h = (grid.NR() + 2 * margin) * scale;
    QImage img(w, h, QImage::Format_Grayscale8);
    img.fill(255);
    for (int r = 0; r < grid.NR(); ++r)
        for (int c = 0; c < grid.NC(); ++c)
            if (grid.IsDark(c, r))
                for (int y = 0; y < scale; ++y) {
                    uchar* line = img.scanLine((r + margin) * scale + y);
                    for (int x = 0; x < scale; ++x)
                        line[(c + margin) * scale + x] = 0;
                }
    return img;
}

} // namespace vantu::test
