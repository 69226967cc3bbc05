/*
 * Times Data Matrix encoding in two cases: one value sized for the largest symbol, and one short
 * text of Latin and Arabic-script characters. Each benchmark encodes the same value into one
 * reused grid on every iteration. Afterwards it labels itself with the grid's column and row
 * counts from the last encoding.
 */
#include "barcode/core/TvnMatrix.h"
#include "barcode/core/vnParams.h"
#include "barcode/datamatrix/vnDataMatrix.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace vantu::barcode;

// The largest symbol, 144x144: 1558 data codewords in ten interleaved blocks.
void BM_DataMatrix144x144(benchmark::State& state)
{
    std::string value;
    // 1558 letters cycling from A to Z; for example, i = 27 gives 'B'.
    for (int i = 0; i < 1558; ++i)
        value += static_cast<char>('A' + i % 26);
    TvnParams params;
    TvnMatrix grid;
    for (auto _ : state) {
        EncodeDataMatrix(value, params, grid);
        // Reading the module data keeps the encoding from being optimised away.
        benchmark::DoNotOptimize(grid.Modules().data());
    }
    state.SetLabel(std::to_string(grid.NC()) + "x" + std::to_string(grid.NR()));
}
BENCHMARK(BM_DataMatrix144x144)->Unit(benchmark::kMicrosecond);

// A typical label value: a short text in a small symbol.
void BM_DataMatrixShortText(benchmark::State& state)
{
    // The value carries non-ASCII UTF-8 bytes next to digits and Latin letters.
    const std::string value = "Vantu 2024-0001 برچسب";
    TvnParams params;
    TvnMatrix grid;
    for (auto _ : state) {
        EncodeDataMatrix(value, params, grid);
        benchmark::DoNotOptimize(grid.Modules().data());
    }
    state.SetLabel(std::to_string(grid.NC()) + "x" + std::to_string(grid.NR()));
}
BENCHMARK(BM_DataMatrixShortText)->Unit(benchmark::kMicrosecond);

} // namespace
