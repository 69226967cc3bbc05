/*
 * Code 93. Each character's value is its position in the accepted set. The C check is added only
 * with boAutoCheckDigit, but the K check is always added. EncodeCode93 draws the start, the
 * values, the stop and a termination bar.
 */
#include "barcode/linear/vnCheckDigits.h"
#include "barcode/linear/vnLinearCommon.h"
#include "barcode/linear/vnLinearTables.h"

namespace vantu::barcode {

std::vector<int> Code93SymbolValues(std::u16string_view value, TvnBarcodeOptions options)
{
    linear::CheckCode93(value);
    // The accepted characters are ordered by symbol value; the four shift characters of the
    // standard (values 43-46) are written "&", '"', "(" and ")".
    const linear::CharPositions& chars = linear::CharsOf(bcCode93Standard);
    std::vector<int> values;
    values.reserve(value.size() + 2);
    for (const char16_t c : value)
        values.push_back(chars(c));
    if (options.has(boAutoCheckDigit))
        values.push_back(Code93CheckValue(values, 20));
    // K is computed after C is appended, so it covers C when present: the values end in C, K or in
    // K alone.
    values.push_back(Code93CheckValue(values, 15));
    return values;
}

namespace linear {

void CheckCode93(std::u16string_view value)
{
    RequireNotEmpty(value);
    RequireCharSet(CharsOf(bcCode93Standard), value);
}

TvnModulePattern EncodeCode93(std::u16string_view value, TvnBarcodeOptions options)
{
    const std::vector<int> values = Code93SymbolValues(value, options);
    TvnModulePattern p;
    // Nine modules for each value, for the start and for the stop, plus one for the termination
    // bar.
    p.Modules.reserve(9 * (values.size() + 2) + 1);
    const std::string_view startStop = kCode93Modules[kCode93StartStop].view();
    AppendModules(p.Modules, startStop, true);
    for (const int v : values)
        p.Modules += kCode93Modules[static_cast<std::size_t>(v)].view();
    SetTextSpan(p, 10, static_cast<int>(p.Modules.size()) - 1);
    AppendModules(p.Modules, startStop, true);
    p.Modules += '2'; // termination bar
    return p;
}

} // namespace linear
} // namespace vantu::barcode
