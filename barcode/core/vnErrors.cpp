/*
 * Maps error codes to names and message patterns and turns failure details into thrown exceptions.
 * kErrors is indexed by the enumeration value, and FormatErrorMessage fills a pattern's
 * place-holders from BarcodeErrorDetails. The exception stores either that result or a message the
 * caller supplies. RaiseBarcodeError packs its arguments into details and throws.
 */
#include "vnErrors.h"

#include <array>
#include <utility>

namespace vantu::barcode {

namespace {

// One row per code: the enumerator's spelling and its printf-like message pattern.
struct ErrorRow {
    std::string_view name;
    std::string_view message;
};

// Indexed by TvnBarcodeErrorCode.
constexpr std::array<ErrorRow, 31> kErrors = {{
    {"erOK", "OK."},
    {"erNotSupported", "Sorry, this feature (%s) not supported now.\n"
                       "Please ask the maker for it by e-mail.\n"
                       "Thank you."},
    {"erMustBe", "%d. char must be %s."},
    {"erErrorInBarCode", "Unspecified error, no code generated"},
    {"erCharOutOfSet", "Unvailable char for this barcode symbology (%d.char - %s)"},
    {"erSmallPaintBox", "Rectangle for painting is very small."},
    {"erOutOfSecurityBox", "Rectangle for secure painting is very small."},
    {"erBarcodeLengthInvalid", "Invalid length of barcode, must be in [%s]."},
    {"erFirstCharMustBeZero", "First char must be zero."},
    {"erCountCharMustBeEven", "Count of chars must be even."},
    {"erCharMustBeSpace", "%d. char must be space."},
    {"erBadPrefix", "Bad prefix of barcode."},
    {"erEmptyCode", "Empty code."},
    {"erBadSuffix", "Bad suffix of barcode."},
    {"erCode16KMode", "Bad Code 16K mode."},
    {"er2DBadColCount", "Bad count of columns."},
    {"er2DBadRowCount", "Bad count of rows."},
    {"er2DOutOfSymbolSpace", "Data do not fit into the symbol."},
    {"erCPCBadCode", "Bad postal code."},
    {"erBarcodeValueOutOfRange", "Barcode value out of range."},
    {"erItalianPharmaBad", "Bad pharmacode."},
    {"erNumericBarcode", "Barcode must be numeric."},
    {"erNumericRange", "Barcode value must be in range [%d..%d]."},
    {"erNoSymbology", "No symbology selected."},
    {"erBarcodeLengthRange", "Length of barcode must be in range [%d..%d]."},
    {"erOutOfMaxCapacity", "Max.codeword capacity ( %d codewords) overcome."},
    {"erGS1", "GS1 error."},
    {"erGS1_AI_MustBeInteger", "GS1 application identifier must be an integer."},
    {"erGS1_AI_NotFound", "GS1 application identifier not found."},
    {"erGS1_BadValueLength", "Bad length of GS1 value."},
    {"erGS1_ValueMustBeInteger", "GS1 value must be an integer."},
}};

} // namespace

std::string_view ErrorCodeName(TvnBarcodeErrorCode code)
{
    const auto i = static_cast<std::size_t>(code);
    // Codes outside the table give an empty name.
    return i < kErrors.size() ? kErrors[i].name : std::string_view{};
}

std::string FormatErrorMessage(const BarcodeErrorDetails& d)
{
    const auto i = static_cast<std::size_t>(d.Code);
    // A code past the table's end yields a fixed text instead of reading out of bounds.
    if (i >= kErrors.size())
        return "Unknown error.";
    const std::string_view pattern = kErrors[i].message;
    // Each %d takes the next of Idx, Par1 and Par2 in that order, and a fourth or later %d prints
    // 0; every %s prints ErrorChar.
    const std::array<int, 3> numbers = {d.Idx, d.Par1, d.Par2};
    std::size_t nextNumber = 0;
    std::string out;
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        // Only %d and %s are place-holders; any other % pair, or a % ending the pattern, is copied
        // as is. Example: erMustBe with Idx 3 and ErrorChar A gives "3. char must be A.".
        if (pattern[k] == '%' && k + 1 < pattern.size()) {
            const char f = pattern[k + 1];
            if (f == 'd') {
                out += std::to_string(nextNumber < numbers.size() ? numbers[nextNumber] : 0);
                ++nextNumber;
                ++k;
                continue;
            }
            if (f == 's') {
                out += d.ErrorChar;
                ++k;
                continue;
            }
        }
        out += pattern[k];
    }
    return out;
}

// message_ is declared after details_, so it is formatted from the moved-in member, not the
// moved-from parameter.
vnBarcodeException::vnBarcodeException(BarcodeErrorDetails details)
    : details_(std::move(details)), message_(FormatErrorMessage(details_))
{
}

vnBarcodeException::vnBarcodeException(BarcodeErrorDetails details, std::string message)
    : details_(std::move(details)), message_(std::move(message))
{
}

// Always throws; the defaults leave Idx at -1 and both parameters at 1, so a first %d with no
// index given prints -1.
void RaiseBarcodeError(TvnBarcodeErrorCode code, int idx, std::string errorChar, int par1, int par2)
{
    BarcodeErrorDetails d;
    d.Code = code;
    d.Idx = idx;
    d.ErrorChar = std::move(errorChar);
    d.Par1 = par1;
    d.Par2 = par2;
    throw vnBarcodeException(std::move(d));
}

} // namespace vantu::barcode
