/*
 * Times the value check and the module-pattern encoding of each linear symbology, each on one
 * fixed value and with no painting. Each benchmark passes its symbology and value to EncodeOnce.
 * In every iteration, EncodeOnce validates the value with the designer options and then builds the
 * pattern. Both results are handed to DoNotOptimize so the compiler keeps them.
 */
#include "barcode/linear/vnLinear.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace vantu::barcode;

// Encoding only, as every paint does it: the value check, then the module pattern.
void EncodeOnce(benchmark::State& state, TvnBarcodeSymbology s, const std::u16string& value)
{
    for (auto _ : state) {
        // The check result does not gate the encoding; both steps run in every iteration, even if
        // the check fails.
        const bool ok = CheckBarCode(s, value, kDesignerOptions);
        TvnModulePattern p = EncodeLinear(s, value, kDesignerOptions, true);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(p.Modules.data());
    }
}

void BM_LinearEan13(benchmark::State& state)
{
    EncodeOnce(state, bcEan13, u"9771210107001");
}
void BM_LinearEan13AddOn5(benchmark::State& state)
{
    // A space separates the 13 digits from the five-digit add-on.
    EncodeOnce(state, bcEan13, u"9771210107001 52495");
}
void BM_LinearEan8(benchmark::State& state)
{
    EncodeOnce(state, bcEan8, u"12345670");
}
void BM_LinearCode39(benchmark::State& state)
{
    EncodeOnce(state, bcCode39Standard, u"VANTU 2024");
}
void BM_LinearCode93(benchmark::State& state)
{
    EncodeOnce(state, bcCode93Standard, u"VANTU 2024");
}
void BM_LinearCodabar(benchmark::State& state)
{
    EncodeOnce(state, bcCodabar, u"A0123+-$/:68A");
}
void BM_LinearCode128_20(benchmark::State& state)
{
    // Twenty characters that mix cases, digits and punctuation.
    EncodeOnce(state, bcCode128, u"Vantu-2024/AB1234567");
}
void BM_LinearItf14(benchmark::State& state)
{
    EncodeOnce(state, bcITF, u"09771210107001");
}

BENCHMARK(BM_LinearEan13);
BENCHMARK(BM_LinearEan13AddOn5);
BENCHMARK(BM_LinearEan8);
BENCHMARK(BM_LinearCode39);
BENCHMARK(BM_LinearCode93);
BENCHMARK(BM_LinearCodabar);
BENCHMARK(BM_LinearCode128_20);
BENCHMARK(BM_LinearItf14);

} // namespace
