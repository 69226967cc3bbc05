#include "barcode/core/vnErrors.h"
#include "barcode/linear/vnCheckDigits.h"
#include "barcode/linear/vnLinearCommon.h"
#include "barcode/linear/vnLinearTables.h"

#include <cstring>

namespace vantu::barcode::linear {

namespace {

// UPC-E number system 0: number sets of the six digits, chosen by the check digit of the
// expanded UPC-A (ISO/IEC 15420).
constexpr std::array<std::string_view, 10> kUpcE0Parity = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB",
                                                           "BABBAA", "BAABBA", "BAAABB", "BABABA",
                                                           "BABAAB", "BAABAB"};

// Blank modules beside the symbol that hold the digits written outside the guard bars.
constexpr int kOutsideDigitRoom = 8;

// The GS1 check digit of the eleven digits of a UPC-A: weight 3 on the odd positions.
char16_t CheckChar(std::u16string_view data)
{
    int sum = 0;
    for (std::size_t k = 0; k < data.size(); ++k)
        sum += (data[k] - u'0') * (k % 2 == 0 ? 3 : 1);
    return static_cast<char16_t>(u'0' + (10 - sum % 10) % 10);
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

// Writes module strings into a pattern sized beforehand. Every piece has a length known at
// compile time, so each copy is a few moves rather than a library call.
class ModuleWriter {
public:
    explicit ModuleWriter(std::string& modules, std::size_t from) : at_(modules.data() + from) {}
    template <std::size_t N> void Put(const char (&modules)[N])
    {
        std::memcpy(at_, modules, N - 1);
        at_ += N - 1;
    }
    void Digit(std::string_view modules)
    {
        std::memcpy(at_, modules.data(), 7); // every EAN digit is seven modules
        at_ += 7;
    }

private:
    char* at_;
};

// The EAN-13 symbol of thirteen checked digits, with room for the leading digit when the
// text shows (as EncodeEan lays it out, without add-ons).
TvnModulePattern Ean13Pattern(const std::array<char16_t, 13>& v, bool humanTextVisible)
{
    TvnModulePattern p;
    const std::size_t room = humanTextVisible ? kOutsideDigitRoom : 0;
    p.Modules.assign(95 + room, ' ');
    ModuleWriter w(p.Modules, room);
    w.Put("202");
    const std::string_view parity = kEan13LeftParity[static_cast<std::size_t>(v[0] - u'0')];
    for (std::size_t k = 1; k <= 6; ++k) {
        const std::size_t d = static_cast<std::size_t>(v[k] - u'0');
        w.Digit(parity[k - 1] == 'A' ? kEanSetA[d] : kEanSetB[d]);
    }
    w.Put("02020");
    for (std::size_t k = 7; k <= 12; ++k)
        w.Digit(kEanSetC[static_cast<std::size_t>(v[k] - u'0')]);
    w.Put("202");
    const int shift = static_cast<int>(room);
    p.CaptionMarks = {4 + shift, 44 + shift, 51 + shift, 91 + shift, 0, 0};
    return p;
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

namespace {

// The eleven digits of the UPC-A a number system and six digits d1..d6 stand for. The last
// digit tells where the zeros of the manufacturer and item numbers were suppressed.
std::array<char16_t, 11> ExpandUpcE(std::u16string_view v)
{
    std::array<char16_t, 11> a;
    a.fill(u'0');
    a[0] = v[0];
    const std::u16string_view d = v.substr(1, 6);
    auto copy = [&](std::size_t from, std::size_t count, std::size_t to) {
        for (std::size_t k = 0; k < count; ++k)
            a[to + k] = d[from + k];
    };
    switch (d[5]) {
    case u'0':
    case u'1':
    case u'2':
        copy(0, 2, 1);
        a[3] = d[5];
        copy(2, 3, 8);
        break;
    case u'3':
        copy(0, 3, 1);
        copy(3, 2, 9);
        break;
    case u'4':
        copy(0, 4, 1);
        a[10] = d[4];
        break;
    default:
        copy(0, 5, 1);
        a[10] = d[5];
        break;
    }
    return a;
}

char16_t UpcECheckChar(std::u16string_view v)
{
    const std::array<char16_t, 11> a = ExpandUpcE(v);
    return CheckChar(std::u16string_view(a.data(), a.size()));
}

} // namespace

std::u16string UpcEToUpcA(std::u16string_view v)
{
    const std::array<char16_t, 11> a = ExpandUpcE(v);
    return std::u16string(a.data(), a.size());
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
    // An EAN-13 whose leading digit is 0: every left digit in number set A.
    const char16_t check = value.size() == 12 ? value[11] : CheckChar(value.substr(0, 11));
    auto digit = [&](std::size_t k) {
        return static_cast<std::size_t>((k == 11 ? check : value[k]) - u'0');
    };
    TvnModulePattern p;
    const std::size_t room = humanTextVisible ? kOutsideDigitRoom : 0;
    p.Modules.assign(95 + 2 * room, ' ');
    ModuleWriter w(p.Modules, room);
    w.Put("202");
    for (std::size_t k = 0; k < 6; ++k)
        w.Digit(kEanSetA[digit(k)]);
    w.Put("02020");
    for (std::size_t k = 6; k < 12; ++k)
        w.Digit(kEanSetC[digit(k)]);
    w.Put("202");
    LengthenDigit(p.Modules, room + 3);
    LengthenDigit(p.Modules, room + 85);
    // Digits 2-6 and 7-11 under the halves; the first and the check digit outside.
    const int shift = static_cast<int>(room);
    p.CaptionMarks = {11 + shift, 44 + shift, 51 + shift, 84 + shift, 0, 97 + shift};
    return p;
}

std::u16string CompleteUpcE(std::u16string value)
{
    if (!AllDigits(value))
        return value;
    if (value.size() == 6)
        value.insert(0, 1, u'0');
    if (value.size() == 7 && value[0] == u'0')
        value += UpcECheckChar(value);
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
        RequireCheckDigit(value, UpcECheckChar(value));
}

TvnModulePattern EncodeUpcE(std::u16string_view value, bool humanTextVisible)
{
    CheckUpcE(value);
    // Six digits stand for number system 0 and those digits.
    std::array<char16_t, 8> v{u'0'};
    const std::size_t skip = value.size() == 6 ? 1 : 0;
    for (std::size_t k = 0; k < value.size() && k + skip < v.size(); ++k)
        v[k + skip] = value[k];
    if (value.size() + skip < 8)
        v[7] = UpcECheckChar(std::u16string_view(v.data(), 7));
    TvnModulePattern p;
    const std::size_t room = humanTextVisible ? kOutsideDigitRoom : 0;
    p.Modules.assign(51 + 2 * room, ' ');
    ModuleWriter w(p.Modules, room);
    w.Put("202");
    const std::string_view parity = kUpcE0Parity[static_cast<std::size_t>(v[7] - u'0')];
    for (std::size_t k = 0; k < 6; ++k) {
        const std::size_t d = static_cast<std::size_t>(v[k + 1] - u'0');
        w.Digit(parity[k] == 'A' ? kEanSetA[d] : kEanSetB[d]);
    }
    w.Put("020202");
    const int shift = static_cast<int>(room);
    p.CaptionMarks = {4 + shift, 45 + shift, 0, 0, 0, 53 + shift};
    return p;
}

std::u16string CompleteIsbn(std::u16string value)
{
    if (value.size() == 13 && value.find(u'-') == std::u16string::npos)
        return value;
    std::u16string v = WithoutHyphens(value);
    if (v.size() == 12 && AllDigits(v))
        v += Ean13CheckChar(v);
    return v.size() == 13 ? v : value;
}

void CheckIsbn(std::u16string_view value)
{
    const std::u16string v = value.find(u'-') == std::u16string_view::npos ? std::u16string(value)
                                                                           : WithoutHyphens(value);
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
    std::array<char16_t, 13> v{};
    std::size_t n = 0;
    for (char16_t c : value)
        if (c != u'-')
            v[n++] = c;
    if (n == 12)
        v[12] = Ean13CheckChar(std::u16string_view(v.data(), 12));
    return Ean13Pattern(v, humanTextVisible);
}

} // namespace vantu::barcode::linear
