// Feeds arbitrary bytes to the Data Matrix encoder. The first byte picks the size and the
// encodation; the rest is the value. Every outcome must be a symbol of the chosen size or
// a coded engine failure with an empty grid.
#include "barcode/core/TvnMatrix.h"
#include "barcode/core/vnErrors.h"
#include "barcode/core/vnParams.h"
#include "barcode/datamatrix/vnDataMatrix.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vantu::barcode;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    TvnParams params;
    const auto version = static_cast<TvnDataMatrixVersion>(data[0] % kDataMatrixSizes.size());
    params.DataMatrix.SetVersion(version);
    params.DataMatrix.SetEncoding(static_cast<TvnDataMatrixEncoding>((data[0] >> 5) % 7));
    const std::string value(reinterpret_cast<const char*>(data + 1), size - 1);

    TvnMatrix grid(3, 3);
    try {
        EncodeDataMatrix(value, params, grid);
    } catch (const vnBarcodeException& e) {
        if (e.code() != erOutOfMaxCapacity || !grid.Empty())
            std::abort();
        return 0;
    }
    if (value.empty()) {
        if (!grid.Empty())
            std::abort();
        return 0;
    }
    if (grid.Empty() || grid.Modules().find_first_not_of("01") != std::string::npos)
        std::abort();
    if (version != vnDMAutomatic) {
        const TvnDataMatrixSize& s = kDataMatrixSizes[version];
        if (grid.NC() != s.SymbolWidth() || grid.NR() != s.SymbolHeight())
            std::abort();
    } else if (grid.NC() != grid.NR()) {
        std::abort();
    }
    // The finder's solid edges: left column and bottom row.
    for (int r = 0; r < grid.NR(); ++r)
        if (!grid.IsDark(0, r))
            std::abort();
    for (int c = 0; c < grid.NC(); ++c)
        if (!grid.IsDark(c, grid.NR() - 1))
            std::abort();
    return 0;
}
