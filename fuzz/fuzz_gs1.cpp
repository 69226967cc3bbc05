#include "barcode/core/vnErrors.h"
#include "barcode/gs1/vnGS1.h"
#include "barcode/linear/vnLinear.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vantu::barcode;

// The bytes are a GS1 value (Latin-1 code units). Anything the parser accepts must read the
// same from its own bracketed text and encode as GS1-128; anything else is a coded failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u16string value(data, data + size);
    std::vector<TvnGS1Element> elements;
    try {
        elements = ParseGS1(value);
    } catch (const vnBarcodeException&) {
        return 0;
    }
    const std::string text = GS1BracketedText(elements);
    const std::vector<TvnGS1Element> again = ParseGS1(std::u16string(text.begin(), text.end()));
    if (GS1BracketedText(again) != text ||
        GS1ElementString(again, '\x1D') != GS1ElementString(elements, '\x1D'))
        std::abort();
    const std::vector<int> values = GS1128SymbolValues(elements);
    for (int v : values)
        if (v < 0 || v > 105)
            std::abort();
    return 0;
}
