/*
 * Shared helpers for the linear encoders. CharPositions maps a character to its position in a
 * symbology's accepted characters, and CharsOf keeps one such lookup per symbology. RequireCharSet
 * and RequireNotEmpty raise coded failures, and RequireCharSet names the refused character through
 * Utf8CharAt. AppendModules copies module strings and can redraw their bars as guard bars.
 */
#include "vnLinearCommon.h"

#include "barcode/core/vnErrors.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vantu::barcode::linear {

CharPositions::CharPositions(std::u16string chars) : chars_(std::move(chars))
{
    // -1 marks an ASCII character the set does not accept; characters from 128 up get no entry and
    // are looked up with find in operator() instead.
    ascii_.fill(-1);
    // The first occurrence counts, as a search through the characters would find it.
    for (std::size_t i = chars_.size(); i-- > 0;)
        if (chars_[i] < ascii_.size())
            ascii_[chars_[i]] = static_cast<short>(i);
}

const CharPositions& CharsOf(TvnBarcodeSymbology s)
{
    // Built on the first call and kept for the program's life, with one entry per symbology index,
    // so returned references stay valid. at() throws std::out_of_range for a symbology outside
    // 0..kSymbologyCount-1.
    static const std::vector<CharPositions> all = [] {
        std::vector<CharPositions> v;
        v.reserve(kSymbologyCount);
        for (int i = 0; i < kSymbologyCount; ++i)
            v.emplace_back(GetBarcodeInfo(static_cast<TvnBarcodeSymbology>(i)).Chars);
        return v;
    }();
    return all.at(static_cast<std::size_t>(s));
}

std::string Utf8CharAt(std::u16string_view text, std::size_t i)
{
    if (i >= text.size())
        return {};
    char32_t cp = text[i];
    // A high surrogate followed by a low one joins into one code point: D83D DE00 gives 0x1F600,
    // written below as four bytes.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
        cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    else if (cp >= 0xD800 && cp <= 0xDFFF)
        cp = 0xFFFD; // a lone surrogate has no UTF-8 form
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

void RequireCharSet(const CharPositions& set, std::u16string_view text, std::size_t from,
                    std::size_t to)
{
    // An empty character list accepts any character, so the loop is skipped.
    if (set.acceptsAll())
        return;
    // Clamping lets the npos default mean the end of text. Positions are reported from 1 in the
    // whole text, not in the range.
    to = std::min(to, text.size());
    for (std::size_t i = from; i < to; ++i)
        if (set(text[i]) < 0)
            RaiseBarcodeError(erCharOutOfSet, static_cast<int>(i + 1), Utf8CharAt(text, i));
}

void RequireNotEmpty(std::u16string_view value)
{
    if (value.empty())
        RaiseBarcodeError(erEmptyCode);
}

void AppendModules(std::string& out, std::string_view modules, bool guard)
{
    if (!guard) {
        out += modules;
        return;
    }
    // Only '1' changes; spaces and blanks pass through, so "0110" becomes "0220".
    for (const char m : modules)
        out += m == '1' ? '2' : m;
}

} // namespace vantu::barcode::linear
