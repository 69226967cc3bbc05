#include "barcode/linear/vnLinearCommon.h"
#include "barcode/linear/vnLinearTables.h"

namespace vantu::barcode {

namespace {

// The start/stop character A-D a letter stands for, or 0 when it is none. Lower-case
// letters and the aliases t/T, n/N, "*", e/E are accepted for them.
char16_t StartStopOf(char16_t c)
{
    switch (c) {
    case u'A':
    case u'a':
    case u't':
    case u'T':
        return u'A';
    case u'B':
    case u'b':
    case u'n':
    case u'N':
        return u'B';
    case u'C':
    case u'c':
    case u'*':
        return u'C';
    case u'D':
    case u'd':
    case u'e':
    case u'E':
        return u'D';
    default:
        return 0;
    }
}

char16_t SymbolCharacterOf(char16_t c)
{
    const char16_t startStop = StartStopOf(c);
    return startStop != 0 ? startStop : c;
}

// A value that begins and ends with start/stop letters brings its own frame.
bool HasOwnFrame(std::u16string_view value)
{
    return value.size() >= 2 && StartStopOf(value.front()) != 0 && StartStopOf(value.back()) != 0;
}

} // namespace

std::u16string CodabarSymbolCharacters(std::u16string_view value, TvnBarcodeOptions options)
{
    linear::CheckCodabar(value);
    const bool ownFrame = HasOwnFrame(value);
    std::u16string out;
    out.reserve(value.size() + 3);
    if (!ownFrame)
        out += u'A';
    for (const char16_t c : value)
        out += SymbolCharacterOf(c);
    if (options.has(boAutoCheckDigit)) {
        // The sum runs over the value as written, its own start/stop letters included.
        const linear::CharPositions& chars = linear::CharsOf(bcCodabar);
        int sum = 0;
        for (const char16_t c : value)
            sum += chars(c);
        const char16_t check = chars.CharAt(static_cast<std::size_t>(sum % 16));
        // A scanner reads the frame's letters only at the ends: the check goes inside it.
        out.insert(ownFrame ? out.size() - 1 : out.size(), 1, check);
    }
    if (!ownFrame)
        out += u'A';
    return out;
}

namespace linear {

void CheckCodabar(std::u16string_view value)
{
    RequireNotEmpty(value);
    RequireCharSet(CharsOf(bcCodabar), value);
}

TvnModulePattern EncodeCodabar(std::u16string_view value, TvnBarcodeOptions options)
{
    const std::u16string symbol = CodabarSymbolCharacters(value, options);
    TvnModulePattern p;
    p.Modules.reserve(11 * symbol.size());
    for (std::size_t k = 0; k < symbol.size(); ++k) {
        const auto row = static_cast<std::size_t>(kCodabarIndex[symbol[k]]);
        const bool frame = k == 0 || k + 1 == symbol.size();
        if (k + 1 == symbol.size())
            SetTextSpan(p, 12, static_cast<int>(p.Modules.size()) - 1);
        AppendModules(p.Modules, kCodabarModules[row].view(), frame);
        if (!frame || k == 0)
            p.Modules += '0';
    }
    return p;
}

} // namespace linear
} // namespace vantu::barcode
