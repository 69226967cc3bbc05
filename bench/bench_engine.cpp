// Encoding and encode-plus-paint of the nine symbologies as the designer paints them.
#include "barcode/vnBarcodeComp.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace vantu::barcode;

namespace {

struct Sample {
    TvnBarcodeSymbology symbology;
    const char* value;
};

// The DenseRange(0, 8) registrations below index these nine samples, so adding or removing one
// means changing those ranges.
const Sample kSamples[] = {
    {bcCode128, "VANTU-2026-LABEL-042"}, // 20 characters
    {bcCode39Standard, "VANTU-2026"},
    {bcCode93Standard, "VANTU-2026"},
    {bcEan8, "1234567"},
    {bcEan13, "9771210107001"},
    {bcCodabar, "A0123+-$/:68A"},
    {bcQRCode, "Vantu Barcode Maker"},
    {bcDataMatrix, "Vantu Barcode Maker"},
    {bcITF, "0977121010700"},
};

// Sets the component up as the designer paints it: designer options, a red cross drawn on error
// instead of a failure, a 12-point caption font, then the symbology and the value.
void Configure(TvnBarcodeComponent& engine, const Sample& s)
{
    engine.SetOptions(kDesignerOptions);
    engine.ErrorInfo().SetMode(emPaintRedCross);
    QFont f(QStringLiteral("Vantu"));
    f.setPointSize(12);
    engine.CaptionHuman().SetFont(f);
    engine.SetBarcodeSymbology(s.symbology);
    engine.SetBarCode(QString::fromUtf8(s.value));
}

void BM_EngineEncode(benchmark::State& state)
{
    const Sample& s = kSamples[state.range(0)];
    TvnBarcodeComponent engine;
    Configure(engine, s);
    state.SetLabel(std::string(SymbologyName(s.symbology)));
    for (auto _ : state) {
        // Only the bars are built here, with no painting; Bars() is read so that the work is kept.
        engine.BuildBars();
        benchmark::DoNotOptimize(engine.Bars().data());
    }
}

void BM_EngineEncodeAndPaint(benchmark::State& state)
{
    const Sample& s = kSamples[state.range(0)];
    TvnBarcodeComponent engine;
    Configure(engine, s);
    state.SetLabel(std::string(SymbologyName(s.symbology)));
    // The canvas is prepared once: clearing it is the caller's work, not the engine's.
    QImage image(600, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    for (auto _ : state) {
        // A new painter is made in each iteration, so starting and ending a paint on the image is
        // timed too; the image is never cleared, so each paint draws over the last.
        QPainter painter(&image);
        engine.PaintBarCode(painter, image.rect());
    }
    // An encoding error does not stop the loop; it is reported after timing as a skip with the
    // engine's message, so a red-cross paint is not taken as a valid result.
    if (engine.ErrorInfo().Code() != erOK)
        state.SkipWithError(engine.ErrorInfo().Message().toUtf8().constData());
}

} // namespace

// range(0) picks the sample; for example, 5 is the Codabar value and 8 the ITF one.
BENCHMARK(BM_EngineEncode)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineEncodeAndPaint)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);
