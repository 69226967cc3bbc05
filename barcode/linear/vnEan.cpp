/*
 * EAN-13 and EAN-8, each with an optional add-on of 2 or 5 digits after a space. Complete writes
 * the check digit and Prepared checks length and characters. EncodeEan then draws the guards and
 * the left half, whose parities are chosen for EAN-13 by its leading digit. It follows with the
 * right half in set C and then the add-on, setting the caption marks as it goes.
 */
#include "barcode/core/vnErrors.h"
#include "barcode/linear/vnCheckDigits.h"
#include "barcode/linear/vnLinearCommon.h"
#include "barcode/linear/vnLinearTables.h"

namespace vantu::barcode::linear {

namespace {

struct EanLayout {
    std::size_t dataDigits;             // digits before the check digit
    // For EAN-13, 12 is data only and 13 adds the check digit; 16 and 19 add a space and a 2- or
    // 5-digit add-on.
    std::array<std::size_t, 4> lengths; // accepted value lengths
    const char* lengthsText;
    int checkDigit(std::u16string_view data) const
    {
        return dataDigits == 12 ? CheckDigitMod10Weight13(data) : CheckDigitMod10Weight31(data);
    }
    std::size_t mainLength() const { return dataDigits + 1; }
};

constexpr EanLayout kEan13{12, {12, 13, 16, 19}, "12,13,16,19"};
constexpr EanLayout kEan8{7, {7, 8, 11, 14}, "7,8,11,14"};

const EanLayout& LayoutOf(bool ean13)
{
    return ean13 ? kEan13 : kEan8;
}

std::u16string Complete(std::u16string value, const EanLayout& l)
{
    // A value of data digits only gets a placeholder. In every value long enough, the check
    // position is overwritten with the computed digit, so a wrong check digit that was typed is
    // replaced rather than refused.
    if (value.size() == l.dataDigits)
        value += u' ';
    if (value.size() >= l.mainLength())
        value[l.dataDigits] = static_cast<char16_t>(
            u'0' + l.checkDigit(std::u16string_view(value).substr(0, l.dataDigits)));
    return value;
}

// The value with its check digit, once every rule of the check holds.
std::u16string Prepared(std::u16string_view value, const EanLayout& l)
{
    RequireNotEmpty(value);
    bool lengthOk = false;
    for (const std::size_t n : l.lengths)
        lengthOk = lengthOk || value.size() == n;
    if (!lengthOk)
        RaiseBarcodeError(erBarcodeLengthInvalid, -1, l.lengthsText);
    std::u16string v = Complete(std::u16string(value), l);
    const std::size_t main = l.mainLength();
    const CharPositions& digits = CharsOf(l.dataDigits == 12 ? bcEan13 : bcEan8);
    RequireCharSet(digits, v, 0, main);
    RequireCharSet(digits, v, main + 1);
    // The character after the main digits must be the space before the add-on; its reported
    // position counts from 1.
    if (v.size() > main && v[main] != u' ')
        RaiseBarcodeError(erCharMustBeSpace, static_cast<int>(main + 1), Utf8CharAt(v, main));
    return v;
}

std::string_view DigitInSet(char16_t digit, char set)
{
    const std::size_t d = static_cast<std::size_t>(digit - u'0');
    switch (set) {
    case 'A':
        return kEanSetA[d];
    case 'B':
        return kEanSetB[d];
    default:
        return kEanSetC[d];
    }
}

// Appends the add-on of 2 or 5 digits after the main symbol and marks where its text starts.
void AppendAddOn(TvnModulePattern& p, std::u16string_view addOn)
{
    auto digit = [&](std::size_t k) { return addOn[k] - u'0'; };
    std::string_view parity;
    if (addOn.size() == 2) {
        // The parity of a 2-digit add-on is its value mod 4, so "12" takes row 0. A 5-digit add-on
        // weights its digits 3, 9, 3, 9, 3, so "52495" sums 42 + 99 = 141 and takes row 1.
        parity = kEanAddOn2Parity[static_cast<std::size_t>((digit(0) * 10 + digit(1)) % 4)];
    } else {
        const int sum = 3 * (digit(0) + digit(2) + digit(4)) + 9 * (digit(1) + digit(3));
        parity = kEanAddOn5Parity[static_cast<std::size_t>(sum % 10)];
    }
    const int mainLength = static_cast<int>(p.Modules.size());
    p.Modules += "000000000X1011";
    // The add-on's text mark sits ten modules past the end of the main symbol.
    p.CaptionMarks[4] = mainLength + 10;
    for (std::size_t k = 0; k < addOn.size(); ++k) {
        // Two modules go between add-on digits.
        if (k > 0)
            p.Modules += "01";
        p.Modules += DigitInSet(addOn[k], parity[k]);
    }
}

} // namespace

std::u16string CompleteEan(std::u16string value, bool ean13)
{
    return Complete(std::move(value), LayoutOf(ean13));
}

void CheckEan(std::u16string_view value, bool ean13)
{
    Prepared(value, LayoutOf(ean13));
}

TvnModulePattern EncodeEan(std::u16string_view value, bool ean13, bool humanTextVisible)
{
    const EanLayout& l = LayoutOf(ean13);
    const std::u16string v = Prepared(value, l);
    TvnModulePattern p;
    p.Modules.reserve(8 + 95 + 14 + 5 * 9);
    p.Modules += "202";
    if (ean13) {
        // The leading digit of EAN-13 has no bars of its own: it picks the parity of digits 1 to
        // 6.
        const std::string_view parity = kEan13LeftParity[static_cast<std::size_t>(v[0] - u'0')];
        for (std::size_t k = 1; k <= 6; ++k)
            p.Modules += DigitInSet(v[k], parity[k - 1]);
        p.Modules += "02020";
        for (std::size_t k = 7; k <= 12; ++k)
            p.Modules += DigitInSet(v[k], 'C');
        p.Modules += "202";
        p.CaptionMarks = {4, 44, 51, 91, 0, 0};
    } else {
        for (std::size_t k = 0; k < 4; ++k)
            p.Modules += DigitInSet(v[k], 'A');
        p.Modules += "02020";
        for (std::size_t k = 4; k < 8; ++k)
            p.Modules += DigitInSet(v[k], 'C');
        p.Modules += "202";
        p.CaptionMarks = {4, 30, 37, 63, 0, 0};
    }
    if (v.size() > l.mainLength())
        AppendAddOn(p, std::u16string_view(v).substr(l.mainLength() + 1));
    if (ean13 && humanTextVisible) {
        // Room for the leading digit, written left of the start guard.
        p.Modules.insert(0, 8, ' ');
        for (int& m : p.CaptionMarks)
            if (m != 0)
                m += 8;
    }
    return p;
}

} // namespace vantu::barcode::linear
