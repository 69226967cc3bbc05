#include "vnQRCode.h"

#include "barcode/core/vnErrors.h"

namespace vantu::barcode {

void EncodeQRCode(const std::string&, TvnQRParams&, TvnMatrix& grid)
{
    grid.Clear();
    RaiseBarcodeError(erErrorInBarCode);
}

} // namespace vantu::barcode
