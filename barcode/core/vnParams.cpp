/*
 * Holds the QR Code and Data Matrix settings and reports changes through OnChange hooks. Each
 * setter stores a new value only when it differs, then notifies. Assign copies the settings and
 * notifies once even if nothing changed. TvnParams chains both groups' hooks into its own.
 */
#include "vnParams.h"

#include "vnErrors.h"

namespace vantu::barcode {

void TvnQRParams::SetEccLevel(TvnQrEccLevel v)
{
    if (v == eccLevel_)
        return;
    eccLevel_ = v;
    Changed();
}

void TvnQRParams::SetMode(TvnQrMode v)
{
    if (v == mode_)
        return;
    mode_ = v;
    Changed();
}

void TvnQRParams::SetMicroQR(bool v)
{
    if (v == microQR_)
        return;
    microQR_ = v;
    // Switching Micro QR on pulls a larger version down to 4; switching it off leaves the version
    // alone.
    if (microQR_ && version_ > 4)
        version_ = 4;
    Changed();
}

void TvnQRParams::SetVersion(int v)
{
    const int maxVersion = microQR_ ? 4 : 40;
    // Out-of-range values are dropped silently, with no notification.
    if (v < 0 || v > maxVersion || v == version_)
        return;
    version_ = v;
    Changed();
}

void TvnQRParams::SetMask(int v)
{
    if (v != -1 && (v < 0 || v > 7)) {
        BarcodeErrorDetails d;
        d.Code = erBarcodeValueOutOfRange;
        d.Par1 = v;
        // The bad value goes in Par1, with a fixed message instead of the table's text.
        throw vnBarcodeException(d, "QR code bad mask value");
    }
    if (v == mask_)
        return;
    mask_ = v;
    Changed();
}

void TvnQRParams::SetFileName(const std::string& v)
{
    if (v == fileName_)
        return;
    fileName_ = v;
    Changed();
}

void TvnQRParams::SetChecksum(int v)
{
    if (v == checksum_)
        return;
    checksum_ = v;
    Changed();
}

void TvnQRParams::Assign(const TvnQRParams& o)
{
    // The Used* results and OnChange are not copied.
    eccLevel_ = o.eccLevel_;
    mode_ = o.mode_;
    microQR_ = o.microQR_;
    version_ = o.version_;
    mask_ = o.mask_;
    fileName_ = o.fileName_;
    checksum_ = o.checksum_;
    Changed();
}

void TvnDataMatrixParams::SetEncoding(TvnDataMatrixEncoding v)
{
    if (v == encoding_)
        return;
    encoding_ = v;
    Changed();
}

void TvnDataMatrixParams::SetVersion(TvnDataMatrixVersion v)
{
    if (v == version_)
        return;
    version_ = v;
    Changed();
}

void TvnDataMatrixParams::Assign(const TvnDataMatrixParams& o)
{
    encoding_ = o.encoding_;
    version_ = o.version_;
    Changed();
}

TvnParams::TvnParams()
{
    // Captures this; copying is deleted and no move constructor is declared, so the object cannot
    // be relocated out from under the hook.
    DataMatrix.OnChange = [this] {
        if (OnChange)
            OnChange();
    };
    QRCode.OnChange = DataMatrix.OnChange;
}

void TvnParams::Assign(const TvnParams& o)
{
    // Scalars are copied without notifying; the two group copies below each fire OnChange, so one
    // call notifies twice.
    SegmentCount = o.SegmentCount;
    SegmentIndex = o.SegmentIndex;
    ECI = o.ECI;
    Ratio = o.Ratio;
    GS1 = o.GS1;
    FileID = o.FileID;
    DataMatrix.Assign(o.DataMatrix);
    QRCode.Assign(o.QRCode);
}

} // namespace vantu::barcode
