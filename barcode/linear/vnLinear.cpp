/*
 * Dispatches from a symbology to its completion, check and encoding routines. UCC/EAN-128 and SSCC
 * both become GS1 element lists for the same GS1-128 encoder. Checks report failure by raising, so
 * CheckBarCode can return false only for ITF.
 */
#include "vnLinear.h"

#include "barcode/core/vnErrors.h"
#include "barcode/linear/vnLinearCommon.h"

namespace vantu::barcode {

// The twelve symbologies that EncodeLinear has a case for.
bool IsLinearSymbology(TvnBarcodeSymbology s)
{
    switch (s) {
    case bcEan8:
    case bcEan13:
    case bcCodabar:
    case bcCode39Standard:
    case bcCode93Standard:
    case bcCode128:
    case bcITF:
    case bcUPCA:
    case bcUPCE0:
    case bcISBN:
    case bcUccEan128:
    case bcSSCC:
        return true;
    default:
        return false;
    }
}

// Only the listed symbologies are completed; every other value comes back unchanged.
std::u16string BarcodeComplete(TvnBarcodeSymbology s, const std::u16string& value)
{
    switch (s) {
    case bcEan13:
        return linear::CompleteEan(value, true);
    case bcEan8:
        return linear::CompleteEan(value, false);
    case bcITF:
        return linear::CompleteItf(value);
    case bcUPCA:
        return linear::CompleteUpcA(value);
    case bcUPCE0:
        return linear::CompleteUpcE(value);
    case bcISBN:
        return linear::CompleteIsbn(value);
    case bcUccEan128:
        return linear::CompleteGS1(value);
    case bcSSCC:
        return linear::CompleteSscc(value);
    default:
        return value;
    }
}

std::u16string HumanReadableText(TvnBarcodeSymbology s, const std::u16string& value)
{
    // The SSCC value is stored without an identifier, so the text adds "(00)", the identifier that
    // SsccElements gives it.
    if (s == bcSSCC)
        return u"(00)" + value;
    return value;
}

bool CheckBarCode(TvnBarcodeSymbology s, const std::u16string& value, TvnBarcodeOptions options)
{
    switch (s) {
    case bcEan13:
        linear::CheckEan(value, true);
        return true;
    case bcEan8:
        linear::CheckEan(value, false);
        return true;
    case bcCode39Standard:
        linear::CheckCode39(value);
        return true;
    case bcCode93Standard:
        linear::CheckCode93(value);
        return true;
    case bcCodabar:
        linear::CheckCodabar(value);
        return true;
    case bcCode128:
        linear::CheckCode128(value);
        return true;
    case bcITF:
        // This is the only case whose result can be false.
        return linear::CheckItf(value, options);
    case bcUPCA:
        linear::CheckUpcA(value);
        return true;
    case bcUPCE0:
        linear::CheckUpcE(value);
        return true;
    case bcISBN:
        linear::CheckIsbn(value);
        return true;
    case bcUccEan128:
        // The parsed elements are dropped here, but ParsedGS1 keeps them for this thread, so
        // encoding the same value next does not parse it again.
        ParsedGS1(value);
        return true;
    case bcSSCC:
        // Raises on a wrong length, character or check digit; the elements are dropped.
        linear::SsccElements(value);
        return true;
    default:
        // Only the character set is checked for the others (QR Code and Data Matrix take any
        // text); their own encoders do the rest.
        linear::RequireCharSet(linear::CharsOf(s), value);
        return true;
    }
}

TvnModulePattern EncodeLinear(TvnBarcodeSymbology s, const std::u16string& value,
                              TvnBarcodeOptions options, bool humanTextVisible)
{
    switch (s) {
    case bcEan13:
        return linear::EncodeEan(value, true, humanTextVisible);
    case bcEan8:
        return linear::EncodeEan(value, false, humanTextVisible);
    case bcCode39Standard:
        return linear::EncodeCode39(value);
    case bcCode93Standard:
        return linear::EncodeCode93(value, options);
    case bcCodabar:
        return linear::EncodeCodabar(value, options);
    case bcCode128:
        return linear::EncodeCode128(value, options);
    case bcITF:
        return linear::EncodeItf(value, options);
    case bcUPCA:
        return linear::EncodeUpcA(value, humanTextVisible);
    case bcUPCE0:
        return linear::EncodeUpcE(value, humanTextVisible);
    case bcISBN:
        return linear::EncodeIsbn(value, humanTextVisible);
    case bcUccEan128:
        // This uses the same cache as the check: a value that is checked and then encoded is
        // parsed once.
        return linear::EncodeGS1Elements(ParsedGS1(value));
    case bcSSCC:
        // SSCC skips parsing, since its one element is built from the 17 or 18 digits.
        return linear::EncodeGS1Elements(linear::SsccElements(value));
    default:
        // Any symbology without a case here raises erNotSupported with its name.
        RaiseBarcodeError(erNotSupported, -1, std::string(SymbologyName(s)));
    }
}

} // namespace vantu::barcode
