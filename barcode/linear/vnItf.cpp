/*
 * Interleaved 2 of 5. Digits are taken in pairs: the first is drawn as five bars and the second as
 * the five spaces between them. A wide element is two modules and a narrow one is one. Ten blank
 * modules on each side frame the start "1010" and the stop "1101".
 */
#include "barcode/core/vnErrors.h"
#include "barcode/linear/vnCheckDigits.h"
#include "barcode/linear/vnLinearCommon.h"
#include "barcode/linear/vnLinearTables.h"

namespace vantu::barcode::linear {

std::u16string CompleteItf(std::u16string value)
{
    // Lengths 5, 13 and 15 get a check digit appended, making 6, 14 and 16. At those lengths the
    // last character is replaced by the digit computed over the rest.
    if (value.size() == 5 || value.size() == 13 || value.size() == 15)
        value += u' ';
    if (value.size() == 6 || value.size() == 14 || value.size() == 16) {
        const std::u16string_view data = std::u16string_view(value).substr(0, value.size() - 1);
        value.back() = static_cast<char16_t>(u'0' + CheckDigitMod10Weight31(data));
    }
    return value;
}

bool CheckItf(std::u16string_view value, TvnBarcodeOptions options)
{
    RequireNotEmpty(value);
    RequireCharSet(CharsOf(bcITF), value);
    // An odd length without boAddLeadingZero returns false instead of raising; EncodeItf raises
    // erErrorInBarCode for it.
    return value.size() % 2 == 0 || options.has(boAddLeadingZero);
}

TvnModulePattern EncodeItf(std::u16string_view value, TvnBarcodeOptions options)
{
    if (!CheckItf(value, options))
        RaiseBarcodeError(erErrorInBarCode);
    std::u16string digits;
    // An odd length reaches here only with boAddLeadingZero, and the leading zero makes the count
    // even for pairing.
    if (value.size() % 2 == 1)
        digits += u'0';
    digits += value;

    TvnModulePattern p;
    p.Modules.reserve(10 + 4 + 7 * digits.size() + 4 + 10);
    p.Modules.append(10, ' ');
    p.Modules += "1010";
    for (std::size_t k = 0; k + 1 < digits.size(); k += 2) {
        const std::string_view bars =
            kTwoOfFiveElements[static_cast<std::size_t>(digits[k] - u'0')];
        const std::string_view spaces =
            kTwoOfFiveElements[static_cast<std::size_t>(digits[k + 1] - u'0')];
        for (std::size_t e = 0; e < 5; ++e) {
            p.Modules.append(bars[e] == 'W' ? 2 : 1, '1');
            p.Modules.append(spaces[e] == 'W' ? 2 : 1, '0');
        }
    }
    SetTextSpan(p, 15, static_cast<int>(p.Modules.size()) - 1);
    p.Modules += "1101";
    p.Modules.append(10, ' ');
    return p;
}

} // namespace vantu::barcode::linear
