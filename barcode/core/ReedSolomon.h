#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantu::barcode {

// Reed-Solomon over GF(256) for one primitive polynomial. QR Code uses 285 with generator
// roots starting at alpha^0; Data Matrix uses 301 with roots starting at alpha^1.
class TvnReedSolomon {
public:
    explicit TvnReedSolomon(unsigned primitivePolynomial);

    std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) const;
    std::uint8_t Exp(int power) const { return exp_[static_cast<std::size_t>(power % 255)]; }
    int Log(std::uint8_t value) const { return log_[value]; }

    // Generator coefficients g[0..n], highest power first (g[0] == 1), for roots
    // alpha^firstRoot .. alpha^(firstRoot + n - 1).
    std::vector<std::uint8_t> Generator(int n, int firstRoot) const;

    // The n error-correction codewords of data, in transmission order.
    std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& data, int n,
                                     int firstRoot) const;

private:
    std::array<std::uint8_t, 256> exp_{};
    std::array<int, 256> log_{};
};

// Encodes many blocks with the same number of error-correction codewords. The products of
// the generator with every byte value are made once, so each data codeword costs one shift
// and one XOR of the remainder instead of n field multiplications.
class TvnRSBlockCoder {
public:
    TvnRSBlockCoder(const TvnReedSolomon& field, int n, int firstRoot);

    int EccCount() const { return n_; }
    // Writes the n error-correction codewords of data[0..length) to ecc.
    void Encode(const std::uint8_t* data, std::size_t length, std::uint8_t* ecc) const;

private:
    int n_;
    int stride_;
    // Row f: f times the generator coefficients g[1..n], then zeros up to stride_.
    std::vector<std::uint8_t> products_;
};

} // namespace vantu::barcode
