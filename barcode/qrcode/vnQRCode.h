#pragma once

#include "barcode/core/TvnMatrix.h"
#include "barcode/core/vnParams.h"

#include <string>

namespace vantu::barcode {

// Builds a QR Code symbol of the UTF-8 bytes into grid and writes the Used* values back
// into params. Throws vnBarcodeException ("Max. QR code capacity exceded.", erCharOutOfSet
// for a fixed mode) and leaves grid empty on failure.
void EncodeQRCode(const std::string& utf8, TvnQRParams& params, TvnMatrix& grid);

} // namespace vantu::barcode
