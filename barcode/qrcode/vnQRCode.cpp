#include "vnQRCode.h"

#include "barcode/core/ReedSolomon.h"
#include "vnQRTables.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

namespace vantu::barcode {

namespace {

constexpr const char* kCapacityMessage = "Max. QR code capacity exceded.";

// Module characters: odd codes are dark. Function patterns, version and format information
// keep their own digits so a reader of the grid can tell them from data.
constexpr char kFunctionLight = '2';
constexpr char kFunctionDark = '3';
constexpr char kVersionLight = '4';
constexpr char kVersionDark = '5';
constexpr char kFormatLight = '6';
constexpr char kFormatDark = '7';
constexpr char kDataLight = '0';
constexpr char kDataDark = '1';
constexpr char kMaskedLight = '8';
constexpr char kMaskedDark = '9';

bool IsDigit(unsigned char b)
{
    return b >= '0' && b <= '9';
}

// Value of a byte in the 45-character alphanumeric set, or -1.
int AlphanumericValue(unsigned char b)
{
    if (IsDigit(b))
        return b - '0';
    if (b >= 'A' && b <= 'Z')
        return b - 'A' + 10;
    switch (b) {
    case ' ':
        return 36;
    case '$':
        return 37;
    case '%':
        return 38;
    case '*':
        return 39;
    case '+':
        return 40;
    case '-':
        return 41;
    case '.':
        return 42;
    case '/':
        return 43;
    case ':':
        return 44;
    default:
        return -1;
    }
}

int CountBits(TvnQrMode mode, int version)
{
    const int range = version <= 9 ? 0 : version <= 26 ? 1 : 2;
    static constexpr int numeric[] = {10, 12, 14};
    static constexpr int alphanumeric[] = {9, 11, 13};
    static constexpr int bytes[] = {8, 16, 16};
    switch (mode) {
    case QrNumeric:
        return numeric[range];
    case QrAlphanumeric:
        return alphanumeric[range];
    default:
        return bytes[range];
    }
}

// Writes values most significant bit first into whole bytes.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // count <= 24
    void Put(unsigned value, int count)
    {
        pending_ = (pending_ << count) | (value & ((1u << count) - 1u));
        pendingBits_ += count;
        while (pendingBits_ >= 8) {
            pendingBits_ -= 8;
            out_.push_back(static_cast<std::uint8_t>(pending_ >> pendingBits_));
        }
    }

    std::size_t Bits() const { return out_.size() * 8 + static_cast<std::size_t>(pendingBits_); }

    // Completes the last byte with zero bits.
    void Flush()
    {
        if (pendingBits_ > 0)
            out_.push_back(static_cast<std::uint8_t>(pending_ << (8 - pendingBits_)));
        pendingBits_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t pending_ = 0;
    int pendingBits_ = 0;
};

// Bit m is set when mask m inverts the module in row i, column j. The eight conditions:
// (i + j) mod 2 = 0; i mod 2 = 0; j mod 3 = 0; (i + j) mod 3 = 0; (i div 2 + j div 3) mod 2 = 0;
// (i j) mod 2 + (i j) mod 3 = 0; ((i j) mod 2 + (i j) mod 3) mod 2 = 0;
// ((i + j) mod 2 + (i j) mod 3) mod 2 = 0.
std::uint8_t ComputeMaskBits(int i, int j)
{
    const int sum2 = (i + j) % 2;
    const int product2 = (i * j) % 2;
    const int product3 = (i * j) % 3;
    const bool conditions[8] = {sum2 == 0,
                                i % 2 == 0,
                                j % 3 == 0,
                                (i + j) % 3 == 0,
                                (i / 2 + j / 3) % 2 == 0,
                                product2 + product3 == 0,
                                (product2 + product3) % 2 == 0,
                                (sum2 + product3) % 2 == 0};
    unsigned bits = 0;
    for (int m = 0; m < 8; ++m)
        bits |= static_cast<unsigned>(conditions[m]) << m;
    return static_cast<std::uint8_t>(bits);
}

// The conditions depend on the position only, so one table serves every version.
constexpr int kMaxSize = 4 * 40 + 17;

constexpr int kWords = 3; // 64-bit words of a line of the largest symbol and its two edges
static_assert(64 * kWords >= kMaxSize + 2);

// Per module the eight mask bits, and per mask one bit line for every row and every column
// of the largest symbol; a smaller symbol uses the top-left corner.
struct MaskTables {
    std::vector<std::uint8_t> bits;     // kMaxSize * kMaxSize, row-major
    std::vector<std::uint64_t> rows;    // [mask][row][word], bit c: column c
    std::vector<std::uint64_t> columns; // [mask][column][word], bit r: row r
};

const MaskTables& Masks()
{
    static const MaskTables tables = [] {
        MaskTables t;
        t.bits.resize(static_cast<std::size_t>(kMaxSize) * kMaxSize);
        t.rows.assign(static_cast<std::size_t>(8) * kMaxSize * kWords, 0);
        t.columns.assign(static_cast<std::size_t>(8) * kMaxSize * kWords, 0);
        for (int r = 0; r < kMaxSize; ++r)
            for (int c = 0; c < kMaxSize; ++c) {
                const std::uint8_t b = ComputeMaskBits(r, c);
                t.bits[static_cast<std::size_t>(r) * kMaxSize + c] = b;
                for (int m = 0; m < 8; ++m) {
                    if (((b >> m) & 1u) == 0)
                        continue;
                    const std::size_t base = static_cast<std::size_t>(m) * kMaxSize;
                    t.rows[(base + r) * kWords + c / 64] |= std::uint64_t{1} << (c % 64);
                    t.columns[(base + c) * kWords + r / 64] |= std::uint64_t{1} << (r % 64);
                }
            }
        return t;
    }();
    return tables;
}

// The length in bytes of the UTF-8 sequence starting at index (1 for a stray byte).
std::size_t Utf8SequenceLength(const std::string& s, std::size_t index)
{
    const auto lead = static_cast<unsigned char>(s[index]);
    std::size_t n = lead < 0x80             ? 1
                    : (lead & 0xE0) == 0xC0 ? 2
                    : (lead & 0xF0) == 0xE0 ? 3
                    : (lead & 0xF8) == 0xF0 ? 4
                                            : 1;
    if (index + n > s.size())
        return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[index + k]) & 0xC0) != 0x80)
            return 1;
    return n;
}

// The two copies of the format information: module (column, row) of bit i (bit 0 least
// significant).
struct FormatPositions {
    std::array<std::pair<int, int>, 15> first;
    std::array<std::pair<int, int>, 15> second;
};

FormatPositions FormatModules(int size)
{
    FormatPositions p;
    for (int i = 0; i < 15; ++i) {
        if (i < 6)
            p.first[i] = {8, i};
        else if (i < 8)
            p.first[i] = {8, i + 1};
        else if (i == 8)
            p.first[i] = {7, 8};
        else
            p.first[i] = {14 - i, 8};
        if (i < 8)
            p.second[i] = {size - 1 - i, 8};
        else
            p.second[i] = {8, size - 15 + i};
    }
    return p;
}

// MulDiv of the platform: a * b / c rounded to the nearest, halves away from zero.
int MulDiv(long long a, long long b, long long c)
{
    if (c == 0)
        return -1;
    const long long num = a * b;
    const long long q = (2 * std::llabs(num) + std::llabs(c)) / (2 * std::llabs(c));
    return static_cast<int>((num < 0) != (c < 0) ? -q : q);
}

// Modules as bits: one line of words per row (bit c: column c) or per column (bit r: row r),
// a set bit dark. Bits past the line's end are zero, and so are two spare words after every
// line, so reading a line's next words needs no test.
struct BitLines {
    BitLines(int lineCount, int lineLength)
        : count(lineCount), length(lineLength), words((lineLength + 2 + 63) / 64),
          stride(words + 2),
          bits(static_cast<std::size_t>(lineCount) * static_cast<std::size_t>(stride), 0)
    {
    }

    std::uint64_t* Line(int i) { return bits.data() + static_cast<std::ptrdiff_t>(i) * stride; }
    const std::uint64_t* Line(int i) const
    {
        return bits.data() + static_cast<std::ptrdiff_t>(i) * stride;
    }
    void Set(int line, int position)
    {
        Line(line)[position / 64] |= std::uint64_t{1} << (position % 64);
    }

    int count;
    int length;
    int words;
    int stride;
    std::vector<std::uint64_t> bits;
};

// Bits lo..hi moved down by k (0 < k < 64): bit i of the result is bit i + k of the pair.
inline std::uint64_t Down(std::uint64_t lo, std::uint64_t hi, int k)
{
    return (lo >> k) | (hi << (64 - k));
}

// Ones at the positions below end within word w.
inline std::uint64_t Below(int end, int w)
{
    const int n = end - 64 * w;
    return n >= 64 ? ~std::uint64_t{0} : n <= 0 ? 0 : (std::uint64_t{1} << n) - 1;
}

// Without a population count instruction in the baseline target the builtin becomes a
// library call; the bit-slicing sum stays inline.
inline int Count(std::uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

// Runs of five or more and finder-like sequences along one line of n modules. A run of
// length L >= 5 has L - 4 positions where five equal modules start and one position where
// such a stretch starts after a change, and scores (L - 4) + 2. For the finder-like
// sequence the line is seen one position further on, with a light module standing for the
// edge on either side.
void ScoreLine(const std::uint64_t* line, int n, int words, int& runs, int& finders)
{
    int fives = 0;
    int starts = 0;
    int found = 0;
    std::uint64_t previousEqual = 0;
    std::uint64_t previousModules = 0;
    // equal bit c: modules c and c + 1 match (c < n - 1)
    std::uint64_t equal = ~(line[0] ^ Down(line[0], line[1], 1)) & Below(n - 1, 0);
    for (int w = 0; w < words; ++w) {
        const std::uint64_t m0 = line[w];
        const std::uint64_t m1 = line[w + 1];
        const std::uint64_t m2 = line[w + 2];
        const std::uint64_t nextEqual = ~(m1 ^ Down(m1, m2, 1)) & Below(n - 1, w + 1);
        const std::uint64_t five = equal & Down(equal, nextEqual, 1) & Down(equal, nextEqual, 2) &
                                   Down(equal, nextEqual, 3);
        const std::uint64_t start = five & ~((equal << 1) | (previousEqual >> 63));
        fives += Count(five);
        starts += Count(start);

        // x bit s: module s - 1, with module -1 light
        const std::uint64_t x0 = (m0 << 1) | (previousModules >> 63);
        const std::uint64_t x1 = (m1 << 1) | (m0 >> 63);
        const std::uint64_t finder = ~x0 & Down(x0, x1, 1) & ~Down(x0, x1, 2) & Down(x0, x1, 3) &
                                     Down(x0, x1, 4) & Down(x0, x1, 5) & ~Down(x0, x1, 6) &
                                     Down(x0, x1, 7) & ~Down(x0, x1, 8);
        found += Count(finder);

        previousEqual = equal;
        equal = nextEqual;
        previousModules = m0;
    }
    runs += fives + 2 * starts;
    finders += found;
}

TvnQRPenalty Score(const BitLines& rows, const BitLines& columns)
{
    TvnQRPenalty score;
    const int nr = rows.count;
    const int nc = rows.length;
    if (nc <= 0 || nr <= 0)
        return score;
    int runs = 0;
    int finders = 0;
    for (int r = 0; r < nr; ++r)
        ScoreLine(rows.Line(r), nc, rows.words, runs, finders);
    for (int c = 0; c < nc; ++c)
        ScoreLine(columns.Line(c), nr, columns.words, runs, finders);
    score.Runs = runs;
    score.FinderLike = 40 * finders;

    // A 2 x 2 block at column c: the rows agree at c and c + 1, and the top row has c equal
    // to c + 1.
    int blocks = 0;
    long long darkCount = 0;
    for (int r = 0; r < nr; ++r) {
        const std::uint64_t* top = rows.Line(r);
        for (int w = 0; w < rows.words; ++w)
            darkCount += Count(top[w]);
        if (r + 1 == nr)
            break;
        const std::uint64_t* bottom = rows.Line(r + 1);
        std::uint64_t same = ~(top[0] ^ bottom[0]) & Below(nc, 0);
        for (int w = 0; w < rows.words; ++w) {
            const std::uint64_t nextSame = ~(top[w + 1] ^ bottom[w + 1]) & Below(nc, w + 1);
            const std::uint64_t across = ~(top[w] ^ Down(top[w], top[w + 1], 1));
            blocks += Count(same & Down(same, nextSame, 1) & across);
            same = nextSame;
        }
    }
    score.Blocks = 3 * blocks;
    const int percent = MulDiv(darkCount, 100, static_cast<long long>(nc) * nr);
    score.Balance = 10 * (std::abs(percent - 50) / 5);
    return score;
}

// The symbol under construction, one module character per module, row-major.
struct Cells {
    explicit Cells(int n) : size(n), modules(static_cast<std::size_t>(n) * n, kDataLight) {}

    void Set(int c, int r, char m)
    {
        if (c >= 0 && r >= 0 && c < size && r < size)
            modules[static_cast<std::size_t>(r) * size + c] = m;
    }

    int size;
    std::string modules;
};

// Finder, separator, timing and alignment patterns, version information, the format
// modules (reserved light until the mask is known) and the dark module.
void DrawFunctionPatterns(Cells& cells, int version)
{
    const int size = cells.size;
    // Timing lines first: the finder patterns and their separators overwrite their ends.
    for (int i = 0; i < size; ++i) {
        const char m = i % 2 == 0 ? kFunctionDark : kFunctionLight;
        cells.Set(i, 6, m);
        cells.Set(6, i, m);
    }
    for (const auto& [cx, cy] : {std::pair{3, 3}, std::pair{size - 4, 3}, std::pair{3, size - 4}})
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const int d = std::max(std::abs(dx), std::abs(dy));
                cells.Set(cx + dx, cy + dy, d == 2 || d == 4 ? kFunctionLight : kFunctionDark);
            }
    const auto& alignment = qr::Version(version).Alignment;
    const auto count = static_cast<std::size_t>(
        std::find(alignment.begin(), alignment.end(), std::uint8_t{0}) - alignment.begin());
    for (std::size_t a = 0; a < count; ++a)
        for (std::size_t b = 0; b < count; ++b) {
            const bool onFinder =
                (a == 0 && b == 0) || (a == 0 && b == count - 1) || (a == count - 1 && b == 0);
            if (onFinder)
                continue;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int d = std::max(std::abs(dx), std::abs(dy));
                    cells.Set(alignment[a] + dx, alignment[b] + dy,
                              d == 1 ? kFunctionLight : kFunctionDark);
                }
        }
    if (version >= 7) {
        const std::uint32_t info = qr::VersionInformation(version);
        for (int i = 0; i < 18; ++i) {
            const char m = (info >> i) & 1u ? kVersionDark : kVersionLight;
            const int a = size - 11 + i % 3;
            const int b = i / 3;
            cells.Set(a, b, m);
            cells.Set(b, a, m);
        }
    }
    const FormatPositions format = FormatModules(size);
    for (int i = 0; i < 15; ++i) {
        cells.Set(format.first[i].first, format.first[i].second, kFormatLight);
        cells.Set(format.second[i].first, format.second[i].second, kFormatLight);
    }
    cells.Set(8, size - 8, kFormatDark);
}

// Places the codeword bits, then zero remainder bits, into the free modules: column pairs
// from the right edge, zig-zagging up and down, column 6 skipped.
void PlaceData(Cells& cells, const std::vector<std::uint8_t>& codewords)
{
    const int size = cells.size;
    char* modules = cells.modules.data();
    const std::size_t streamBits = codewords.size() * 8;
    std::size_t bit = 0;
    for (int right = size - 1; right >= 1; right -= 2) {
        if (right == 6)
            right = 5;
        const bool upwards = ((right + 1) & 2) == 0;
        for (int step = 0; step < size; ++step) {
            const int r = upwards ? size - 1 - step : step;
            char* pair = modules + static_cast<std::ptrdiff_t>(r) * size + right - 1;
            for (int j = 1; j >= 0; --j) {
                if (pair[j] != kDataLight)
                    continue;
                const bool dark =
                    bit < streamBits && ((codewords[bit / 8] >> (7 - bit % 8)) & 1u) != 0;
                pair[j] = dark ? kDataDark : kDataLight;
                ++bit;
            }
        }
    }
}

// Data modules are the only ones still holding data characters before the mask.
inline bool IsData(char m)
{
    return m == kDataLight || m == kDataDark;
}

// The mask of the lowest penalty, the lower number on a tie. The format modules take part
// as they stand before the mask is known: reserved and light. A mask inverts the data bits
// of a line under its pattern, so every masked line is one XOR of the unmasked line.
int ChooseMask(const Cells& cells)
{
    const int size = cells.size;
    BitLines darkRows(size, size);
    BitLines darkColumns(size, size);
    BitLines dataRows(size, size);
    BitLines dataColumns(size, size);
    const char* modules = cells.modules.data();
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) {
            const char m = modules[static_cast<std::ptrdiff_t>(r) * size + c];
            if (m & 1) {
                darkRows.Set(r, c);
                darkColumns.Set(c, r);
            }
            if (IsData(m)) {
                dataRows.Set(r, c);
                dataColumns.Set(c, r);
            }
        }
    const MaskTables& tables = Masks();
    BitLines rows(size, size);
    BitLines columns(size, size);
    const int words = rows.words;
    int best = -1;
    int bestMask = 0;
    for (int m = 0; m < 8; ++m) {
        const std::uint64_t* rowPattern =
            tables.rows.data() + static_cast<std::ptrdiff_t>(m) * kMaxSize * kWords;
        const std::uint64_t* columnPattern =
            tables.columns.data() + static_cast<std::ptrdiff_t>(m) * kMaxSize * kWords;
        for (int i = 0; i < size; ++i)
            for (int w = 0; w < words; ++w) {
                const std::ptrdiff_t k = static_cast<std::ptrdiff_t>(i) * rows.stride + w;
                const std::ptrdiff_t t = static_cast<std::ptrdiff_t>(i) * kWords + w;
                rows.bits[k] = darkRows.bits[k] ^ (dataRows.bits[k] & rowPattern[t]);
                columns.bits[k] = darkColumns.bits[k] ^ (dataColumns.bits[k] & columnPattern[t]);
            }
        const int total = Score(rows, columns).Total();
        if (best < 0 || total < best) {
            best = total;
            bestMask = m;
        }
    }
    return bestMask;
}

// A masked data module keeps its colour in a character of its own: '0' <-> '9' and
// '1' <-> '8' are both an XOR with 9.
void ApplyMask(Cells& cells, int mask)
{
    static_assert((kDataLight ^ 9) == kMaskedDark && (kDataDark ^ 9) == kMaskedLight);
    const int size = cells.size;
    const std::uint8_t* bits = Masks().bits.data();
    char* modules = cells.modules.data();
    for (int r = 0; r < size; ++r) {
        const std::uint8_t* maskRow = bits + static_cast<std::ptrdiff_t>(r) * kMaxSize;
        char* row = modules + static_cast<std::ptrdiff_t>(r) * size;
        for (int c = 0; c < size; ++c) {
            const char m = row[c];
            const int invert = IsData(m) & ((maskRow[c] >> mask) & 1);
            row[c] = static_cast<char>(m ^ (9 * invert));
        }
    }
}

void WriteFormat(Cells& cells, TvnQrEccLevel level, int mask)
{
    const FormatPositions format = FormatModules(cells.size);
    const std::uint16_t info = qr::FormatInformation(level, mask);
    for (int i = 0; i < 15; ++i) {
        const char m = (info >> i) & 1u ? kFormatDark : kFormatLight;
        cells.Set(format.first[i].first, format.first[i].second, m);
        cells.Set(format.second[i].first, format.second[i].second, m);
    }
}

const TvnReedSolomon& QrReedSolomon()
{
    static const TvnReedSolomon rs(285);
    return rs;
}

// One coder per error-correction count any version uses, made once for the process.
const TvnRSBlockCoder& QrBlockCoder(int eccPerBlock)
{
    static const std::vector<std::unique_ptr<TvnRSBlockCoder>> coders = [] {
        std::vector<std::unique_ptr<TvnRSBlockCoder>> c;
        for (int v = qr::kMinVersion; v <= qr::kMaxVersion; ++v)
            for (const qr::BlockStructure& s : qr::Version(v).Levels) {
                const auto n = static_cast<std::size_t>(s.EccPerBlock);
                if (c.size() <= n)
                    c.resize(n + 1);
                if (!c[n])
                    c[n] = std::make_unique<TvnRSBlockCoder>(QrReedSolomon(), s.EccPerBlock, 0);
            }
        return c;
    }();
    return *coders[static_cast<std::size_t>(eccPerBlock)];
}

} // namespace

TvnQRCode::TvnQRCode(const TvnQRParams& params, bool gs1)
    : fixedVersion_(params.Version()), fixedMode_(params.Mode()), level_(params.EccLevel()),
      mask_(params.Mask()), gs1_(gs1)
{
}

int TvnQRCode::GetDataCodeWords(int version, TvnQrEccLevel level)
{
    if (version < qr::kMinVersion || version > qr::kMaxVersion)
        return 0;
    return qr::Version(version).Levels[static_cast<std::size_t>(level) & 3u].DataCodewords();
}

int TvnQRCode::RemainderBits(int version)
{
    if (version < qr::kMinVersion || version > qr::kMaxVersion)
        return 0;
    return qr::Version(version).RemainderBits;
}

void TvnQRCode::FailCapacity()
{
    failure_ = {};
    failure_.Code = erOutOfMaxCapacity;
    failureMessage_ = kCapacityMessage;
}

void TvnQRCode::FailChar(std::size_t index)
{
    failure_ = {};
    failure_.Code = erCharOutOfSet;
    failure_.Idx = static_cast<int>(index) + 1;
    failure_.ErrorChar = input_.substr(index, Utf8SequenceLength(input_, index));
    failureMessage_ = FormatErrorMessage(failure_);
}

bool TvnQRCode::ChooseMode()
{
    if (input_.empty()) {
        failure_ = {};
        failure_.Code = erEmptyCode;
        failureMessage_ = FormatErrorMessage(failure_);
        return false;
    }
    auto firstOutside = [this](auto&& inSet) -> std::size_t {
        for (std::size_t k = 0; k < input_.size(); ++k)
            if (!inSet(static_cast<unsigned char>(input_[k])))
                return k;
        return std::string::npos;
    };
    auto alphanumeric = [](unsigned char b) { return AlphanumericValue(b) >= 0; };
    switch (fixedMode_) {
    case QrAutomatic:
        if (firstOutside(IsDigit) == std::string::npos)
            mode_ = QrNumeric;
        else if (firstOutside(alphanumeric) == std::string::npos)
            mode_ = QrAlphanumeric;
        else
            mode_ = QrBytes;
        // In a GS1 symbol "%" of the alphanumeric mode stands for FNC1; a data "%" goes as a byte.
        if (gs1_ && mode_ == QrAlphanumeric && input_.find('%') != std::string::npos)
            mode_ = QrBytes;
        return true;
    case QrNumeric:
    case QrAlphanumeric: {
        const std::size_t bad =
            fixedMode_ == QrNumeric ? firstOutside(IsDigit) : firstOutside(alphanumeric);
        if (bad != std::string::npos) {
            FailChar(bad);
            return false;
        }
        mode_ = fixedMode_;
        return true;
    }
    default:
        // UTF-8 text carries no Shift JIS pairs, so a fixed Kanji mode is served by bytes.
        mode_ = QrBytes;
        return true;
    }
}

int TvnQRCode::StreamBits(int version) const
{
    const long long n = static_cast<long long>(input_.size());
    long long dataBits = 0;
    switch (mode_) {
    case QrNumeric:
        dataBits = 10 * (n / 3) + (n % 3 == 2 ? 7 : n % 3 == 1 ? 4 : 0);
        break;
    case QrAlphanumeric:
        dataBits = 11 * (n / 2) + 6 * (n % 2);
        break;
    default:
        dataBits = 8 * n;
        break;
    }
    const int countBits = CountBits(mode_, version);
    // A count that does not fit its field can never fit the symbol either.
    if (n >= (1LL << countBits))
        return -1;
    const long long total = (gs1_ ? 4 : 0) + 4 + countBits + dataBits;
    return total > 1'000'000 ? -1 : static_cast<int>(total);
}

bool TvnQRCode::EncodeData(int version)
{
    if (version < qr::kMinVersion || version > qr::kMaxVersion)
        return false;
    const int needed = StreamBits(version);
    const int capacity = TotalDataBits(version, level_);
    if (needed < 0 || needed > capacity)
        return false;

    version_ = version;
    data_.clear();
    data_.reserve(static_cast<std::size_t>(capacity / 8));
    BitWriter writer(data_);
    if (gs1_)
        writer.Put(0b0101, 4); // FNC1 in first position
    const unsigned indicator = mode_ == QrNumeric        ? 0b0001
                               : mode_ == QrAlphanumeric ? 0b0010
                                                         : 0b0100;
    writer.Put(indicator, 4);
    writer.Put(static_cast<unsigned>(input_.size()), CountBits(mode_, version));
    const auto byteAt = [this](std::size_t k) { return static_cast<unsigned char>(input_[k]); };
    const std::size_t n = input_.size();
    switch (mode_) {
    case QrNumeric:
        for (std::size_t k = 0; k < n; k += 3) {
            const std::size_t group = std::min<std::size_t>(3, n - k);
            unsigned value = 0;
            for (std::size_t g = 0; g < group; ++g)
                value = value * 10 + (byteAt(k + g) - '0');
            writer.Put(value, group == 3 ? 10 : group == 2 ? 7 : 4);
        }
        break;
    case QrAlphanumeric:
        for (std::size_t k = 0; k < n; k += 2) {
            if (k + 1 < n)
                writer.Put(static_cast<unsigned>(45 * AlphanumericValue(byteAt(k)) +
                                                 AlphanumericValue(byteAt(k + 1))),
                           11);
            else
                writer.Put(static_cast<unsigned>(AlphanumericValue(byteAt(k))), 6);
        }
        break;
    default:
        for (std::size_t k = 0; k < n; ++k)
            writer.Put(byteAt(k), 8);
        break;
    }
    const auto cap = static_cast<std::size_t>(capacity);
    if (cap - writer.Bits() >= 4)
        writer.Put(0, 4);
    writer.Flush();
    for (bool first = true; data_.size() * 8 < cap; first = !first)
        data_.push_back(first ? 0b11101100 : 0b00010001);

    bits_.resize(data_.size() * 8);
    for (std::size_t k = 0; k < data_.size(); ++k)
        for (int b = 0; b < 8; ++b)
            bits_[k * 8 + static_cast<std::size_t>(b)] =
                static_cast<char>('0' + ((data_[k] >> (7 - b)) & 1));
    return true;
}

void TvnQRCode::EncodeECC()
{
    const qr::BlockStructure& s =
        qr::Version(version_).Levels[static_cast<std::size_t>(level_) & 3u];
    const TvnRSBlockCoder& coder = QrBlockCoder(s.EccPerBlock);
    const auto blocks = static_cast<std::size_t>(s.Blocks());
    const auto eccPerBlock = static_cast<std::size_t>(s.EccPerBlock);
    std::vector<std::uint8_t> ecc(blocks * eccPerBlock);
    std::vector<std::size_t> starts(blocks + 1);
    for (std::size_t b = 0; b < blocks; ++b) {
        const auto length =
            static_cast<std::size_t>(b < static_cast<std::size_t>(s.Blocks1) ? s.Data1 : s.Data2);
        starts[b + 1] = starts[b] + length;
        coder.Encode(data_.data() + starts[b], length, ecc.data() + b * eccPerBlock);
    }
    final_.resize(data_.size() + ecc.size());
    std::size_t out = 0;
    const auto longest = static_cast<std::size_t>(std::max(s.Data1, s.Data2));
    for (std::size_t i = 0; i < longest; ++i)
        for (std::size_t b = 0; b < blocks; ++b)
            if (starts[b] + i < starts[b + 1])
                final_[out++] = data_[starts[b] + i];
    for (std::size_t i = 0; i < eccPerBlock; ++i)
        for (std::size_t b = 0; b < blocks; ++b)
            final_[out++] = ecc[b * eccPerBlock + i];
}

bool TvnQRCode::Encode(const std::string& bytes)
{
    input_ = bytes;
    failure_ = {};
    failureMessage_.clear();
    version_ = 0;
    bits_.clear();
    data_.clear();
    final_.clear();
    if (!ChooseMode())
        return false;
    bool fits = false;
    if (fixedVersion_ >= qr::kMinVersion && fixedVersion_ <= qr::kMaxVersion) {
        fits = EncodeData(fixedVersion_);
    } else {
        for (int v = qr::kMinVersion; v <= qr::kMaxVersion && !fits; ++v)
            fits = EncodeData(v);
    }
    if (!fits) {
        version_ = 0;
        FailCapacity();
        return false;
    }
    EncodeECC();
    return true;
}

void TvnQRCode::BuildGrid(TvnMatrix& grid)
{
    if (version_ == 0) {
        grid.Clear();
        return;
    }
    Cells cells(SizeInModules(version_));
    DrawFunctionPatterns(cells, version_);
    PlaceData(cells, final_);
    usedMask_ = mask_ >= 0 && mask_ <= 7 ? mask_ : ChooseMask(cells);
    ApplyMask(cells, usedMask_);
    WriteFormat(cells, level_, usedMask_);
    grid.Assign(cells.size, cells.size, std::move(cells.modules));
}

TvnQRPenalty TvnQRCode::Penalty(const TvnMatrix& grid)
{
    const int nc = grid.NC();
    const int nr = grid.NR();
    BitLines rows(nr, nc);
    BitLines columns(nc, nr);
    const std::string& modules = grid.Modules();
    for (int r = 0; r < nr; ++r)
        for (int c = 0; c < nc; ++c)
            if (modules[static_cast<std::size_t>(r) * static_cast<std::size_t>(nc) +
                        static_cast<std::size_t>(c)] &
                1) {
                rows.Set(r, c);
                columns.Set(c, r);
            }
    return Score(rows, columns);
}

void EncodeQRCode(const std::string& utf8, TvnQRParams& params, TvnMatrix& grid, bool gs1)
{
    grid.Clear();
    TvnQRCode qr(params, gs1);
    if (!qr.Encode(utf8))
        throw vnBarcodeException(qr.FailureDetails(), qr.FailureMessage());
    params.UsedVersion = qr.UsedVersion();
    params.UsedECCLevel = qr.UsedEccLevel();
    params.UsedMicroQR = false;
    params.UsedMode = qr.UsedMode();
    qr.BuildGrid(grid);
    params.UsedMask = qr.UsedMask();
}

} // namespace vantu::barcode
