#pragma once

#include "barcode/core/TvnMatrix.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vantu::barcode {

// What one Aztec encoding chose.
struct TvnAztecSymbol {
    bool Compact = false;
    int Layers = 0;
    int Size = 0;       // modules a side
    int WordSize = 0;   // bits a codeword
    int DataWords = 0;  // codewords carrying data (after bit stuffing)
    int TotalWords = 0; // codewords of the data layers, error correction included
};

// The Aztec bit stream of the bytes (ISO/IEC 24778 high-level encoding): upper, lower, mixed,
// punctuation and digit modes with latches and shifts, byte shift for anything else. One
// element per bit, 0 or 1.
std::vector<std::uint8_t> AztecHighLevelBits(std::string_view bytes);

// Builds the smallest compact or full-range Aztec symbol of the bytes whose error
// correction is at least 23 % of its codewords plus 3. Throws vnBarcodeException
// (erEmptyCode; erOutOfMaxCapacity when no symbol holds the data) and leaves grid empty
// on failure.
TvnAztecSymbol EncodeAztec(std::string_view bytes, TvnMatrix& grid);

} // namespace vantu::barcode
