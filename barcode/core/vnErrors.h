#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace vantu::barcode {

enum TvnBarcodeErrorCode {
    erOK,
    erNotSupported,
    erMustBe,
    erErrorInBarCode,
    erCharOutOfSet,
    erSmallPaintBox,
    erOutOfSecurityBox,
    erBarcodeLengthInvalid,
    erFirstCharMustBeZero,
    erCountCharMustBeEven,
    erCharMustBeSpace,
    erBadPrefix,
    erEmptyCode,
    erBadSuffix,
    erCode16KMode,
    er2DBadColCount,
    er2DBadRowCount,
    er2DOutOfSymbolSpace,
    erCPCBadCode,
    erBarcodeValueOutOfRange,
    erItalianPharmaBad,
    erNumericBarcode,
    erNumericRange,
    erNoSymbology,
    erBarcodeLengthRange,
    erOutOfMaxCapacity,
    erGS1,
    erGS1_AI_MustBeInteger,
    erGS1_AI_NotFound,
    erGS1_BadValueLength,
    erGS1_ValueMustBeInteger,
};

std::string_view ErrorCodeName(TvnBarcodeErrorCode code);

// Details of one failure; the message table's place-holders take them in the order
// Idx (%d), ErrorChar (%s), Par1, Par2.
struct BarcodeErrorDetails {
    TvnBarcodeErrorCode Code = erOK;
    int Idx = -1;
    int Par1 = 1;
    int Par2 = 1;
    std::string ErrorChar; // UTF-8
    int HelpIndex = 0;
};

// The message of the engine's table for a code, with the details filled in.
std::string FormatErrorMessage(const BarcodeErrorDetails& d);

// A coded engine failure. The painting guard catches exactly this class.
class vnBarcodeException : public std::exception {
public:
    explicit vnBarcodeException(BarcodeErrorDetails details);
    // A coded failure whose message is not the table's (QR Code uses a few of these).
    vnBarcodeException(BarcodeErrorDetails details, std::string message);

    const BarcodeErrorDetails& details() const { return details_; }
    TvnBarcodeErrorCode code() const { return details_.Code; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    BarcodeErrorDetails details_;
    std::string message_;
};

[[noreturn]] void RaiseBarcodeError(TvnBarcodeErrorCode code, int idx = -1,
                                    std::string errorChar = {}, int par1 = 1, int par2 = 1);

} // namespace vantu::barcode
