#include "barcode/core/TvnMatrix.h"
#include "barcode/core/vnErrors.h"
#include "barcode/pdf417/vnPDF417.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vantu::barcode;

// The first byte picks the room's shape (width over height from 1/8 to 32), the other bytes
// are the value. A coded failure must leave no grid; a symbol must have the standard's shape.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const double aspect = (1 + data[0]) / 8.0;
    const std::string value(reinterpret_cast<const char*>(data + 1), size - 1);
    TvnMatrix grid;
    TvnPDF417Symbol s;
    try {
        s = EncodePDF417(value, aspect, grid);
    } catch (const vnBarcodeException&) {
        if (!grid.Empty())
            std::abort();
        return 0;
    }
    if (s.Columns < 1 || s.Columns > 30 || s.Rows < 3 || s.Rows > 90 || s.EccLevel < 2 ||
        static_cast<int>(s.Codewords.size()) != s.Rows * s.Columns ||
        grid.NC() != 17 * (s.Columns + 4) + 1 || grid.NR() != 3 * s.Rows)
        std::abort();
    for (int cw : s.Codewords)
        if (cw < 0 || cw > 928)
            std::abort();
    return 0;
}
