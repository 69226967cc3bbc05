#include "barcode/core/TvnMatrix.h"
#include "barcode/core/vnErrors.h"
#include "barcode/core/vnParams.h"
#include "barcode/qrcode/vnQRCode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vantu::barcode;

// The first byte picks the settings: the mode from its value mod 5, the mask (-1..7) from
// bits 3-6, the level from bits 6-7 and, when bit 5 is set, a fixed version from the
// value's length. The other bytes are the value. Any failure other than a coded engine
// failure, or a failure that leaves a grid behind, is a bug.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t control = data[0];
    const std::string value(reinterpret_cast<const char*>(data + 1), size - 1);

    TvnQRParams params;
    params.SetMode(static_cast<TvnQrMode>(control % 5));
    params.SetEccLevel(static_cast<TvnQrEccLevel>((control >> 6) & 3));
    const int mask = ((control >> 3) & 15) % 9 - 1;
    params.SetMask(mask);
    // A fixed version now and then, taken from the value's length.
    if ((control & 0x20) != 0)
        params.SetVersion(static_cast<int>(value.size() % 41));

    TvnMatrix grid;
    try {
        EncodeQRCode(value, params, grid);
    } catch (const vnBarcodeException&) {
        if (!grid.Empty())
            std::abort();
        return 0;
    }
    const int modules = 4 * params.UsedVersion + 17;
    if (params.UsedVersion < 1 || params.UsedVersion > 40 || grid.NC() != modules ||
        grid.NR() != modules || params.UsedMask < 0 || params.UsedMask > 7)
        std::abort();
    if (mask >= 0 && params.UsedMask != mask)
        std::abort();
    return 0;
}
