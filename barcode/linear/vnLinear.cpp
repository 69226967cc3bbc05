#include "vnLinear.h"

#include "barcode/core/vnErrors.h"

namespace vantu::barcode {

bool IsLinearSymbology(TvnBarcodeSymbology s)
{
    switch (s) {
    case bcEan8: case bcEan13: case bcCodabar: case bcCode39Standard:
    case bcCode93Standard: case bcCode128: case bcITF:
        return true;
    default:
        return false;
    }
}

std::u16string BarcodeComplete(TvnBarcodeSymbology, const std::u16string& value) { return value; }

bool CheckBarCode(TvnBarcodeSymbology, const std::u16string&, TvnBarcodeOptions) { return true; }

TvnModulePattern EncodeLinear(TvnBarcodeSymbology, const std::u16string&, TvnBarcodeOptions, bool)
{
    RaiseBarcodeError(erErrorInBarCode);
}

} // namespace vantu::barcode
