/*
 * Code 39 without a check character: the start/stop pattern frames each character's table pattern,
 * with one narrow space "0" after the start and after each character.
 */
#include "barcode/linear/vnLinearCommon.h"
#include "barcode/linear/vnLinearTables.h"

namespace vantu::barcode::linear {

void CheckCode39(std::u16string_view value)
{
    RequireNotEmpty(value);
    RequireCharSet(CharsOf(bcCode39Standard), value);
}

TvnModulePattern EncodeCode39(std::u16string_view value)
{
    CheckCode39(value);
    TvnModulePattern p;
    p.Modules.reserve(13 * (value.size() + 2));
    const std::string_view startStop = kCode39Modules[kCode39StartStop].view();
    AppendModules(p.Modules, startStop, true);
    p.Modules += '0';
    for (const char16_t c : value) {
        // Characters outside ASCII were refused by the check.
        p.Modules += kCode39Modules[static_cast<std::size_t>(kCode39Index[c])].view();
        p.Modules += '0';
    }
    // The text span ends on the gap after the last character, just before the stop pattern.
    SetTextSpan(p, 14, static_cast<int>(p.Modules.size()) - 1);
    AppendModules(p.Modules, startStop, true);
    return p;
}

} // namespace vantu::barcode::linear
