/*
 * Code 128 encoding. Compress128 turns a value into symbol values: it picks the start code set
 * from the opening characters, then switches to C for runs of four or more digits and to A for
 * control characters, with B for the rest. Where one character of the other set sits between
 * characters of the current one, a single Shift is used instead. EncodeCode128 adds the optional
 * check value and maps every value to its module pattern between start and stop.
 */
#include "barcode/linear/vnCheckDigits.h"
#include "barcode/linear/vnLinearCommon.h"
#include "barcode/linear/vnLinearTables.h"

namespace vantu::barcode {

namespace {

enum class CodeSet { A, B, C };

// Reads a value of characters 1..126 by position from 0; positions past the end are
// neither digits, controls nor lower-case letters.
class Code128Text {
public:
    explicit Code128Text(std::u16string_view t) : t_(t) {}
    std::size_t size() const { return t_.size(); }
    bool digit(std::size_t i) const { return i < t_.size() && linear::IsDigit(t_[i]); }
    bool control(std::size_t i) const { return i < t_.size() && t_[i] < 32; }
    bool lower(std::size_t i) const { return i < t_.size() && t_[i] >= u'a' && t_[i] <= u'z'; }
    // Consecutive digits from i, or 0 when fewer than four.
    std::size_t digitRun(std::size_t i) const
    {
        std::size_t k = i;
        while (digit(k))
            ++k;
        return k - i >= 4 ? k - i : 0;
    }
    // Symbol value in code set A (controls) or B (the rest).
    int value(std::size_t i) const { return t_[i] >= 32 ? t_[i] - 32 : t_[i] + 64; }
    // Both characters must be digits: "47" gives 47, a code set C value.
    int pair(std::size_t i) const { return (t_[i] - u'0') * 10 + (t_[i + 1] - u'0'); }
    char16_t operator[](std::size_t i) const { return t_[i]; }

private:
    std::u16string_view t_;
};

} // namespace

std::vector<int> Compress128(std::u16string_view value)
{
    using namespace linear;
    CheckCode128(value);
    const Code128Text t(value);
    const std::size_t n = t.size();
    std::vector<int> out;
    out.reserve(n + 6);
    auto emitPairs = [&](std::size_t from, std::size_t count) {
        // Emits count / 2 pairs and leaves an odd last digit to the caller, so a count of 5 emits
        // two pairs.
        for (std::size_t k = 0; k + 1 < count; k += 2)
            out.push_back(t.pair(from + k));
    };

    CodeSet set = CodeSet::B;
    std::size_t i = 0;
    // Four or more leading digits start in C. A control followed by a lower-case letter starts in
    // A and moves to B at once. Anything else starts in B.
    if (const std::size_t run = t.digitRun(0); run == 0) {
        if (n >= 2 && t.control(0) && t.lower(1)) {
            out.insert(out.end(), {kCode128StartA, t.value(0), kCode128CodeB, t.value(1)});
            i = 2;
        } else {
            out.push_back(kCode128StartB);
        }
    } else {
        out.push_back(kCode128StartC);
        set = CodeSet::C;
        emitPairs(0, run);
        // An odd run leaves its last digit to code set B: "12345" gives Start C, 12, 34, Code B,
        // "5".
        if (run % 2 == 1) {
            out.push_back(kCode128CodeB);
            out.push_back(t.value(run - 1));
            set = CodeSet::B;
        }
        i = run;
    }

    while (i < n) {
        if (std::size_t run = t.digitRun(i); run > 0) {
            if (set != CodeSet::C) {
                // The odd digit goes first, in the current set, so the rest pair up: "A12345"
                // gives "A", "1", Code C, 23, 45.
                if (run % 2 == 1) {
                    out.push_back(t.value(i));
                    ++i;
                    --run;
                }
                out.push_back(kCode128CodeC);
                set = CodeSet::C;
            }
            emitPairs(i, run);
            i += run - run % 2;
            continue;
        }
        if (set == CodeSet::B && t.control(i)) {
            // For control, lower-case, control, both controls are shifted and the symbol stays in
            // B.
            if (t.lower(i + 1) && t.control(i + 2)) {
                out.insert(out.end(), {kCode128Shift, t.value(i), t.value(i + 1), kCode128Shift,
                                       t.value(i + 2)});
                i += 3;
            } else {
                out.push_back(kCode128CodeA);
                out.push_back(t.value(i));
                set = CodeSet::A;
                ++i;
            }
            continue;
        }
        if (set == CodeSet::A && t.lower(i)) {
            // This mirrors the case above: two lower-case letters around a control are shifted and
            // the symbol stays in A. A lone lower-case letter takes one Shift.
            if (t.control(i + 1) && t.lower(i + 2)) {
                out.insert(out.end(), {kCode128Shift, t.value(i), t.value(i + 1), kCode128Shift,
                                       t.value(i + 2)});
                i += 3;
            } else {
                out.push_back(kCode128Shift);
                out.push_back(t.value(i));
                ++i;
            }
            continue;
        }
        if (set == CodeSet::C && !t.digit(i)) {
            // A control followed by a lower-case letter leaves C for A, with the letter shifted.
            // Otherwise Code B is written and i is not advanced, so the same character is handled
            // again in B.
            if (t.control(i) && t.lower(i + 1)) {
                out.insert(out.end(), {kCode128CodeA, t.value(i), kCode128Shift, t.value(i + 1)});
                set = CodeSet::A;
                i += 2;
            } else {
                out.push_back(kCode128CodeB);
                set = CodeSet::B;
            }
            continue;
        }
        const char16_t c = t[i];
        // In A, the characters from 96 up that reach here ("`", "{", "|", "}", "~") need B, and a
        // control in B takes one Shift. Characters 32-95 have the same value in A and B and need
        // no switch.
        if ((set == CodeSet::C && c >= 32 && c <= 95) || (set != CodeSet::B && c >= 96)) {
            out.push_back(kCode128CodeB);
            set = CodeSet::B;
        } else if (set == CodeSet::B && c < 32) {
            out.push_back(kCode128Shift);
        } else if (set == CodeSet::C && c < 32) {
            out.push_back(kCode128CodeB);
            out.push_back(kCode128Shift);
            set = CodeSet::B;
        }
        out.push_back(t.value(i));
        ++i;
    }
    return out;
}

namespace linear {

void CheckCode128(std::u16string_view value)
{
    RequireNotEmpty(value);
    RequireCharSet(CharsOf(bcCode128), value);
}

TvnModulePattern EncodeCode128(std::u16string_view value, TvnBarcodeOptions options)
{
    std::vector<int> values = Compress128(value);
    if (options.has(boAutoCheckDigit))
        values.push_back(Code128CheckValue(values));
    TvnModulePattern p;
    p.Modules.reserve(11 * values.size() + 13);
    AppendModules(p.Modules, kCode128Modules[static_cast<std::size_t>(values[0])].view(), true);
    for (std::size_t k = 1; k < values.size(); ++k)
        p.Modules += kCode128Modules[static_cast<std::size_t>(values[k])].view();
    AppendModules(p.Modules, kCode128Modules[kCode128Stop].view(), true);
    // The text span ends on the last module of the last value before the stop, the check character
    // included.
    SetTextSpan(p, 12, 11 * static_cast<int>(values.size()) - 1);
    return p;
}

} // namespace linear
} // namespace vantu::barcode
