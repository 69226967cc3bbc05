#pragma once

#include <QImage>
#include <string>

namespace vantu::barcode {
class TvnMatrix;
}

namespace vantu::test {

struct Decoded {
    bool ok = false;
    std::string text;   // UTF-8, as the decoder read it
    std::string format; // the decoder's name of the symbology ("QRCode", "Code128", ...)
    std::string ecLevel;
    std::string symbologyId; // the AIM identifier ("]C1", "]d2", "]Q3", ...)
};

// Reads one symbol from an image with an independent decoder (zxing-cpp). tryRotate lets
// the decoder turn the image, which linear symbols painted at 90/270 degrees need.
Decoded DecodeImage(const QImage& image, bool tryRotate = true);

// A module grid painted with `scale` pixels a module and a light margin of `margin`
// modules, black on white.
QImage RenderMatrix(const barcode::TvnMatrix& grid, int scale = 4, int margin = 4);

} // namespace vantu::test
