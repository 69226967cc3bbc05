/*
 * Builds GF(256) arithmetic from a primitive polynomial and uses it to compute Reed-Solomon
 * error-correction codewords. The field constructor fills exponent and logarithm tables, which
 * Multiply and Generator read. The block coder takes the generator once, expands it into a 256-row
 * product table, then divides each data block by it using only lookups and XORs.
 * TvnReedSolomon::Encode builds a fresh coder on each call.
 */
#include "ReedSolomon.h"

#include <utility>

namespace vantu::barcode {

TvnReedSolomon::TvnReedSolomon(unsigned primitivePolynomial)
{
    // Walks the powers of alpha = 2: each step doubles x and, when bit 8 appears, reduces by the
    // polynomial, so exp_[i] = alpha^i and log_ inverts that.
    unsigned x = 1;
    for (int i = 0; i < 255; ++i) {
        exp_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(x);
        log_[x] = i;
        x <<= 1;
        if (x & 0x100)
            x ^= primitivePolynomial;
    }
    // exp_[255] wraps to alpha^0; log_[0] = -1 marks zero, which has no logarithm, so Multiply
    // must test for zero before reading log_.
    exp_[255] = exp_[0];
    log_[0] = -1;
}

std::uint8_t TvnReedSolomon::Multiply(std::uint8_t a, std::uint8_t b) const
{
    if (a == 0 || b == 0)
        return 0;
    return exp_[static_cast<std::size_t>((log_[a] + log_[b]) % 255)];
}

std::vector<std::uint8_t> TvnReedSolomon::Generator(int n, int firstRoot) const
{
    // Multiplies in one factor (x + alpha^(firstRoot+i)) per step, highest power first; with n = 1
    // and firstRoot = 0 the root is 1 and g becomes {1, 1}.
    std::vector<std::uint8_t> g{1};
    for (int i = 0; i < n; ++i) {
        const std::uint8_t root = Exp(firstRoot + i);
        std::vector<std::uint8_t> next(g.size() + 1, 0);
        for (std::size_t k = 0; k < g.size(); ++k) {
            next[k] ^= g[k];
            next[k + 1] ^= Multiply(g[k], root);
        }
        g = std::move(next);
    }
    return g;
}

std::vector<std::uint8_t> TvnReedSolomon::Encode(const std::vector<std::uint8_t>& data, int n,
                                                 int firstRoot) const
{
    // n <= 0 returns an empty vector without building a coder.
    std::vector<std::uint8_t> rem(static_cast<std::size_t>(n > 0 ? n : 0), 0);
    if (n <= 0)
        return rem;
    const TvnRSBlockCoder coder(*this, n, firstRoot);
    coder.Encode(data.data(), data.size(), rem.data());
    return rem;
}

TvnRSBlockCoder::TvnRSBlockCoder(const TvnReedSolomon& field, int n, int firstRoot)
    : n_(n > 0 ? n : 0), stride_((n_ + 16) & ~15)
{
    products_.assign(static_cast<std::size_t>(stride_) * 256, 0);
    const std::vector<std::uint8_t> g = field.Generator(n_, firstRoot);
    // Multiplication by a constant is linear over XOR: the rows of the eight powers of two
    // give every other row as the XOR of two rows already made.
    for (int bit = 0; bit < 8; ++bit) {
        std::uint8_t* row = products_.data() + static_cast<std::size_t>(stride_) * (1u << bit);
        for (int k = 0; k < n_; ++k)
            row[k] = field.Multiply(g[static_cast<std::size_t>(k) + 1],
                                    static_cast<std::uint8_t>(1u << bit));
    }
    for (unsigned f = 3; f < 256; ++f) {
        // low isolates the lowest set bit, so for f = 6 row 6 = row 4 XOR row 2, both built
        // earlier; powers of two were filled above and are skipped.
        const unsigned low = f & (0u - f);
        if (low == f)
            continue;
        std::uint8_t* row = products_.data() + static_cast<std::size_t>(stride_) * f;
        const std::uint8_t* a = products_.data() + static_cast<std::size_t>(stride_) * (f ^ low);
        const std::uint8_t* b = products_.data() + static_cast<std::size_t>(stride_) * low;
        for (int k = 0; k < stride_; ++k)
            row[k] = a[k] ^ b[k];
    }
}

void TvnRSBlockCoder::Encode(const std::uint8_t* data, std::size_t length, std::uint8_t* ecc) const
{
    // Two remainders used in turn, each one byte longer than the stride so the shifted read
    // past the last codeword sees a zero.
    std::vector<std::uint8_t> buffers(2 * (static_cast<std::size_t>(stride_) + 1), 0);
    std::uint8_t* cur = buffers.data();
    std::uint8_t* next = cur + stride_ + 1;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t* row =
            products_.data() + static_cast<std::size_t>(stride_) * (data[i] ^ cur[0]);
        for (int k = 0; k < stride_; ++k)
            next[k] = static_cast<std::uint8_t>(cur[k + 1] ^ row[k]);
        std::swap(cur, next);
    }
    for (int k = 0; k < n_; ++k)
        ecc[k] = cur[k];
}

} // namespace vantu::barcode
