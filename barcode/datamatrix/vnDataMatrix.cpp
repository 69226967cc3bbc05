#include "vnDataMatrix.h"

#include "barcode/core/vnErrors.h"

namespace vantu::barcode {

void EncodeDataMatrix(const std::string&, const TvnParams&, TvnMatrix& grid)
{
    grid.Clear();
    RaiseBarcodeError(erErrorInBarCode);
}

} // namespace vantu::barcode
