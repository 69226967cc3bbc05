#include "ReedSolomon.h"

namespace vantu::barcode {

TvnReedSolomon::TvnReedSolomon(unsigned primitivePolynomial)
{
    unsigned x = 1;
    for (int i = 0; i < 255; ++i) {
        exp_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(x);
        log_[x] = i;
        x <<= 1;
        if (x & 0x100)
            x ^= primitivePolynomial;
    }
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
    const std::vector<std::uint8_t> g = Generator(n, firstRoot);
    std::vector<std::uint8_t> rem(static_cast<std::size_t>(n), 0);
    for (std::uint8_t d : data) {
        const std::uint8_t factor = d ^ (n > 0 ? rem[0] : 0);
        for (int k = 0; k + 1 < n; ++k)
            rem[static_cast<std::size_t>(k)] = rem[static_cast<std::size_t>(k) + 1] ^
                                               Multiply(g[static_cast<std::size_t>(k) + 1], factor);
        if (n > 0)
            rem[static_cast<std::size_t>(n) - 1] = Multiply(g[static_cast<std::size_t>(n)], factor);
    }
    return rem;
}

} // namespace vantu::barcode
