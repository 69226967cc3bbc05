/*
 * Checks GS1 data written as bracketed application identifiers, such as (10)AB12(21)X7, and turns
 * it into a list of elements. ParseGS1 reads one identifier at a time. FindRule matches it against
 * the kRules table and two numeric families, CheckField tests each field's length, digits and
 * character set, and check digits and dates get extra tests. Each element records whether a
 * separator must follow it; GS1ElementString uses that when joining elements, and GS1BracketedText
 * rebuilds the bracketed form. ParsedGS1 caches the last parse per thread.
 */
#include "vnGS1.h"

#include "barcode/core/vnErrors.h"

#include <algorithm>
#include <array>

namespace vantu::barcode {

namespace {

// Numeric fields allow digits only; alphanumeric fields allow any character of set 82.
enum class Kind { Numeric, Alphanumeric };

// One field of an identifier's data: fixed (min == max) or variable length.
struct Field {
    Kind kind;
    int min;
    int max;
};

// The extra test run after the field checks. Decimal marks the 3nnn measures and triggers no extra
// test in ParseGS1.
enum class Rule { None, CheckDigit, Date, Decimal };

struct AIRule {
    std::string_view ai; // a fourth digit "n" stands for any decimal-point digit
    std::array<Field, 2> fields;
    // 1 or 2; fields[1] is ignored when it is 1.
    int fieldCount;
    Rule rule;
};

// Exactly n digits.
constexpr Field N(int n)
{
    return {Kind::Numeric, n, n};
}
// 1 to n digits.
constexpr Field NUpTo(int n)
{
    return {Kind::Numeric, 1, n};
}
// 1 to n characters of set 82.
constexpr Field XUpTo(int n)
{
    return {Kind::Alphanumeric, 1, n};
}

// The application identifiers of the GS1 General Specifications with their formats.
constexpr AIRule kRules[] = {
    {"00", {N(18)}, 1, Rule::CheckDigit},
    {"01", {N(14)}, 1, Rule::CheckDigit},
    {"02", {N(14)}, 1, Rule::CheckDigit},
    {"10", {XUpTo(20)}, 1, Rule::None},
    {"11", {N(6)}, 1, Rule::Date},
    {"13", {N(6)}, 1, Rule::Date},
    {"15", {N(6)}, 1, Rule::Date},
    {"17", {N(6)}, 1, Rule::Date},
    {"20", {N(2)}, 1, Rule::None},
    {"21", {XUpTo(20)}, 1, Rule::None},
    {"30", {NUpTo(8)}, 1, Rule::None},
    {"37", {NUpTo(8)}, 1, Rule::None},
    {"390n", {NUpTo(15)}, 1, Rule::None},
    {"391n", {N(3), NUpTo(15)}, 2, Rule::None},
    {"392n", {NUpTo(15)}, 1, Rule::None},
    {"393n", {N(3), NUpTo(15)}, 2, Rule::None},
    {"400", {XUpTo(30)}, 1, Rule::None},
    {"401", {XUpTo(30)}, 1, Rule::None},
    {"410", {N(13)}, 1, Rule::CheckDigit},
    {"411", {N(13)}, 1, Rule::CheckDigit},
    {"412", {N(13)}, 1, Rule::CheckDigit},
    {"413", {N(13)}, 1, Rule::CheckDigit},
    {"414", {N(13)}, 1, Rule::CheckDigit},
    {"415", {N(13)}, 1, Rule::CheckDigit},
    {"420", {XUpTo(20)}, 1, Rule::None},
    {"421", {N(3), XUpTo(9)}, 2, Rule::None},
    {"7003", {N(10)}, 1, Rule::None},
    {"8004", {XUpTo(30)}, 1, Rule::None},
    {"8008", {N(8), {Kind::Numeric, 0, 4}}, 2, Rule::None},
    {"90", {XUpTo(30)}, 1, Rule::None},
};

// Identifiers whose first two digits give a length every reader knows (the GS1 table of
// predefined lengths): no FNC1 follows them.
bool PredefinedLength(std::string_view ai)
{
    // (3103) gives p = 31, a predefined length; (10) gives 10, so its element needs a separator.
    const int p = (ai[0] - '0') * 10 + (ai[1] - '0');
    return p <= 4 || (p >= 11 && p <= 20) || (p >= 31 && p <= 36) || p == 41;
}

// GS1 character set 82, as a table of the ASCII characters.
constexpr std::array<bool, 128> kCset82 = [] {
    // Built at compile time. Every entry not set below stays false, including space and the
    // control characters.
    std::array<bool, 128> t{};
    for (char c = '0'; c <= '9'; ++c)
        t[static_cast<std::size_t>(c)] = true;
    for (char c = 'A'; c <= 'Z'; ++c)
        t[static_cast<std::size_t>(c)] = true;
    for (char c = 'a'; c <= 'z'; ++c)
        t[static_cast<std::size_t>(c)] = true;
    for (char c : std::string_view("!\"%&'()*+,-./:;<=>?_"))
        t[static_cast<std::size_t>(c)] = true;
    return t;
}();

bool InCset82(char16_t c)
{
    // The c < 128 test keeps wider UTF-16 units out of the table index.
    return c < 128 && kCset82[c];
}

bool AllDigits(std::u16string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

std::string Narrow(std::u16string_view s)
{
    // Each UTF-16 unit becomes one char, which keeps ASCII intact; ParseGS1 narrows field data
    // only after it has been checked against set 82.
    return std::string(s.begin(), s.end());
}

[[noreturn]] void Fail(TvnBarcodeErrorCode code, const std::string& ai, const std::string& what,
                       int idx = -1)
{
    // ErrorChar carries the identifier text; Idx stays -1 unless a position is known.
    BarcodeErrorDetails d;
    d.Code = code;
    d.Idx = idx;
    d.ErrorChar = ai;
    throw vnBarcodeException(d, what);
}

// The rule of an identifier and the identifier's length, or nullptr.
const AIRule* FindRule(std::u16string_view digits, std::size_t& aiLength)
{
    // The first table entry of equal length that matches wins. 'n' accepts any unit, since the
    // caller has already checked for digits.
    for (const AIRule& r : kRules) {
        const std::string_view pattern = r.ai;
        if (digits.size() != pattern.size())
            continue;
        bool match = true;
        for (std::size_t k = 0; k < pattern.size() && match; ++k) {
            if (pattern[k] == 'n')
                match = true;
            else
                match = digits[k] == static_cast<char16_t>(pattern[k]);
        }
        if (!match)
            continue;
        aiLength = pattern.size();
        return &r;
    }
    // 310n-316n and 320n-369n: six digits with n decimal places.
    if (digits.size() == 4 && digits[0] == u'3' && digits[3] <= u'5') {
        const int p = (digits[1] - u'0') * 10 + (digits[2] - u'0');
        static constexpr AIRule kMeasure{"3nnn", {N(6)}, 1, Rule::Decimal};
        if ((p >= 10 && p <= 16) || (p >= 20 && p <= 69)) {
            aiLength = 4;
            return &kMeasure;
        }
    }
    // 91-99: company internal information.
    if (digits.size() == 2 && digits[0] == u'9' && digits[1] >= u'1') {
        static constexpr AIRule kInternal{"9n", {XUpTo(90)}, 1, Rule::None};
        aiLength = 2;
        return &kInternal;
    }
    return nullptr;
}

void CheckField(const std::string& ai, const Field& f, std::u16string_view data)
{
    const int n = static_cast<int>(data.size());
    // Length is tested first, then digits, then the character set, so a wrong length is reported
    // before any bad character.
    if (n < f.min || n > f.max) {
        // (10) with 21 characters reports "up to 20", (11) reports "6", and (8008)'s tail, whose
        // minimum is 0, also reports "up to 4".
        const std::string length = f.min == f.max ? std::to_string(f.min)
                                   : f.min <= 1
                                       ? "up to " + std::to_string(f.max)
                                       : std::to_string(f.min) + " to " + std::to_string(f.max);
        Fail(erGS1_BadValueLength, ai,
             "Bad length of GS1 value (" + ai + "): " + std::to_string(n) +
                 " characters, must be " + length + ".");
    }
    if (f.kind == Kind::Numeric && !AllDigits(data))
        Fail(erGS1_ValueMustBeInteger, ai, "GS1 value (" + ai + ") must be an integer.");
    // After the digit test, this matters only for alphanumeric fields.
    for (std::size_t k = 0; k < data.size(); ++k)
        if (!InCset82(data[k]))
            Fail(erGS1, ai, "GS1 value (" + ai + ") has a character outside the GS1 set.");
}

} // namespace

int GS1CheckDigit(std::string_view digits)
{
    // Weights 3 and 1 alternate from the rightmost digit. "123" gives 3*3 + 2*1 + 1*3 = 14, so the
    // check digit is (10 - 4) % 10 = 6; the outer % 10 turns a sum that is already a multiple of
    // ten into 0.
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

std::vector<TvnGS1Element> ParseGS1(std::u16string_view value)
{
    if (value.empty())
        RaiseBarcodeError(erEmptyCode);
    if (value.front() != u'(')
        Fail(erGS1_AI_MustBeInteger, "",
             "GS1 value must begin with an application identifier in parentheses.");
    std::vector<TvnGS1Element> out;
    out.reserve(4);
    std::size_t i = 0;
    while (i < value.size()) {
        // The closing bracket is searched from just past the '(' at i.
        const std::size_t close = value.find(u')', i + 1);
        if (close == std::u16string_view::npos)
            Fail(erGS1_AI_MustBeInteger, "", "GS1 application identifier has no closing \")\".");
        const std::u16string_view aiText = value.substr(i + 1, close - i - 1);
        const std::string ai = Narrow(aiText);
        // The identifier is narrowed before this test so that the error can quote it.
        if (aiText.size() < 2 || aiText.size() > 4 || !AllDigits(aiText))
            Fail(erGS1_AI_MustBeInteger, ai,
                 "GS1 application identifier (" + ai + ") must be an integer of 2 to 4 digits.");
        std::size_t aiLength = 0;
        const AIRule* rule = FindRule(aiText, aiLength);
        if (!rule)
            Fail(erGS1_AI_NotFound, ai, "GS1 application identifier (" + ai + ") not found.");
        // The field runs to the next '(' or to the end, so a '(' never becomes part of the data
        // even though set 82 contains it.
        std::size_t end = value.find(u'(', close + 1);
        if (end == std::u16string_view::npos)
            end = value.size();
        const std::u16string_view typed = value.substr(close + 1, end - close - 1);
        // The field as it will be kept: the typed characters, and the check digit when the
        // field is one digit short of it.
        std::u16string completedField;
        std::u16string_view data = typed;
        // (01) typed with 13 digits gets a computed 14th appended; with 14 digits it is kept as
        // typed and verified below.
        if (rule->rule == Rule::CheckDigit &&
            static_cast<int>(typed.size()) == rule->fields[0].max - 1 && AllDigits(typed)) {
            completedField = std::u16string(typed);
            completedField += static_cast<char16_t>(u'0' + GS1CheckDigit(Narrow(typed)));
            data = completedField;
        }
        if (rule->fieldCount == 1) {
            CheckField(ai, rule->fields[0], data);
        } else {
            const Field& head = rule->fields[0];
            const Field& tail = rule->fields[1];
            // The whole field, treated as alphanumeric only for its length and character set, must
            // hold the full head plus an allowed tail. For (391n) that is 4 to 18 characters, of
            // which the first three form the head.
            CheckField(ai, {Kind::Alphanumeric, head.max + tail.min, head.max + tail.max}, data);
            CheckField(ai, head, data.substr(0, static_cast<std::size_t>(head.max)));
            CheckField(ai, tail, data.substr(static_cast<std::size_t>(head.max)));
        }
        std::string d = Narrow(data);
        if (rule->rule == Rule::CheckDigit) {
            // A completed field always passes here, because its last digit was computed the same
            // way.
            const int expected = GS1CheckDigit(std::string_view(d).substr(0, d.size() - 1));
            if (d.back() - '0' != expected)
                Fail(erGS1, ai,
                     "Bad GS1 check digit of (" + ai + "): must be " + std::to_string(expected) +
                         ".",
                     static_cast<int>(end)); // the check digit's position from 1
        }
        if (rule->rule == Rule::Date) {
            // Only month and day are range-checked, and a day of 00 passes.
            const int month = (d[2] - '0') * 10 + (d[3] - '0');
            const int day = (d[4] - '0') * 10 + (d[5] - '0');
            if (month < 1 || month > 12 || day > 31)
                Fail(erGS1, ai, "GS1 date (" + ai + ") must be YYMMDD.");
        }
        out.push_back({ai, std::move(d), !PredefinedLength(ai)});
        // end is at the next '(' or at the end of the value, so each pass starts on an opening
        // bracket.
        i = end;
    }
    return out;
}

const std::vector<TvnGS1Element>& ParsedGS1(std::u16string_view value)
{
    // The cache is per thread. The returned reference stays unchanged until the same thread calls
    // with a different value.
    thread_local std::u16string lastValue;
    thread_local std::vector<TvnGS1Element> lastElements;
    thread_local bool valid = false;
    if (!(valid && value == lastValue)) {
        // valid is cleared before parsing, so a throw from ParseGS1 leaves it false and the next
        // call parses again rather than returning the old elements.
        valid = false;
        lastElements = ParseGS1(value); // a refused value leaves the cache empty
        lastValue.assign(value);
        valid = true;
    }
    return lastElements;
}

std::string GS1BracketedText(const std::vector<TvnGS1Element>& elements)
{
    // Elements (10)AB12 and (21)X7 give "(10)AB12(21)X7".
    std::string out;
    for (const TvnGS1Element& e : elements)
        out += "(" + e.AI + ")" + e.Data;
    return out;
}

// With separator GS, elements (10)AB and (21)X7 give "10AB", GS, "21X7". No separator is added
// after the last element or after a predefined-length one such as (01).
std::string GS1ElementString(const std::vector<TvnGS1Element>& elements, char separator)
{
    std::string out;
    for (std::size_t k = 0; k < elements.size(); ++k) {
        out += elements[k].AI;
        out += elements[k].Data;
        if (elements[k].NeedsSeparator && k + 1 < elements.size())
            out += separator;
    }
    return out;
}

} // namespace vantu::barcode
