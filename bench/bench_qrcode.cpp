/*
 * Times QR Code encoding of a 2331-byte value, once with mask 0 and once with mask -1. The value
 * and parameters are built outside the timed loop, and a run whose encoder chose any version other
 * than 40 is marked as an error.
 */
#include "barcode/core/TvnMatrix.h"
#include "barcode/core/vnParams.h"
#include "barcode/qrcode/vnQRCode.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace vantu::barcode;

// The largest symbol: 2331 bytes fill version 40 at level M.
void EncodeVersion40(benchmark::State& state, int mask)
{
    std::string value;
    // Letters step by seven through a–z: k = 1 gives 'h' and k = 4 gives 'c'.
    for (int k = 0; k < 2331; ++k)
        value += static_cast<char>('a' + (k * 7) % 26);
    TvnQRParams params;
    params.SetMask(mask);
    TvnMatrix grid;
    for (auto _ : state) {
        EncodeQRCode(value, params, grid);
        benchmark::DoNotOptimize(grid.Modules().data());
    }
    if (params.UsedVersion != 40)
        state.SkipWithError("not version 40");
}

void BM_QRCodeVersion40Mask0(benchmark::State& state)
{
    EncodeVersion40(state, 0);
}
BENCHMARK(BM_QRCodeVersion40Mask0)->Unit(benchmark::kMicrosecond);

void BM_QRCodeVersion40PenaltyMask(benchmark::State& state)
{
    EncodeVersion40(state, -1);
}
BENCHMARK(BM_QRCodeVersion40PenaltyMask)->Unit(benchmark::kMicrosecond);

} // namespace
