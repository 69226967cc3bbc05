// Linear encoders and the painting pipeline: every value must end in a pattern or a coded
// failure (painted as the error graphic), never a crash or a hang.
#include "barcode/vnBarcodeComp.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace vantu::barcode;

namespace {
const TvnBarcodeSymbology kLinear[] = {bcEan8,           bcEan13,   bcCodabar, bcCode39Standard,
                                       bcCode93Standard, bcCode128, bcITF};
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto app = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const TvnBarcodeSymbology symbology = kLinear[data[0] % std::size(kLinear)];
    const int angle = (data[1] % 4) * 90;
    // Keep the options that change encoding and drawing; the rest stay as the designer sets.
    const std::uint16_t optionBits = static_cast<std::uint16_t>(
        kDesignerOptions.bits() ^ ((data[2] & 0x3F) << 9) ^ ((data[2] >> 6) << 1));
    const QString value = QString::fromUtf8(reinterpret_cast<const char*>(data + 3),
                                            static_cast<qsizetype>(size - 3));

    TvnBarcodeComponent engine;
    engine.ErrorInfo().SetMode(emPaintRedCross);
    engine.SetBarcodeSymbology(symbology);
    engine.SetOptions(TvnBarcodeOptions(optionBits & ~(1u << boAutoSize)));
    engine.SetBarCode(value);
    engine.SetAngle(angle);
    try {
        const int width = engine.MinWidth();
        if (width < 0)
            __builtin_trap();
    } catch (const vnBarcodeException&) {
        // A coded failure is a valid answer.
    }
    QImage image(240, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    engine.PaintBarCode(painter, image.rect());
    return 0;
}
