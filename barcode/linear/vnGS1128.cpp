#include "barcode/core/vnErrors.h"
#include "barcode/gs1/vnGS1.h"
#include "barcode/linear/vnCheckDigits.h"
#include "barcode/linear/vnLinearCommon.h"
#include "barcode/linear/vnLinearTables.h"

#include <cstring>

namespace vantu::barcode {

namespace {

constexpr int kFnc1 = 102;
// Marks FNC1 in the element string; GS1 data never holds control characters.
constexpr char kSeparator = '\x1D';

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

std::u16string Widen(std::string_view s)
{
    return std::u16string(s.begin(), s.end());
}

} // namespace

std::vector<int> GS1128SymbolValues(const std::vector<TvnGS1Element>& elements)
{
    const std::string s = GS1ElementString(elements, kSeparator);
    const std::size_t n = s.size();
    std::vector<int> out;
    out.reserve(n + 8);
    // Element strings begin with an identifier of at least two digits: code set C.
    bool setC = true;
    out.push_back(linear::kCode128StartC);
    out.push_back(kFnc1);
    std::size_t i = 0;
    while (i < n) {
        if (s[i] == kSeparator) {
            out.push_back(kFnc1);
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && Digit(s[end]))
            ++end;
        std::size_t run = end - i;
        // Code set C pays off from four digits, or two that end a field.
        const bool endsField = end == n || s[end] == kSeparator;
        if (!setC && (run >= 4 || (run >= 2 && run % 2 == 0 && endsField))) {
            if (run % 2 == 1) {
                out.push_back(s[i] - 32);
                ++i;
                --run;
            }
            out.push_back(linear::kCode128CodeC);
            setC = true;
        }
        if (setC) {
            for (; run >= 2; run -= 2, i += 2)
                out.push_back((s[i] - '0') * 10 + (s[i + 1] - '0'));
            if (i == end && (i == n || s[i] == kSeparator))
                continue;
            out.push_back(linear::kCode128CodeB);
            setC = false;
        }
        // In code set B up to the next place where code set C may pay off.
        out.push_back(s[i] - 32);
        ++i;
    }
    return out;
}

namespace linear {

std::u16string CompleteGS1(std::u16string value)
{
    try {
        const std::vector<TvnGS1Element>& elements = ParsedGS1(value);
        // The bracketed text is the value itself unless a check digit was added.
        std::size_t length = 0;
        for (const TvnGS1Element& e : elements)
            length += e.AI.size() + 2 + e.Data.size();
        return length == value.size() ? value : Widen(GS1BracketedText(elements));
    } catch (const vnBarcodeException&) {
        return value;
    }
}

std::u16string CompleteSscc(std::u16string value)
{
    if (value.size() == 17) {
        for (char16_t c : value)
            if (!IsDigit(c))
                return value;
        value += static_cast<char16_t>(u'0' + CheckDigitMod10Weight31(value));
    }
    return value;
}

std::vector<TvnGS1Element> SsccElements(std::u16string_view value)
{
    RequireNotEmpty(value);
    if (value.size() != 17 && value.size() != 18)
        RaiseBarcodeError(erBarcodeLengthInvalid, -1, "17,18");
    RequireCharSet(CharsOf(bcEan13), value);
    const std::u16string v = CompleteSscc(std::u16string(value));
    const char16_t expected =
        static_cast<char16_t>(u'0' + CheckDigitMod10Weight31(std::u16string_view(v).substr(0, 17)));
    if (v[17] != expected)
        RaiseBarcodeError(erMustBe, 18, std::string(1, char(expected)));
    return {{"00", std::string(v.begin(), v.end()), false}};
}

TvnModulePattern EncodeGS1Elements(const std::vector<TvnGS1Element>& elements)
{
    std::vector<int> values = GS1128SymbolValues(elements);
    values.push_back(Code128CheckValue(values));
    TvnModulePattern p;
    // Every symbol character is eleven modules, the stop thirteen; each is copied with a
    // length known at compile time.
    p.Modules.resize(11 * values.size() + 13);
    char* at = p.Modules.data();
    for (std::size_t k = 0; k < values.size(); ++k, at += 11)
        std::memcpy(at, kCode128Modules[static_cast<std::size_t>(values[k])].view().data(), 11);
    std::memcpy(at, kCode128Modules[kCode128Stop].view().data(), 13);
    // The start and stop characters are guard bars.
    for (std::size_t k = 0; k < 11; ++k)
        if (p.Modules[k] == '1')
            p.Modules[k] = '2';
    for (std::size_t k = p.Modules.size() - 13; k < p.Modules.size(); ++k)
        if (p.Modules[k] == '1')
            p.Modules[k] = '2';
    SetTextSpan(p, 12, 11 * static_cast<int>(values.size()) - 1);
    return p;
}

} // namespace linear
} // namespace vantu::barcode
