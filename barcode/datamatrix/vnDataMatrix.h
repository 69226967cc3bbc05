#pragma once

#include "barcode/core/TvnMatrix.h"
#include "barcode/core/vnParams.h"

#include <string>

namespace vantu::barcode {

// Builds an ECC 200 Data Matrix symbol of the UTF-8 bytes into grid. Throws
// vnBarcodeException (erOutOfMaxCapacity past 1558 codewords) and leaves grid empty on
// failure.
void EncodeDataMatrix(const std::string& utf8, const TvnParams& params, TvnMatrix& grid);

} // namespace vantu::barcode
