/*
 * Encodes a byte string as a PDF417 symbol. Compactor turns the bytes into data codewords by
 * switching among text, byte and numeric compaction, and PDF417ErrorCorrection adds Reed-Solomon
 * codewords computed modulo 929. EncodePDF417 then picks the row and column count, fills the
 * codeword grid and writes the modules row by row: start, left row indicator, data columns, right
 * row indicator, stop, in cluster r mod 3. Two caches built on first use are shared by all calls:
 * the expanded modules of the three clusters, and one negated generator table per error correction
 * level.
 */
#include "vnPDF417.h"

#include "barcode/core/vnErrors.h"
#include "barcode/pdf417/vnPDF417Tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace vantu::barcode {

namespace {

// Codeword values run 0..928, and all codeword arithmetic below is modulo 929.
constexpr int kModulus = 929;
constexpr int kLatchText = 900;
// 924 announces byte data whose length is a multiple of six and 901 any other; 913 shifts a single
// byte inside text compaction.
constexpr int kLatchByte = 901;
constexpr int kLatchNumeric = 902;
constexpr int kShiftByte = 913;
constexpr int kLatchByteSix = 924;
// Padding uses the same value as the text latch.
constexpr int kPadding = 900;
// Each row is drawn three modules high.
constexpr int kRowHeight = 3;
constexpr std::string_view kStart = "11111111010101000";
constexpr std::string_view kStop = "111111101000101001";

// ---- Text compaction: the four submodes and their switches ----

enum Sub { Alpha, Lower, Mixed, Punct };

// The value of each ASCII character in each text submode, -1 where the submode lacks it, built at
// compile time.
struct TextTables {
    std::array<std::array<signed char, 128>, 4> value{};
    constexpr TextTables()
    {
        for (auto& t : value)
            t.fill(-1);
        for (int k = 0; k < 26; ++k) {
            value[Alpha]['A' + k] = static_cast<signed char>(k);
            value[Lower]['a' + k] = static_cast<signed char>(k);
        }
        for (int s : {Alpha, Lower, Mixed})
            value[s][' '] = 26;
        // Mixed gets values 0..24 here, leaving 25..29 for switches. Space (26) is set in Alpha,
        // Lower and Mixed but not in Punct.
        constexpr std::string_view mixed = "0123456789&\r\t,:#-.$/+%*=^";
        for (std::size_t k = 0; k < mixed.size(); ++k)
            value[Mixed][static_cast<unsigned char>(mixed[k])] = static_cast<signed char>(k);
        // Punct gets values 0..28; 29 is its latch back to Alpha. Tab, CR, comma, colon, hyphen,
        // period, dollar, slash and asterisk are in both Mixed and Punct.
        constexpr std::string_view punct = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";
        for (std::size_t k = 0; k < punct.size(); ++k)
            value[Punct][static_cast<unsigned char>(punct[k])] = static_cast<signed char>(k);
    }
    // Bytes from 128 up have no text value in any submode.
    int operator()(Sub s, unsigned char c) const { return c < 128 ? value[s][c] : -1; }
};
constexpr TextTables kText;

// One value means different switches in different submodes: 28 latches to Mixed from Alpha but to
// Alpha from Mixed.
constexpr int kToLower = 27;    // in Alpha and Mixed
constexpr int kToMixed = 28;    // in Alpha and Lower
constexpr int kToAlpha = 28;    // in Mixed
constexpr int kToPunct = 25;    // in Mixed
constexpr int kShiftAlpha = 27; // in Lower
constexpr int kShiftPunct = 29; // in Alpha, Lower and Mixed
constexpr int kPunctToAlpha = 29;

bool IsText(unsigned char c)
{
    // Tab and CR are found in Mixed and Punct, LF only in Punct.
    return (c >= 32 && c <= 126) || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

class Compactor {
public:
    // Each step takes the run starting at i: 13 or more digits go to numeric compaction; a text
    // run of at least 5, or any text run reaching the end, goes to text; anything else becomes a
    // byte run ending where such a run would start. Example: "AB\x01CDEFG" gives bytes "AB\x01"
    // (its text run at 0 is only 2), then text "CDEFG".
    std::vector<int> Run(std::string_view s)
    {
        s_ = s;
        const std::size_t n = s.size();
        std::size_t i = 0;
        while (i < n) {
            const std::size_t digits = DigitRun(i);
            if (digits >= 13) {
                out_.push_back(kLatchNumeric);
                mode_ = Mode::Numeric;
                Numeric(s.substr(i, digits));
                i += digits;
                continue;
            }
            const std::size_t text = TextRun(i);
            if (text >= 5 || (text > 0 && i + text == n)) {
                // Latching into text always restarts in Alpha, so sub_ is reset along with mode_.
                if (mode_ != Mode::Text) {
                    out_.push_back(kLatchText);
                    mode_ = Mode::Text;
                    sub_ = Alpha;
                }
                Text(s.substr(i, text));
                i += text;
                continue;
            }
            std::size_t end = i + 1;
            while (end < n && DigitRun(end) < 13 && TextRun(end) < 5)
                ++end;
            // A lone byte inside text is shifted with 913, so text stays latched and sub_ is kept;
            // any other byte run latches and leaves mode_ as Byte.
            if (end - i == 1 && mode_ == Mode::Text) {
                out_.push_back(kShiftByte);
                out_.push_back(static_cast<unsigned char>(s[i]));
            } else {
                Bytes(s.substr(i, end - i));
                mode_ = Mode::Byte;
            }
            i = end;
        }
        // out_ is moved out, so a Compactor serves one Run only.
        return std::move(out_);
    }

private:
    enum class Mode { Text, Byte, Numeric };

    std::size_t DigitRun(std::size_t i) const
    {
        std::size_t k = i;
        while (k < s_.size() && IsDigit(static_cast<unsigned char>(s_[k])))
            ++k;
        return k - i;
    }

    // Text characters from i, up to a run of digits that numeric compaction takes.
    std::size_t TextRun(std::size_t i) const
    {
        std::size_t k = i;
        while (k < s_.size() && IsText(static_cast<unsigned char>(s_[k]))) {
            // The run stops before 13 digits so numeric compaction can take them: in
            // "AB1234567890123" the text run from 0 is 2.
            if (DigitRun(k) >= 13)
                break;
            ++k;
        }
        return k - i;
    }

    // Collects submode values 0..29 in v, then packs them two per codeword as 30 x first + second.
    // A character in the current submode is written directly, a one-character shift is used where
    // it pays, and a latch is used otherwise. sub_ outlives the call: after a 913 byte shift the
    // next text run continues in it.
    void Text(std::string_view t)
    {
        std::vector<int> v;
        auto in = [&](Sub s, std::size_t k) {
            return k < t.size() && kText(s, static_cast<unsigned char>(t[k])) >= 0;
        };
        for (std::size_t k = 0; k < t.size(); ++k) {
            const auto c = static_cast<unsigned char>(t[k]);
            if (kText(sub_, c) >= 0) {
                v.push_back(kText(sub_, c));
                continue;
            }
            // Shifts to Alpha (27) only when the next character is not Alpha too. In Lower "aBc"
            // the 'B' is shifted; in "aBCd" it latches through Mixed.
            if (sub_ == Lower && in(Alpha, k) && !in(Alpha, k + 1)) {
                v.push_back(kShiftAlpha);
                v.push_back(kText(Alpha, c));
                continue;
            }
            const bool punctOnly = !in(Alpha, k) && !in(Lower, k) && !in(Mixed, k);
            // Not from Punct itself, and not when the next character is also Punct-only, where one
            // latch serves both.
            if (punctOnly && sub_ != Punct && !(in(Punct, k + 1) && !in(Mixed, k + 1))) {
                v.push_back(kShiftPunct);
                v.push_back(kText(Punct, c));
                continue;
            }
            // The target is the first of Alpha, Lower and Mixed that holds the character; Punct is
            // chosen only when none does.
            Sub target = Punct;
            for (Sub s : {Alpha, Lower, Mixed})
                if (in(s, k)) {
                    target = s;
                    break;
                }
            LatchTo(target, v);
            v.push_back(kText(sub_, c));
        }
        if (v.size() % 2 == 1)
            v.push_back(kShiftPunct); // padding; in Punct it is the latch to Alpha
        // Example: Alpha "AB" gives values 0 and 1, packed as 30 x 0 + 1 = 1.
        for (std::size_t k = 0; k < v.size(); k += 2)
            out_.push_back(30 * v[k] + v[k + 1]);
    }

    // Walks one switch at a time: Alpha to Punct goes through Mixed (28 then 25), Lower to Alpha
    // through Mixed (28 then 28), and Punct reaches any submode through Alpha first.
    void LatchTo(Sub target, std::vector<int>& v)
    {
        while (sub_ != target) {
            switch (sub_) {
            case Alpha:
                v.push_back(target == Lower ? kToLower : kToMixed);
                sub_ = target == Lower ? Lower : Mixed;
                break;
            case Lower:
                v.push_back(kToMixed);
                sub_ = Mixed;
                break;
            case Mixed:
                if (target == Alpha)
                    v.push_back(kToAlpha), sub_ = Alpha;
                else if (target == Lower)
                    v.push_back(kToLower), sub_ = Lower;
                else
                    v.push_back(kToPunct), sub_ = Punct;
                break;
            case Punct:
                v.push_back(kPunctToAlpha);
                sub_ = Alpha;
                break;
            }
        }
    }

    // Byte compaction: six bytes make five base-900 codewords; the rest one codeword each.
    void Bytes(std::string_view b)
    {
        // 924 only when every byte falls into six-byte groups; otherwise 901 and the remainder
        // goes one byte per codeword.
        out_.push_back(b.size() % 6 == 0 ? kLatchByteSix : kLatchByte);
        std::size_t k = 0;
        for (; k + 6 <= b.size(); k += 6) {
            // Six bytes (48 bits) stay below 900^5, so five base-900 digits, most significant
            // first, always hold them.
            std::uint64_t v = 0;
            for (std::size_t j = 0; j < 6; ++j)
                v = (v << 8) | static_cast<unsigned char>(b[k + j]);
            std::array<int, 5> cw{};
            for (int j = 4; j >= 0; --j) {
                cw[static_cast<std::size_t>(j)] = static_cast<int>(v % 900);
                v /= 900;
            }
            out_.insert(out_.end(), cw.begin(), cw.end());
        }
        for (; k < b.size(); ++k)
            out_.push_back(static_cast<unsigned char>(b[k]));
    }

    // Numeric compaction: groups of up to 44 digits, each with a leading 1, in base 900.
    void Numeric(std::string_view d)
    {
        for (std::size_t k = 0; k < d.size(); k += 44) {
            // The leading 1 keeps leading zeros: "0000000000000" is converted as 10000000000000.
            std::string dec = "1" + std::string(d.substr(k, 44));
            std::vector<int> group;
            // Repeated long division of the decimal string by 900; remainders come out least
            // significant first, hence the reversed insert below.
            while (!(dec.size() == 1 && dec[0] == '0')) {
                std::string quotient;
                int rem = 0;
                for (char ch : dec) {
                    rem = rem * 10 + (ch - '0');
                    const int q = rem / 900;
                    rem %= 900;
                    if (!quotient.empty() || q != 0)
                        quotient += static_cast<char>('0' + q);
                }
                group.push_back(rem);
                dec = quotient.empty() ? "0" : quotient;
            }
            out_.insert(out_.end(), group.rbegin(), group.rend());
        }
    }

    std::string_view s_;
    std::vector<int> out_;
    Mode mode_ = Mode::Text;
    Sub sub_ = Alpha;
};

// The 17 modules of every symbol character of each cluster as "1" and "0", built once from
// the width table, so that a row is laid out by copies of a length known at compile time.
constexpr std::size_t kCharModules = 17;
const std::string& Patterns()
{
    static const std::string table = [] {
        std::string t;
        t.reserve(3 * kModulus * kCharModules);
        // Cluster c, value v starts at (c x 929 + v) x 17. Each value's eight widths are read bar
        // first and expanded into that many '1' or '0'.
        for (std::size_t c = 0; c < 3; ++c) {
            const std::string_view widths = pdf417::kClusterWidths[c];
            for (std::size_t v = 0; v < kModulus; ++v)
                for (std::size_t e = 0; e < 8; ++e)
                    t.append(static_cast<std::size_t>(widths[8 * v + e] - '0'),
                             e % 2 == 0 ? '1' : '0');
        }
        return t;
    }();
    return table;
}

// The recommended minimum error correction levels by data codewords.
int EccLevelFor(int dataCodewords)
{
    // Example: 40 data codewords give level 2 (8 correction codewords), 41 give level 3 (16).
    return dataCodewords <= 40 ? 2 : dataCodewords <= 160 ? 3 : dataCodewords <= 320 ? 4 : 5;
}

} // namespace

std::vector<int> PDF417DataCodewords(std::string_view bytes)
{
    return Compactor().Run(bytes);
}

namespace {

// For one level: row t holds -(t x g[j]) mod 929 for the generator's coefficients g[0..k-1]
// (lowest power first), so that each data codeword costs additions only. Made once a level.
const std::vector<std::uint16_t>& NegatedProducts(int eccLevel)
{
    // One table per level 0..8, filled on the first request for that level and returned unchanged
    // afterwards.
    static std::array<std::vector<std::uint16_t>, 9> tables;
    std::vector<std::uint16_t>& table = tables[static_cast<std::size_t>(eccLevel)];
    if (!table.empty())
        return table;
    // k = 2^(level+1) correction codewords: 2 at level 0, 512 at level 8.
    const int k = 1 << (eccLevel + 1);
    // Generator coefficients of prod (x - 3^i), i = 1..k, lowest power first.
    std::vector<int> g{1};
    int root = 1;
    for (int i = 1; i <= k; ++i) {
        root = root * 3 % kModulus;
        // Multiplying g by (x - root): each coefficient j moves up to j+1, and -root x g[j] is
        // added at j, all modulo 929.
        std::vector<int> next(g.size() + 1, 0);
        for (std::size_t j = 0; j < g.size(); ++j) {
            next[j + 1] = (next[j + 1] + g[j]) % kModulus;
            next[j] = (next[j] + kModulus - g[j] * root % kModulus) % kModulus;
        }
        g = std::move(next);
    }
    // 929 rows of k entries, one row per possible feedback value t.
    table.resize(static_cast<std::size_t>(kModulus * k));
    for (int t = 0; t < kModulus; ++t)
        for (int j = 0; j < k; ++j)
            table[static_cast<std::size_t>(t * k + j)] = static_cast<std::uint16_t>(
                (kModulus - t * g[static_cast<std::size_t>(j)] % kModulus) % kModulus);
    return table;
}

} // namespace

std::vector<int> PDF417ErrorCorrection(const std::vector<int>& data, int eccLevel)
{
    const int k = 1 << (eccLevel + 1);
    const std::vector<std::uint16_t>& negated = NegatedProducts(eccLevel);
    // Remainder of data(x) * x^k divided by g(x); the codewords are its negation.
    std::vector<std::uint16_t> c(static_cast<std::size_t>(k), 0);
    for (int d : data) {
        // Shift-register division: t is the incoming codeword plus the top remainder term. Every
        // term moves up one place and gains row[j] = -t x g[j], and c[0] becomes row[0].
        const int t = (d + c[static_cast<std::size_t>(k - 1)]) % kModulus;
        const std::uint16_t* row = negated.data() + static_cast<std::size_t>(t * k);
        // Four 16-bit lanes at a time, from the top down: each store lands on words already
        // read. A lane holds less than 2 x 929, so adding 32768 - 929 sets its top bit exactly
        // when it must come down by 929.
        constexpr std::uint64_t kHigh = 0x8000800080008000ull;
        constexpr std::uint64_t kBias = (0x8000ull - kModulus) * 0x0001000100010001ull;
        int j = k - 1;
        // Lanes j-3..j get c[j-4..j-1] plus row[j-3..j]; the next pass reads c[j-8..j-5], which
        // are not yet written.
        for (; j >= 4; j -= 4) {
            std::uint64_t below, add;
            std::memcpy(&below, &c[static_cast<std::size_t>(j - 4)], 8);
            std::memcpy(&add, row + j - 3, 8);
            std::uint64_t v = below + add;
            // Worked lane: 1000 + 31839 = 32839 has bit 15 set, so 929 comes off, leaving 71. A
            // lane of 928 gives 32767, bit 15 clear, and stays. No lane reaches 65536, so nothing
            // carries into its neighbour.
            const std::uint64_t over = ((v + kBias) & kHigh) >> 15;
            v -= over * kModulus;
            std::memcpy(&c[static_cast<std::size_t>(j - 3)], &v, 8);
        }
        // The remaining terms down to 1, one at a time; this covers all of them when k is 2 or 4.
        for (; j >= 1; --j) {
            const int v = c[static_cast<std::size_t>(j - 1)] + row[j];
            c[static_cast<std::size_t>(j)] =
                static_cast<std::uint16_t>(v >= kModulus ? v - kModulus : v);
        }
        c[0] = row[0];
    }
    std::vector<int> out;
    out.reserve(c.size());
    // Highest term first, each negated modulo 929, with 0 kept as 0.
    for (int j = k - 1; j >= 0; --j) {
        const int v = c[static_cast<std::size_t>(j)];
        out.push_back(v == 0 ? 0 : kModulus - v);
    }
    return out;
}

TvnPDF417Symbol EncodePDF417(std::string_view bytes, double aspect, TvnMatrix& grid)
{
    grid.Clear();
    if (bytes.empty())
        RaiseBarcodeError(erEmptyCode);
    std::vector<int> data = PDF417DataCodewords(bytes);
    // The length descriptor counts itself.
    const int dataCount = static_cast<int>(data.size()) + 1;
    const int level = EccLevelFor(dataCount);
    const int ecc = 1 << (level + 1);
    // Example: 30 data codewords give dataCount 31, level 2, 8 correction codewords and needed 39;
    // no symbol holds more than 928 codewords.
    if (dataCount + ecc > 928)
        RaiseBarcodeError(erOutOfMaxCapacity, 928 - ecc);

    const int needed = dataCount + ecc;
    // aspect is width over height in modules; a non-positive or NaN value falls back to 3.
    if (!(aspect > 0))
        aspect = 3.0;
    int bestColumns = 0;
    int bestRows = 0;
    double bestScore = 0;
    // Tries 1..30 columns with 3 to 90 rows, scoring |log(ratio / aspect)|, so twice too wide
    // costs as much as twice too tall; a tie keeps fewer columns. With needed 39 and aspect 3, 3
    // columns (13 rows, ratio 120/39 = 3.08) beat 4 (10 rows, 137/30 = 4.57).
    for (int c = 1; c <= 30; ++c) {
        const int rows = std::max(3, (needed + c - 1) / c);
        if (rows > 90 || rows * c > 928)
            continue;
        // 69 modules are start (17), two row indicators (34) and stop (18).
        const double ratio = (17.0 * c + 69.0) / (kRowHeight * rows);
        const double score = std::abs(std::log(ratio / aspect));
        if (bestColumns == 0 || score < bestScore) {
            bestColumns = c;
            bestRows = rows;
            bestScore = score;
        }
    }
    if (bestColumns == 0)
        RaiseBarcodeError(erOutOfMaxCapacity, 928 - ecc);

    TvnPDF417Symbol sym;
    sym.Columns = bestColumns;
    sym.Rows = bestRows;
    sym.EccLevel = level;
    const int slots = bestColumns * bestRows;
    std::vector<int>& cw = sym.Codewords;
    cw.reserve(static_cast<std::size_t>(slots));
    // The length descriptor counts every codeword before correction: itself, the data and the 900
    // padding that fills the grid.
    cw.push_back(slots - ecc);
    cw.insert(cw.end(), data.begin(), data.end());
    cw.resize(static_cast<std::size_t>(slots - ecc), kPadding);
    const std::vector<int> check = PDF417ErrorCorrection(cw, level);
    cw.insert(cw.end(), check.begin(), check.end());

    const auto& patterns = Patterns();
    // Start 17, C + 2 characters of 17, stop 18: 17C + 69 = 17 x (C + 4) + 1.
    const int width = 17 * (bestColumns + 4) + 1;
    std::string modules;
    modules.reserve(static_cast<std::size_t>(width * bestRows * kRowHeight));
    const int R = bestRows;
    const int C = bestColumns;
    for (int r = 0; r < R; ++r) {
        const int cluster = r % 3;
        const int base = 30 * (r / 3);
        // Row indicators: rows, level and columns, spread over the three clusters.
        const int rowsPart = (R - 1) / 3;
        const int levelPart = level * 3 + (R - 1) % 3;
        const int columnsPart = C - 1;
        // Example: 10 rows, 3 columns, level 2 give rowsPart 3, levelPart 6, columnsPart 2; row 4
        // (cluster 1, base 30) gets left 36 and right 33.
        const int left = base + (cluster == 0 ? rowsPart : cluster == 1 ? levelPart : columnsPart);
        const int right = base + (cluster == 0 ? columnsPart : cluster == 1 ? rowsPart : levelPart);
        // The row once, then copied below itself for the row's height.
        const std::size_t rowStart = modules.size();
        modules.resize(rowStart + static_cast<std::size_t>(width));
        char* at = modules.data() + rowStart;
        std::memcpy(at, kStart.data(), kStart.size());
        at += kStart.size();
        const char* clusterModules =
            patterns.data() + static_cast<std::size_t>(cluster) * kModulus * kCharModules;
        auto put = [&](int value) {
            std::memcpy(at, clusterModules + static_cast<std::size_t>(value) * kCharModules,
                        kCharModules);
            at += kCharModules;
        };
        put(left);
        // Codewords fill the grid row by row, C per row.
        for (int c = 0; c < C; ++c)
            put(cw[static_cast<std::size_t>(r * C + c)]);
        put(right);
        std::memcpy(at, kStop.data(), kStop.size());
        for (int h = 1; h < kRowHeight; ++h)
            modules.append(modules, rowStart, static_cast<std::size_t>(width));
    }
    // The grid is width wide and 3 x R high, with rows in order from the top.
    grid.Assign(width, R * kRowHeight, std::move(modules));
    return sym;
}

} // namespace vantu::barcode
