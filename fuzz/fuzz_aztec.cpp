#include "barcode/aztec/vnAztec.h"
#include "barcode/core/TvnMatrix.h"
#include "barcode/core/vnErrors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vantu::barcode;

// The bytes are the value. A coded failure must leave no grid; a symbol must be square, of a
// size the layers give, with its 23 % + 3 error correction.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string value(reinterpret_cast<const char*>(data), size);
    TvnMatrix grid;
    TvnAztecSymbol s;
    try {
        s = EncodeAztec(value, grid);
    } catch (const vnBarcodeException&) {
        if (!grid.Empty())
            std::abort();
        return 0;
    }
    const int maxLayers = s.Compact ? 4 : 32;
    if (s.Layers < 1 || s.Layers > maxLayers || grid.NC() != s.Size || grid.NR() != s.Size ||
        (s.TotalWords - s.DataWords) * 100 < 23 * s.TotalWords + 300)
        std::abort();
    return 0;
}
