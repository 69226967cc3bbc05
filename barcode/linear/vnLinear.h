#pragma once

#include "barcode/core/vnTypes.h"
#include "barcode/gs1/vnGS1.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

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
// corrected; those of UPC-A, UPC-E, ISBN and SSCC-18 added when one digit short (UPC-E
// also gets its number system 0 in front of six digits, ISBN loses its hyphens); GS1-128
// values written in their bracketed form with missing check digits added. Every other
// symbology returns the value unchanged. Never fails.
std::u16string BarcodeComplete(TvnBarcodeSymbology s, const std::u16string& value);

// Checks a value before encoding. Returns false when the value is refused without a coded
// failure (an ITF value of odd length); throws vnBarcodeException for coded failures.
bool CheckBarCode(TvnBarcodeSymbology s, const std::u16string& value, TvnBarcodeOptions options);

// The module pattern of a value that CheckBarCode accepted. humanTextVisible is the
// visibility of the human-readable caption (EAN-13 reserves room for its first digit).
// A value CheckBarCode would refuse raises the same coded failure, or erErrorInBarCode
// where the check only answers false.
TvnModulePattern EncodeLinear(TvnBarcodeSymbology s, const std::u16string& value,
                              TvnBarcodeOptions options, bool humanTextVisible);

// The human-readable text under the symbol: SSCC-18 shows its identifier "(00)"; the rest
// show the value.
std::u16string HumanReadableText(TvnBarcodeSymbology s, const std::u16string& value);

// GS1-128 symbol values of checked elements: start C, FNC1, the element string with FNC1
// after each variable field that is not last; no check value, no stop.
std::vector<int> GS1128SymbolValues(const std::vector<TvnGS1Element>& elements);

// Code 128 symbol values of a value of characters 1..126: the start character first, then
// the data, code set switches and shifts; neither the check value nor the stop. Raises the
// coded failures of CheckBarCode.
std::vector<int> Compress128(std::u16string_view value);

// Code 93 symbol values between start and stop: the value's characters, then the check
// character C (only with boAutoCheckDigit) and K.
std::vector<int> Code93SymbolValues(std::u16string_view value, TvnBarcodeOptions options);

// The Codabar symbol characters from start to stop, each written as its character of
// "0123456789-$:/.+ABCD" (aliases of the start/stop letters resolved). A value that begins
// and ends with a start/stop letter keeps them as its frame; any other is framed A...A. The
// check character (with boAutoCheckDigit) stands before the stop character.
std::u16string CodabarSymbolCharacters(std::u16string_view value, TvnBarcodeOptions options);

} // namespace vantu::barcode
