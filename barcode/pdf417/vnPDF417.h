#pragma once

#include "barcode/core/TvnMatrix.h"

#include <string_view>
#include <vector>

namespace vantu::barcode {

// What one PDF417 encoding chose.
struct TvnPDF417Symbol {
    int Columns = 0;            // data columns, 1..30
    int Rows = 0;               // 3..90
    int EccLevel = 0;           // 2..5; 2^(level + 1) error-correction codewords
    std::vector<int> Codewords; // length descriptor, data, padding, then error correction
};

// Data codewords of the bytes (ISO/IEC 15438 compaction modes): numeric compaction for runs of 13
// digits or more, text compaction for runs of five text characters or more (or text that
// ends the data), byte compaction for the rest. Starts in text compaction, alpha submode.
std::vector<int> PDF417DataCodewords(std::string_view bytes);

// The error-correction codewords of a codeword sequence (Reed-Solomon over GF(929)).
std::vector<int> PDF417ErrorCorrection(const std::vector<int>& data, int eccLevel);

// Builds a PDF417 symbol of the bytes into grid. The error correction level follows the
// data length (at least 2); the columns make the symbol's width over height as close to
// aspect as they can. Each row is three grid rows high, so the grid's modules are square.
// Throws vnBarcodeException (erEmptyCode; erOutOfMaxCapacity past 928 codewords) and
// leaves grid empty on failure.
TvnPDF417Symbol EncodePDF417(std::string_view bytes, double aspect, TvnMatrix& grid);

} // namespace vantu::barcode
