#pragma once

#include "barcode/core/vnTypes.h"

#include <array>
#include <string>

namespace vantu::barcode {

// One character per module: "0" space, "1" bar, "2" guard bar (reaches down beside the
// text), " " blank module, "X" blank module that marks the start of an EAN add-on.
struct TvnModulePattern {
    std::string Modules;
    // Module positions from 1 bounding the human-readable text spans (m0..m5); 0 = unset.
    std::array<int, 6> CaptionMarks{};
};

// The linear symbologies this engine encodes.
bool IsLinearSymbology(TvnBarcodeSymbology s);

// Completion when a value is set: check digits of EAN-8, EAN-13 and ITF written or
// corrected; every other symbology returns the value unchanged. Never fails.
std::u16string BarcodeComplete(TvnBarcodeSymbology s, const std::u16string& value);

// Checks a value before encoding. Returns false when the value is refused without a coded
// failure (an ITF value of odd length); throws vnBarcodeException for coded failures.
bool CheckBarCode(TvnBarcodeSymbology s, const std::u16string& value, TvnBarcodeOptions options);

// The module pattern of a value that CheckBarCode accepted. humanTextVisible is the
// visibility of the human-readable caption (EAN-13 reserves room for its first digit).
TvnModulePattern EncodeLinear(TvnBarcodeSymbology s, const std::u16string& value,
                              TvnBarcodeOptions options, bool humanTextVisible);

} // namespace vantu::barcode
