#include "vnAztec.h"

#include "barcode/core/vnErrors.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace vantu::barcode {

namespace {

// ---- High-level encoding (ISO/IEC 24778): the five modes and their codes ----

enum Mode { Upper, Lower, Mixed, Punct, Digit, kModeCount };

constexpr int BitsOf(Mode m)
{
    return m == Digit ? 4 : 5;
}

// Code of a byte in a mode, -1 when the mode has no such character. Two-character
// punctuation codes (CR LF, ". " ...) are not used: their characters encode one by one.
struct CodeTables {
    std::array<std::array<signed char, 128>, kModeCount> code{};
    constexpr CodeTables()
    {
        for (auto& t : code)
            t.fill(-1);
        for (int m : {Upper, Lower, Mixed, Digit})
            code[m][' '] = 1;
        for (int k = 0; k < 26; ++k) {
            code[Upper]['A' + k] = static_cast<signed char>(2 + k);
            code[Lower]['a' + k] = static_cast<signed char>(2 + k);
        }
        for (int k = 1; k <= 13; ++k)
            code[Mixed][k] = static_cast<signed char>(1 + k);
        for (int k = 27; k <= 31; ++k)
            code[Mixed][k] = static_cast<signed char>(k - 12);
        constexpr std::string_view mixed = "@\\^_`|~";
        for (std::size_t k = 0; k < mixed.size(); ++k)
            code[Mixed][static_cast<unsigned char>(mixed[k])] = static_cast<signed char>(20 + k);
        code[Mixed][127] = 27;
        code[Punct]['\r'] = 1;
        constexpr std::string_view punct = "!\"#$%&'()*+,-./:;<=>?[]{}";
        for (std::size_t k = 0; k < punct.size(); ++k)
            code[Punct][static_cast<unsigned char>(punct[k])] = static_cast<signed char>(6 + k);
        for (int k = 0; k < 10; ++k)
            code[Digit]['0' + k] = static_cast<signed char>(2 + k);
        code[Digit][','] = 12;
        code[Digit]['.'] = 13;
    }
    int operator()(Mode m, unsigned char c) const { return c < 128 ? code[m][c] : -1; }
};
constexpr CodeTables kCodes;

// Latch codes between modes that have one; the other latches go through these.
constexpr int kNoLatch = -1;
constexpr std::array<std::array<int, kModeCount>, kModeCount> kLatch = {{
    //  Upper     Lower     Mixed     Punct     Digit
    {kNoLatch, 28, 29, kNoLatch, 30},             // from Upper
    {kNoLatch, kNoLatch, 29, kNoLatch, 30},       // from Lower
    {29, 28, kNoLatch, 30, kNoLatch},             // from Mixed
    {31, kNoLatch, kNoLatch, kNoLatch, kNoLatch}, // from Punct
    {14, kNoLatch, kNoLatch, kNoLatch, kNoLatch}, // from Digit
}};
constexpr int kPunctShift = 0;   // in Upper, Lower, Mixed and Digit
constexpr int kBinaryShift = 31; // in Upper, Lower and Mixed
constexpr int kUpperShiftLower = 28;
constexpr int kUpperShiftDigit = 15;

class BitSink {
public:
    explicit BitSink(std::vector<std::uint8_t>& bits) : bits_(bits) {}
    void Put(unsigned value, int count)
    {
        const std::size_t at = bits_.size();
        bits_.resize(at + static_cast<std::size_t>(count));
        std::uint8_t* out = bits_.data() + at;
        for (int b = count - 1; b >= 0; --b)
            *out++ = static_cast<std::uint8_t>((value >> b) & 1u);
    }

private:
    std::vector<std::uint8_t>& bits_;
};

class HighLevelEncoder {
public:
    explicit HighLevelEncoder(std::vector<std::uint8_t>& bits) : out_(bits) {}

    void Encode(std::string_view s)
    {
        const std::size_t n = s.size();
        auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
        auto in = [&](Mode m, std::size_t k) { return k < n && kCodes(m, at(k)) >= 0; };
        std::size_t i = 0;
        while (i < n) {
            const unsigned char c = at(i);
            if (kCodes(mode_, c) >= 0) {
                Code(mode_, c);
                ++i;
                continue;
            }
            const bool anywhere =
                in(Upper, i) || in(Lower, i) || in(Mixed, i) || in(Punct, i) || in(Digit, i);
            if (!anywhere) {
                std::size_t end = i;
                while (end < n && !(in(Upper, end) || in(Lower, end) || in(Mixed, end) ||
                                    in(Punct, end) || in(Digit, end)))
                    ++end;
                Bytes(s.substr(i, end - i));
                i = end;
                continue;
            }
            if (in(Punct, i) && !(in(Digit, i) && in(Digit, i + 1))) {
                Put(kPunctShift);
                Code(Punct, c);
                ++i;
                continue;
            }
            if (in(Upper, i) && (mode_ == Lower || mode_ == Digit) && !in(Upper, i + 1)) {
                Put(mode_ == Lower ? kUpperShiftLower : kUpperShiftDigit);
                Code(Upper, c);
                ++i;
                continue;
            }
            for (Mode m : {Upper, Lower, Mixed, Digit, Punct}) {
                if (in(m, i)) {
                    LatchTo(m);
                    break;
                }
            }
        }
    }

private:
    void Put(int value) { out_.Put(static_cast<unsigned>(value), BitsOf(mode_)); }
    void Code(Mode m, unsigned char c) { out_.Put(static_cast<unsigned>(kCodes(m, c)), BitsOf(m)); }

    void LatchTo(Mode target)
    {
        while (mode_ != target) {
            Mode next = target;
            if (kLatch[mode_][target] == kNoLatch) {
                // Punctuation is reached from Mixed; everything else through Upper.
                next = target == Punct && mode_ != Mixed
                           ? (kLatch[mode_][Mixed] != kNoLatch ? Mixed : Upper)
                           : Upper;
            }
            Put(kLatch[mode_][next]);
            mode_ = next;
        }
    }

    // Byte shift: 5 bits of length up to 31, else 5 zero
    // bits and 11 bits of length - 31.
    void Bytes(std::string_view b)
    {
        if (mode_ == Digit || mode_ == Punct)
            LatchTo(Upper);
        while (!b.empty()) {
            const std::size_t len = std::min<std::size_t>(b.size(), 2047 + 31);
            Put(kBinaryShift);
            if (len <= 31) {
                out_.Put(static_cast<unsigned>(len), 5);
            } else {
                out_.Put(0, 5);
                out_.Put(static_cast<unsigned>(len - 31), 11);
            }
            for (std::size_t k = 0; k < len; ++k)
                out_.Put(static_cast<unsigned char>(b[k]), 8);
            b.remove_prefix(len);
        }
    }

    BitSink out_;
    Mode mode_ = Upper;
};

// ---- Reed-Solomon over GF(2^m) ----

class Galois {
public:
    // exp_ holds two periods, then zeros: the logarithm kZeroLog stands for the value 0, so
    // a product with a zero coefficient needs no test.
    Galois(int bits, unsigned polynomial)
        : bits_(bits), size_(1 << bits), exp_(4 * size_, 0), log_(size_), zeroLog_(2 * size_)
    {
        unsigned x = 1;
        for (int k = 0; k < size_ - 1; ++k) {
            exp_[k] = static_cast<int>(x);
            log_[x] = k;
            x <<= 1;
            if (x & static_cast<unsigned>(size_))
                x ^= polynomial;
        }
        for (int k = size_ - 1; k < 2 * size_ - 2; ++k)
            exp_[k] = exp_[k - (size_ - 1)];
    }
    int Multiply(int a, int b) const { return a == 0 || b == 0 ? 0 : exp_[log_[a] + log_[b]]; }
    int Exp(int k) const { return exp_[k % (size_ - 1)]; }

    // The ecc check words of data (generator roots alpha^1 .. alpha^ecc), in order.
    std::vector<int> Check(const std::vector<int>& data, int ecc) const
    {
        const std::vector<int>& lg = GeneratorLogs(ecc);
        const std::size_t n = static_cast<std::size_t>(ecc);
        // A word times the generator is the sum of its low half and its high half times the
        // generator: two small tables of whole rows, so each data word costs a pass of
        // loads and exclusive ors along the remainder.
        const int lowBits = bits_ / 2;
        const std::size_t lowCount = std::size_t(1) << lowBits;
        const std::size_t highCount = std::size_t(1) << (bits_ - lowBits);
        std::vector<std::uint16_t> low(lowCount * n), high(highCount * n);
        auto times = [&](std::size_t j, int v) {
            return static_cast<std::uint16_t>(
                v == 0 ? 0
                       : exp_[static_cast<std::size_t>(lg[j] + log_[static_cast<std::size_t>(v)])]);
        };
        for (std::size_t x = 0; x < lowCount; ++x)
            for (std::size_t j = 0; j < n; ++j)
                low[x * n + j] = times(j, static_cast<int>(x));
        for (std::size_t x = 0; x < highCount; ++x)
            for (std::size_t j = 0; j < n; ++j)
                high[x * n + j] = times(j, static_cast<int>(x << lowBits));
        std::vector<std::uint16_t> rem(n, 0);
        const unsigned lowMask = static_cast<unsigned>(lowCount - 1);
        for (int d : data) {
            const unsigned f = static_cast<unsigned>(d) ^ rem[0];
            const std::uint16_t* a = low.data() + (f & lowMask) * n;
            const std::uint16_t* b = high.data() + (f >> lowBits) * n;
            // Four words at a time; each store lands behind the loads that follow it.
            std::size_t j = 0;
            for (; j + 5 <= n; j += 4) {
                std::uint64_t r, x, y;
                std::memcpy(&r, &rem[j + 1], 8);
                std::memcpy(&x, a + j, 8);
                std::memcpy(&y, b + j, 8);
                r ^= x ^ y;
                std::memcpy(&rem[j], &r, 8);
            }
            for (; j + 1 < n; ++j)
                rem[j] = static_cast<std::uint16_t>(rem[j + 1] ^ a[j] ^ b[j]);
            rem[n - 1] = static_cast<std::uint16_t>(a[n - 1] ^ b[n - 1]);
        }
        return std::vector<int>(rem.begin(), rem.end());
    }

private:
    // Logarithms of the generator's coefficients below its leading 1, highest power first
    // (zeroLog_ for a zero), made once for each length: a symbol size always asks for the same.
    const std::vector<int>& GeneratorLogs(int ecc) const
    {
        if (generators_.size() <= static_cast<std::size_t>(ecc))
            generators_.resize(static_cast<std::size_t>(ecc) + 1);
        std::vector<int>& logs = generators_[static_cast<std::size_t>(ecc)];
        if (!logs.empty() || ecc == 0)
            return logs;
        std::vector<int> g{1};
        for (int k = 1; k <= ecc; ++k) {
            std::vector<int> next(g.size() + 1, 0);
            for (std::size_t j = 0; j < g.size(); ++j) {
                next[j] ^= g[j];
                next[j + 1] ^= Multiply(g[j], Exp(k));
            }
            g = std::move(next);
        }
        logs.resize(static_cast<std::size_t>(ecc));
        for (std::size_t j = 0; j < logs.size(); ++j)
            logs[j] = g[j + 1] == 0 ? zeroLog_ : log_[static_cast<std::size_t>(g[j + 1])];
        return logs;
    }

    int bits_;
    int size_;
    std::vector<int> exp_;
    std::vector<int> log_;
    int zeroLog_;
    mutable std::vector<std::vector<int>> generators_;
};

// Codeword size and Galois field by layer count.
int WordSizeFor(int layers)
{
    return layers <= 2 ? 6 : layers <= 8 ? 8 : layers <= 22 ? 10 : 12;
}

const Galois& FieldFor(int wordSize)
{
    static const Galois gf6(6, 0x43), gf8(8, 0x12D), gf10(10, 0x409), gf12(12, 0x1069);
    switch (wordSize) {
    case 6:
        return gf6;
    case 8:
        return gf8;
    case 10:
        return gf10;
    default:
        return gf12;
    }
}

int TotalBits(bool compact, int layers)
{
    return ((compact ? 88 : 112) + 16 * layers) * layers;
}

int BaseSize(bool compact, int layers)
{
    return (compact ? 11 : 14) + 4 * layers;
}

int SymbolSize(bool compact, int layers)
{
    const int base = BaseSize(compact, layers);
    return compact ? base : base + 1 + 2 * ((base / 2 - 1) / 15);
}

// Bit stuffing: a codeword of all zeros or all ones would read as an erasure, so the last
// bit of such a word is the complement of the others and the data bit moves on.
std::vector<int> StuffedWords(const std::vector<std::uint8_t>& bits, int w)
{
    std::vector<int> words;
    const std::size_t n = bits.size();
    const int ones = (1 << w) - 1;
    for (std::size_t i = 0; i < n;) {
        int word = 0;
        for (int b = 0; b < w - 1; ++b) {
            const std::size_t k = i + static_cast<std::size_t>(b);
            word = (word << 1) | (k >= n || bits[k] ? 1 : 0);
        }
        const int head = word; // the first w - 1 bits
        if (head == 0) {
            words.push_back(1);
            i += static_cast<std::size_t>(w - 1);
        } else if (head == ones >> 1) {
            words.push_back(ones - 1);
            i += static_cast<std::size_t>(w - 1);
        } else {
            const std::size_t k = i + static_cast<std::size_t>(w - 1);
            words.push_back((head << 1) | (k >= n || bits[k] ? 1 : 0));
            i += static_cast<std::size_t>(w);
        }
    }
    // Padding with ones must not leave a word of all ones either.
    if (!words.empty() && words.back() == ones)
        words.back() = ones - 1;
    return words;
}

template <typename Bits> void PutBits(Bits& out, int value, int count)
{
    for (int b = count - 1; b >= 0; --b)
        out.push_back(static_cast<typename Bits::value_type>((value >> b) & 1));
}

class Grid {
public:
    explicit Grid(int size) : size_(size), m_(static_cast<std::size_t>(size * size), '0') {}
    void Set(int x, int y, bool dark = true)
    {
        m_[static_cast<std::size_t>(y * size_ + x)] = dark ? '1' : '0';
    }
    std::string Take() { return std::move(m_); }

private:
    int size_;
    std::string m_;
};

void DrawFinder(Grid& g, int centre, bool compact)
{
    const int reach = compact ? 4 : 6;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            g.Set(centre + dx, centre + dy, std::max(std::abs(dx), std::abs(dy)) % 2 == 0);
    // Orientation patterns in the corners of the mode message ring: three dark modules top
    // left, two top right, one bottom right.
    const int r = reach + 1;
    g.Set(centre - r, centre - r);
    g.Set(centre - r + 1, centre - r);
    g.Set(centre - r, centre - r + 1);
    g.Set(centre + r, centre - r);
    g.Set(centre + r, centre - r + 1);
    g.Set(centre + r, centre + r - 1);
}

// The mode message: layers and data-word count, protected by GF(16) Reed-Solomon, clockwise
// around the finder from its top-left corner.
void DrawModeMessage(Grid& g, int centre, bool compact, int layers, int dataWords)
{
    std::vector<bool> bits;
    std::vector<int> nibbles;
    const int value =
        compact ? ((layers - 1) << 6) | (dataWords - 1) : ((layers - 1) << 11) | (dataWords - 1);
    const int count = compact ? 2 : 4;
    for (int k = count - 1; k >= 0; --k)
        nibbles.push_back((value >> (4 * k)) & 0xF);
    static const Galois gf4(4, 0x13);
    const std::vector<int> check = gf4.Check(nibbles, compact ? 5 : 6);
    for (int v : nibbles)
        PutBits(bits, v, 4);
    for (int v : check)
        PutBits(bits, v, 4);
    const int side = compact ? 7 : 10;
    const int r = compact ? 5 : 7;
    for (int i = 0; i < side; ++i) {
        // Full-range symbols skip the reference grid line through the centre.
        const int offset = compact ? centre - 3 + i : centre - 5 + i + i / 5;
        g.Set(offset, centre - r, bits[static_cast<std::size_t>(i)]);
        g.Set(centre + r, offset, bits[static_cast<std::size_t>(i + side)]);
        g.Set(offset, centre + r, bits[static_cast<std::size_t>(3 * side - 1 - i)]);
        g.Set(centre - r, offset, bits[static_cast<std::size_t>(4 * side - 1 - i)]);
    }
}

void DrawReferenceGrid(Grid& g, int centre, int size, int base)
{
    for (int i = 0, j = 0; i < base / 2 - 1; i += 15, j += 16)
        for (int k = centre & 1; k < size; k += 2) {
            g.Set(centre - j, k);
            g.Set(centre + j, k);
            g.Set(k, centre - j);
            g.Set(k, centre + j);
        }
}

// The data layers from the outside in, each two modules thick and read in dominoes
// along its four sides, counter-clockwise from the top-left corner.
void DrawData(Grid& g, const std::vector<std::uint8_t>& bits, bool compact, int layers, int size)
{
    const int base = BaseSize(compact, layers);
    std::vector<int> at(static_cast<std::size_t>(base));
    if (compact) {
        for (int k = 0; k < base; ++k)
            at[static_cast<std::size_t>(k)] = k;
    } else {
        // Skip the reference grid lines, every 16th module counted from the centre.
        const int half = base / 2;
        const int centre = size / 2;
        for (int k = 0; k < half; ++k) {
            const int shift = k + k / 15;
            at[static_cast<std::size_t>(half - k - 1)] = centre - shift - 1;
            at[static_cast<std::size_t>(half + k)] = centre + shift + 1;
        }
    }
    auto A = [&](int k) { return at[static_cast<std::size_t>(k)]; };
    auto bit = [&](std::size_t k) { return k < bits.size() && bits[k]; };
    std::size_t start = 0;
    for (int layer = 0; layer < layers; ++layer) {
        const int dominoes = (layers - layer) * 4 + (compact ? 9 : 12);
        const int lo = 2 * layer;
        const int hi = base - 1 - 2 * layer;
        const std::size_t sideBits = static_cast<std::size_t>(2 * dominoes);
        for (int j = 0; j < dominoes; ++j) {
            for (int k = 0; k < 2; ++k) {
                const std::size_t o = static_cast<std::size_t>(2 * j + k);
                if (bit(start + o))
                    g.Set(A(lo + k), A(lo + j)); // left side, downwards
                if (bit(start + sideBits + o))
                    g.Set(A(lo + j), A(hi - k)); // bottom, rightwards
                if (bit(start + 2 * sideBits + o))
                    g.Set(A(hi - k), A(hi - j)); // right side, upwards
                if (bit(start + 3 * sideBits + o))
                    g.Set(A(hi - j), A(lo + k)); // top, leftwards
            }
        }
        start += 4 * sideBits;
    }
}

} // namespace

std::vector<std::uint8_t> AztecHighLevelBits(std::string_view bytes)
{
    std::vector<std::uint8_t> bits;
    bits.reserve(bytes.size() * 6);
    HighLevelEncoder(bits).Encode(bytes);
    return bits;
}

TvnAztecSymbol EncodeAztec(std::string_view bytes, TvnMatrix& grid)
{
    grid.Clear();
    if (bytes.empty())
        RaiseBarcodeError(erEmptyCode);
    const std::vector<std::uint8_t> bits = AztecHighLevelBits(bytes);

    // Candidates from the smallest; a compact symbol before a full-range one of its size.
    TvnAztecSymbol chosen;
    std::vector<int> words;
    int stuffedSize = 0;
    for (int size = 15; size <= 151 && chosen.Layers == 0; size += 2) {
        for (bool compact : {true, false}) {
            const int maxLayers = compact ? 4 : 32;
            int layers = 0;
            for (int l = 1; l <= maxLayers; ++l)
                if (SymbolSize(compact, l) == size)
                    layers = l;
            if (layers == 0)
                continue;
            const int w = WordSizeFor(layers);
            const int total = TotalBits(compact, layers) / w;
            // Stuffing only adds bits: a symbol whose data room is short of the bits as they
            // stand is passed over without stuffing them.
            const int room = total - ((23 * total + 99) / 100 + 3);
            if (static_cast<long>(bits.size()) > static_cast<long>(room) * w)
                continue;
            // The stuffed words depend on the word size only.
            if (w != stuffedSize) {
                words = StuffedWords(bits, w);
                stuffedSize = w;
            }
            const int n = static_cast<int>(words.size());
            const int ecc = total - n;
            if (n > (compact ? 64 : 2048) || ecc < (23 * total + 99) / 100 + 3)
                continue;
            chosen = {compact, layers, size, w, n, total};
            break;
        }
    }
    if (chosen.Layers == 0)
        // The data codewords of the largest symbol at the minimum error correction.
        RaiseBarcodeError(erOutOfMaxCapacity, 1664 - (23 * 1664 + 99) / 100 - 3);

    const int w = chosen.WordSize;
    const std::vector<int> check = FieldFor(w).Check(words, chosen.TotalWords - chosen.DataWords);
    // The bits a whole codeword cannot fill come first, as zeros.
    const std::size_t total = static_cast<std::size_t>(TotalBits(chosen.Compact, chosen.Layers));
    std::vector<std::uint8_t> message(total, 0);
    std::size_t at = total % static_cast<std::size_t>(w);
    auto put = [&](int v) {
        for (int b = w - 1; b >= 0; --b)
            message[at++] = static_cast<std::uint8_t>((v >> b) & 1);
    };
    for (int v : words)
        put(v);
    for (int v : check)
        put(v);

    Grid g(chosen.Size);
    const int centre = chosen.Size / 2;
    if (!chosen.Compact)
        DrawReferenceGrid(g, centre, chosen.Size, BaseSize(false, chosen.Layers));
    DrawFinder(g, centre, chosen.Compact);
    DrawModeMessage(g, centre, chosen.Compact, chosen.Layers, chosen.DataWords);
    DrawData(g, message, chosen.Compact, chosen.Layers, chosen.Size);
    grid.Assign(chosen.Size, chosen.Size, g.Take());
    return chosen;
}

} // namespace vantu::barcode
