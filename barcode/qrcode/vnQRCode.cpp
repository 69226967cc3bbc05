#include "vnQRCode.h"

#include "barcode/core/ReedSolomon.h"
#include "vnQRTables.h"

#include <algorithm>
#include <array>
#include <cstdlib>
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

void AppendBits(std::string& bits, unsigned value, int count)
{
    for (int k = count - 1; k >= 0; --k)
        bits += ((value >> k) & 1u) ? '1' : '0';
}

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

std::uint8_t MaskBits(int i, int j)
{
    static const std::vector<std::uint8_t> table = [] {
        std::vector<std::uint8_t> t(static_cast<std::size_t>(kMaxSize) * kMaxSize);
        for (int r = 0; r < kMaxSize; ++r)
            for (int c = 0; c < kMaxSize; ++c)
                t[static_cast<std::size_t>(r) * kMaxSize + c] = ComputeMaskBits(r, c);
        return t;
    }();
    return table[static_cast<std::size_t>(i) * kMaxSize + static_cast<std::size_t>(j)];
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

// The running state of one row or column while its modules are fed in order. The window
// holds the last nine modules with a light module standing for the edge before the line,
// so light-or-edge, 1:1:3:1:1, light-or-edge is one 9-bit value.
struct LineState {
    int runLength = 0;
    std::uint8_t runColour = 2;
    unsigned window = 0;

    static constexpr unsigned kFinderLike = 0b010111010;

    // Written without branches on the module colour: masked data are close to random, so
    // branches on it would be mispredicted half of the time.
    void Feed(std::uint8_t m, TvnQRPenalty& score)
    {
        const bool change = m != runColour;
        score.Runs += (change && runLength >= 5) ? runLength - 2 : 0;
        runLength = change ? 1 : runLength + 1;
        runColour = m;
        window = ((window << 1) | m) & 0x1FFu;
        score.FinderLike += window == kFinderLike ? 40 : 0;
    }

    // The edge after the line counts as one more light module.
    void End(TvnQRPenalty& score)
    {
        if (runLength >= 5)
            score.Runs += runLength - 2;
        window = (window << 1) & 0x1FFu;
        if (window == kFinderLike)
            score.FinderLike += 40;
    }
};

// Runs and finder-like sequences of one line of n modules, start to end.
void ScoreLine(const std::uint8_t* line, int n, TvnQRPenalty& score)
{
    LineState state;
    for (int k = 0; k < n; ++k)
        state.Feed(line[k], score);
    state.End(score);
}

// dark: one byte per module (1 dark, 0 light), row-major, nc columns and nr rows.
TvnQRPenalty Score(const std::vector<std::uint8_t>& dark, int nc, int nr)
{
    TvnQRPenalty score;
    if (nc <= 0 || nr <= 0)
        return score;
    // Columns are scored as the rows of the transposed grid, so both passes read memory in
    // order.
    std::vector<std::uint8_t> transposed(dark.size());
    for (int r = 0; r < nr; ++r)
        for (int c = 0; c < nc; ++c)
            transposed[static_cast<std::size_t>(c) * nr + r] =
                dark[static_cast<std::size_t>(r) * nc + c];
    for (int r = 0; r < nr; ++r)
        ScoreLine(dark.data() + static_cast<std::ptrdiff_t>(r) * nc, nc, score);
    for (int c = 0; c < nc; ++c)
        ScoreLine(transposed.data() + static_cast<std::ptrdiff_t>(c) * nr, nr, score);

    int blocks = 0;
    for (int r = 0; r + 1 < nr; ++r) {
        const std::uint8_t* top = dark.data() + static_cast<std::ptrdiff_t>(r) * nc;
        const std::uint8_t* bottom = top + nc;
        for (int c = 0; c + 1 < nc; ++c)
            blocks += (top[c] == top[c + 1]) & (top[c] == bottom[c]) & (top[c] == bottom[c + 1]);
    }
    score.Blocks = 3 * blocks;
    long long darkCount = 0;
    for (const std::uint8_t m : dark)
        darkCount += m;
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
// from the right edge, zig-zagging up and down, column 6 skipped. Returns the indexes of
// the data modules.
std::vector<int> PlaceData(Cells& cells, const std::vector<std::uint8_t>& codewords)
{
    const int size = cells.size;
    std::vector<int> dataCells;
    dataCells.reserve(cells.modules.size());
    const std::size_t streamBits = codewords.size() * 8;
    std::size_t bit = 0;
    for (int right = size - 1; right >= 1; right -= 2) {
        if (right == 6)
            right = 5;
        const bool upwards = ((right + 1) & 2) == 0;
        for (int step = 0; step < size; ++step) {
            const int r = upwards ? size - 1 - step : step;
            for (int j = 0; j < 2; ++j) {
                const int index = r * size + right - j;
                char& m = cells.modules[static_cast<std::size_t>(index)];
                if (m != kDataLight)
                    continue;
                const bool dark =
                    bit < streamBits && ((codewords[bit / 8] >> (7 - bit % 8)) & 1u) != 0;
                m = dark ? kDataDark : kDataLight;
                dataCells.push_back(index);
                ++bit;
            }
        }
    }
    return dataCells;
}

// The mask of the lowest penalty, the lower number on a tie. The format modules take part
// as they stand before the mask is known: reserved and light.
int ChooseMask(const Cells& cells, const std::vector<int>& dataCells)
{
    const int size = cells.size;
    std::vector<std::uint8_t> base(cells.modules.size());
    for (std::size_t k = 0; k < base.size(); ++k)
        base[k] = static_cast<std::uint8_t>(cells.modules[k] & 1);
    std::vector<std::uint8_t> inverts(dataCells.size());
    for (std::size_t k = 0; k < dataCells.size(); ++k)
        inverts[k] = MaskBits(dataCells[k] / size, dataCells[k] % size);
    std::vector<std::uint8_t> trial;
    int best = -1;
    int bestMask = 0;
    for (int m = 0; m < 8; ++m) {
        trial = base;
        for (std::size_t k = 0; k < dataCells.size(); ++k)
            trial[static_cast<std::size_t>(dataCells[k])] ^= (inverts[k] >> m) & 1u;
        const int total = Score(trial, size, size).Total();
        if (best < 0 || total < best) {
            best = total;
            bestMask = m;
        }
    }
    return bestMask;
}

void ApplyMask(Cells& cells, const std::vector<int>& dataCells, int mask)
{
    for (const int index : dataCells)
        if ((MaskBits(index / cells.size, index % cells.size) >> mask) & 1u) {
            char& m = cells.modules[static_cast<std::size_t>(index)];
            m = m == kDataDark ? kMaskedLight : kMaskedDark;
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

} // namespace

TvnQRCode::TvnQRCode(const TvnQRParams& params)
    : fixedVersion_(params.Version()), fixedMode_(params.Mode()), level_(params.EccLevel()),
      mask_(params.Mask())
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
    const long long total = 4 + countBits + dataBits;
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
    bits_.clear();
    bits_.reserve(static_cast<std::size_t>(capacity));
    const unsigned indicator = mode_ == QrNumeric        ? 0b0001
                               : mode_ == QrAlphanumeric ? 0b0010
                                                         : 0b0100;
    AppendBits(bits_, indicator, 4);
    AppendBits(bits_, static_cast<unsigned>(input_.size()), CountBits(mode_, version));
    const auto byteAt = [this](std::size_t k) { return static_cast<unsigned char>(input_[k]); };
    const std::size_t n = input_.size();
    switch (mode_) {
    case QrNumeric:
        for (std::size_t k = 0; k < n; k += 3) {
            const std::size_t group = std::min<std::size_t>(3, n - k);
            unsigned value = 0;
            for (std::size_t g = 0; g < group; ++g)
                value = value * 10 + (byteAt(k + g) - '0');
            AppendBits(bits_, value, group == 3 ? 10 : group == 2 ? 7 : 4);
        }
        break;
    case QrAlphanumeric:
        for (std::size_t k = 0; k < n; k += 2) {
            if (k + 1 < n)
                AppendBits(bits_,
                           static_cast<unsigned>(45 * AlphanumericValue(byteAt(k)) +
                                                 AlphanumericValue(byteAt(k + 1))),
                           11);
            else
                AppendBits(bits_, static_cast<unsigned>(AlphanumericValue(byteAt(k))), 6);
        }
        break;
    default:
        for (std::size_t k = 0; k < n; ++k)
            AppendBits(bits_, byteAt(k), 8);
        break;
    }
    const auto cap = static_cast<std::size_t>(capacity);
    if (cap - bits_.size() >= 4)
        bits_.append(4, '0');
    bits_.append((8 - bits_.size() % 8) % 8, '0');
    for (bool first = true; bits_.size() < cap; first = !first)
        AppendBits(bits_, first ? 0b11101100 : 0b00010001, 8);

    data_.assign(bits_.size() / 8, 0);
    for (std::size_t k = 0; k < bits_.size(); ++k)
        if (bits_[k] == '1')
            data_[k / 8] |= static_cast<std::uint8_t>(0x80u >> (k % 8));
    return true;
}

void TvnQRCode::EncodeECC()
{
    const qr::BlockStructure& s =
        qr::Version(version_).Levels[static_cast<std::size_t>(level_) & 3u];
    const TvnReedSolomon& rs = QrReedSolomon();
    std::vector<std::vector<std::uint8_t>> dataBlocks;
    std::vector<std::vector<std::uint8_t>> eccBlocks;
    dataBlocks.reserve(static_cast<std::size_t>(s.Blocks()));
    eccBlocks.reserve(static_cast<std::size_t>(s.Blocks()));
    std::size_t offset = 0;
    for (int b = 0; b < s.Blocks(); ++b) {
        const auto length = static_cast<std::size_t>(b < s.Blocks1 ? s.Data1 : s.Data2);
        dataBlocks.emplace_back(data_.begin() + static_cast<std::ptrdiff_t>(offset),
                                data_.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
        eccBlocks.push_back(rs.Encode(dataBlocks.back(), s.EccPerBlock, 0));
    }
    final_.clear();
    final_.reserve(data_.size() + static_cast<std::size_t>(s.EccCodewords()));
    const auto longest = static_cast<std::size_t>(std::max(s.Data1, s.Data2));
    for (std::size_t i = 0; i < longest; ++i)
        for (const auto& block : dataBlocks)
            if (i < block.size())
                final_.push_back(block[i]);
    for (std::size_t i = 0; i < static_cast<std::size_t>(s.EccPerBlock); ++i)
        for (const auto& block : eccBlocks)
            final_.push_back(block[i]);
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
    const std::vector<int> dataCells = PlaceData(cells, final_);
    usedMask_ = mask_ >= 0 && mask_ <= 7 ? mask_ : ChooseMask(cells, dataCells);
    ApplyMask(cells, dataCells, usedMask_);
    WriteFormat(cells, level_, usedMask_);

    grid.Init(cells.size, cells.size);
    grid.ResetCursor();
    for (const char m : cells.modules)
        grid.Append(m);
}

TvnQRPenalty TvnQRCode::Penalty(const TvnMatrix& grid)
{
    const std::string& modules = grid.Modules();
    std::vector<std::uint8_t> dark(modules.size());
    for (std::size_t k = 0; k < modules.size(); ++k)
        dark[k] = static_cast<std::uint8_t>(modules[k] & 1);
    return Score(dark, grid.NC(), grid.NR());
}

void EncodeQRCode(const std::string& utf8, TvnQRParams& params, TvnMatrix& grid)
{
    grid.Clear();
    TvnQRCode qr(params);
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
