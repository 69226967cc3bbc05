#include "barcode/core/vnErrors.h"
#include "barcode/linear/vnCheckDigits.h"
#include "barcode/linear/vnLinearCommon.h"
#include "barcode/linear/vnLinearTables.h"

namespace vantu::barcode::linear {

namespace {

// UPC-E number system 0: number sets of the six digits, chosen by the check digit of the
// expanded UPC-A (ISO/IEC 15420, table 5).
constexpr std::array<std::string_view, 10> kUpcE0Parity = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB",
                                                           "BABBAA", "BAABBA", "BAAABB", "BABABA",
                                                           "BABAAB", "BAABAB"};

// Blank modules beside the symbol that hold the digits written outside the guard bars.
constexpr int kOutsideDigitRoom = 8;

char16_t CheckChar(std::u16string_view data)
{
    // Over the twelve digits of the EAN-13 form the weights are those of UPC-A too.
    return static_cast<char16_t>(
        u'0' + CheckDigitMod10Weight13(std::u16string(u"0") + std::u16string(data)));
}

char16_t Ean13CheckChar(std::u16string_view data12)
{
    return static_cast<char16_t>(u'0' + CheckDigitMod10Weight13(data12));
}

bool AllDigits(std::u16string_view v)
{
    for (char16_t c : v)
        if (!IsDigit(c))
            return false;
    return true;
}

void RequireLength(std::u16string_view v, std::size_t a, std::size_t b, const char* text)
{
    if (v.size() != a && v.size() != b)
        RaiseBarcodeError(erBarcodeLengthInvalid, -1, text);
}

void RequireCheckDigit(std::u16string_view v, char16_t expected)
{
    if (v.back() != expected)
        RaiseBarcodeError(erMustBe, static_cast<int>(v.size()), std::string(1, char(expected)));
}

// Draws the bars of the digit at modules [from, from + 7) down beside the text, as the
// guard bars are.
void LengthenDigit(std::string& modules, std::size_t from)
{
    for (std::size_t k = from; k < from + 7; ++k)
        if (modules[k] == '1')
            modules[k] = '2';
}

void AddOutsideRoom(TvnModulePattern& p)
{
    p.Modules.insert(0, kOutsideDigitRoom, ' ');
    p.Modules.append(kOutsideDigitRoom, ' ');
    for (int& m : p.CaptionMarks)
        if (m != 0)
            m += kOutsideDigitRoom;
}

std::u16string WithoutHyphens(std::u16string_view value)
{
    std::u16string v;
    for (char16_t c : value)
        if (c != u'-')
            v += c;
    return v;
}

} // namespace

std::u16string UpcEToUpcA(std::u16string_view v)
{
    // v: number system, six digits (the check digit, if any, is not read).
    const std::u16string d(v.substr(1, 6));
    std::u16string manufacturer, item;
    switch (d[5]) {
    case u'0':
    case u'1':
    case u'2':
        manufacturer = d.substr(0, 2) + d[5] + u"00";
        item = u"00" + d.substr(2, 3);
        break;
    case u'3':
        manufacturer = d.substr(0, 3) + u"00";
        item = u"000" + d.substr(3, 2);
        break;
    case u'4':
        manufacturer = d.substr(0, 4) + u"0";
        item = u"0000" + d.substr(4, 1);
        break;
    default:
        manufacturer = d.substr(0, 5);
        item = u"0000" + d.substr(5, 1);
        break;
    }
    return std::u16string(1, v[0]) + manufacturer + item;
}

std::u16string CompleteUpcA(std::u16string value)
{
    if (value.size() == 11 && AllDigits(value))
        value += CheckChar(value);
    return value;
}

void CheckUpcA(std::u16string_view value)
{
    RequireNotEmpty(value);
    RequireLength(value, 11, 12, "11,12");
    RequireCharSet(CharsOf(bcUPCA), value);
    if (value.size() == 12)
        RequireCheckDigit(value, CheckChar(value.substr(0, 11)));
}

TvnModulePattern EncodeUpcA(std::u16string_view value, bool humanTextVisible)
{
    CheckUpcA(value);
    const std::u16string v = CompleteUpcA(std::u16string(value));
    TvnModulePattern p = EncodeEan(u"0" + v, true, false);
    LengthenDigit(p.Modules, 3);
    LengthenDigit(p.Modules, 85);
    // Digits 2-6 and 7-11 under the halves; the first and the check digit outside.
    p.CaptionMarks = {11, 44, 51, 84, 0, 97};
    if (humanTextVisible)
        AddOutsideRoom(p);
    return p;
}

std::u16string CompleteUpcE(std::u16string value)
{
    if (!AllDigits(value))
        return value;
    if (value.size() == 6)
        value.insert(0, 1, u'0');
    if (value.size() == 7 && value[0] == u'0')
        value += CheckChar(UpcEToUpcA(value));
    return value;
}

void CheckUpcE(std::u16string_view value)
{
    RequireNotEmpty(value);
    if (value.size() < 6 || value.size() > 8)
        RaiseBarcodeError(erBarcodeLengthInvalid, -1, "6,7,8");
    RequireCharSet(CharsOf(bcUPCE0), value);
    if (value.size() == 6)
        return;
    if (value[0] != u'0')
        RaiseBarcodeError(erFirstCharMustBeZero);
    if (value.size() == 8)
        RequireCheckDigit(value, CheckChar(UpcEToUpcA(value)));
}

TvnModulePattern EncodeUpcE(std::u16string_view value, bool humanTextVisible)
{
    CheckUpcE(value);
    const std::u16string v = CompleteUpcE(std::u16string(value));
    TvnModulePattern p;
    p.Modules = "202";
    const std::string_view parity = kUpcE0Parity[static_cast<std::size_t>(v[7] - u'0')];
    for (std::size_t k = 0; k < 6; ++k) {
        const std::size_t d = static_cast<std::size_t>(v[k + 1] - u'0');
        p.Modules += parity[k] == 'A' ? kEanSetA[d] : kEanSetB[d];
    }
    p.Modules += "020202";
    p.CaptionMarks = {4, 45, 0, 0, 0, 53};
    if (humanTextVisible)
        AddOutsideRoom(p);
    return p;
}

std::u16string CompleteIsbn(std::u16string value)
{
    std::u16string v = WithoutHyphens(value);
    if (v.size() == 12 && AllDigits(v))
        v += Ean13CheckChar(v);
    return v.size() == 13 ? v : value;
}

void CheckIsbn(std::u16string_view value)
{
    const std::u16string v = WithoutHyphens(value);
    RequireNotEmpty(v);
    RequireLength(v, 12, 13, "12,13");
    RequireCharSet(CharsOf(bcEan13), v);
    if (v.compare(0, 3, u"978") != 0 && v.compare(0, 3, u"979") != 0)
        RaiseBarcodeError(erBadPrefix);
    if (v.size() == 13)
        RequireCheckDigit(v, Ean13CheckChar(std::u16string_view(v).substr(0, 12)));
}

TvnModulePattern EncodeIsbn(std::u16string_view value, bool humanTextVisible)
{
    CheckIsbn(value);
    return EncodeEan(CompleteIsbn(std::u16string(value)), true, humanTextVisible);
}

} // namespace vantu::barcode::linear
