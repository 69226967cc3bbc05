/*
 * Turns a byte string into an ECC 200 Data Matrix module grid. CreateMatrix runs the steps in a
 * fixed order. Encode fills codewords_ with ASCII-encodation codewords, ChooseSize picks the table
 * row into sizeRow_, Pad fills padded_ up to that row's data capacity, and AddErrorCorrection
 * writes the padded data and the interleaved Reed-Solomon codewords into sequence_. dmGrid then
 * hands sizeRow_ and sequence_ to PlaceCodewords, which draws the finder patterns and sets each
 * codeword bit at the cell the Placement class maps it to. The Reed-Solomon field and the
 * per-block coders are built once on first use and shared by every encoding.
 */
#include "vnDataMatrix.h"

#include "barcode/core/vnErrors.h"

#include <memory>
#include <utility>

namespace vantu::barcode {

namespace {

// Codeword that makes the next ASCII-encodation codeword stand for a byte of 128 or more.
constexpr std::uint8_t kUpperShift = 235;
// The first pad codeword; Pad derives every later pad from it.
constexpr std::uint8_t kPad = 129;
constexpr unsigned kPrimitivePolynomial = 301; // x^8 + x^5 + x^3 + x^2 + 1

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// The standard's placement of codeword bits into the mapping matrix. Every cell ends up
// holding codeword * 8 + bit (bit 0 the most significant), or one of the two markers below.
class Placement {
public:
    static constexpr int kEmpty = -1;     // left light
    static constexpr int kFixedDark = -2; // dark module of the fixed bottom-right square

    // The whole map is built here, so a Placement is only read afterwards through Cell.
    Placement(int rows, int columns)
        : nrow_(rows), ncol_(columns), cells_(static_cast<std::size_t>(rows * columns), kEmpty)
    {
        Run();
    }

    // Returns codeword * 8 + bit or one of the two markers; row and column must lie inside the
    // mapping matrix, since the vector index is not checked.
    int Cell(int row, int column) const { return cells_[Index(row, column)]; }

private:
    std::size_t Index(int row, int column) const
    {
        return static_cast<std::size_t>(row * ncol_ + column);
    }
    bool Free(int row, int column) const { return cells_[Index(row, column)] == kEmpty; }

    // Bits of a shape that fall outside the matrix wrap around to the opposite side.
    void Module(int row, int column, int codeword, int bit)
    {
        // With 10 mapping rows, row -1 becomes 9 and the column moves by 4 - (14 % 8) = -2.
        if (row < 0) {
            row += nrow_;
            column += 4 - ((nrow_ + 4) % 8);
        }
        if (column < 0) {
            column += ncol_;
            row += 4 - ((ncol_ + 4) % 8);
        }
        // Storing codeword * 8 + bit lets PlaceCodewords recover the codeword as cell / 8 and the
        // bit as cell % 8.
        cells_[Index(row, column)] = codeword * 8 + bit;
    }

    // The regular shape: its eighth bit sits at (row, column).
    void Utah(int row, int column, int cw)
    {
        // Bits 0 and 1 take the top row's two left cells, bits 2 to 4 the middle row's three, and
        // bits 5 to 7 the bottom row's three, each left to right.
        Module(row - 2, column - 2, cw, 0);
        Module(row - 2, column - 1, cw, 1);
        Module(row - 1, column - 2, cw, 2);
        Module(row - 1, column - 1, cw, 3);
        Module(row - 1, column, cw, 4);
        Module(row, column - 2, cw, 5);
        Module(row, column - 1, cw, 6);
        Module(row, column, cw, 7);
    }

    // Taken when the sweep reaches (nrow_, 0): three bits at the left end of the bottom row, five
    // at the top of the right edge.
    void Corner1(int cw)
    {
        Module(nrow_ - 1, 0, cw, 0);
        Module(nrow_ - 1, 1, cw, 1);
        Module(nrow_ - 1, 2, cw, 2);
        Module(0, ncol_ - 2, cw, 3);
        Module(0, ncol_ - 1, cw, 4);
        Module(1, ncol_ - 1, cw, 5);
        Module(2, ncol_ - 1, cw, 6);
        Module(3, ncol_ - 1, cw, 7);
    }

    // Taken when ncol_ is not a multiple of 4: three bits at the foot of the left column, four at
    // the right end of the top row and one below them.
    void Corner2(int cw)
    {
        Module(nrow_ - 3, 0, cw, 0);
        Module(nrow_ - 2, 0, cw, 1);
        Module(nrow_ - 1, 0, cw, 2);
        Module(0, ncol_ - 4, cw, 3);
        Module(0, ncol_ - 3, cw, 4);
        Module(0, ncol_ - 2, cw, 5);
        Module(0, ncol_ - 1, cw, 6);
        Module(1, ncol_ - 1, cw, 7);
    }

    // Taken when ncol_ % 8 is 4. Such a width is a multiple of 4, so this and Corner2 never both
    // fire.
    void Corner3(int cw)
    {
        Module(nrow_ - 3, 0, cw, 0);
        Module(nrow_ - 2, 0, cw, 1);
        Module(nrow_ - 1, 0, cw, 2);
        Module(0, ncol_ - 2, cw, 3);
        Module(0, ncol_ - 1, cw, 4);
        Module(1, ncol_ - 1, cw, 5);
        Module(2, ncol_ - 1, cw, 6);
        Module(3, ncol_ - 1, cw, 7);
    }

    // Taken when ncol_ is a multiple of 8, at row nrow_ + 4, column 2: one bit in each bottom
    // corner and six in a two-by-three block at the top right.
    void Corner4(int cw)
    {
        Module(nrow_ - 1, 0, cw, 0);
        Module(nrow_ - 1, ncol_ - 1, cw, 1);
        Module(0, ncol_ - 3, cw, 2);
        Module(0, ncol_ - 2, cw, 3);
        Module(0, ncol_ - 1, cw, 4);
        Module(1, ncol_ - 3, cw, 5);
        Module(1, ncol_ - 2, cw, 6);
        Module(1, ncol_ - 1, cw, 7);
    }

    // Diagonal sweeps up-right and down-left, starting at row 4, column 0.
    void Run()
    {
        // cw numbers codewords in placement order, so cell values follow the order of the codeword
        // sequence.
        int cw = 0;
        int row = 4;
        int column = 0;
        do {
            // The corner tests come before each pair of sweeps and only match at the start
            // position of a pair.
            if (row == nrow_ && column == 0)
                Corner1(cw++);
            if (row == nrow_ - 2 && column == 0 && ncol_ % 4 != 0)
                Corner2(cw++);
            if (row == nrow_ - 2 && column == 0 && ncol_ % 8 == 4)
                Corner3(cw++);
            if (row == nrow_ + 4 && column == 2 && ncol_ % 8 == 0)
                Corner4(cw++);
            do {
                // A sweep still steps through positions that are outside the matrix or already
                // filled, but it places no shape there.
                if (row < nrow_ && column >= 0 && Free(row, column))
                    Utah(row, column, cw++);
                row -= 2;
                column += 2;
            } while (row >= 0 && column < ncol_);
            // Steps from where the up-right sweep ended to the start of the down-left sweep.
            row += 1;
            column += 3;
            do {
                if (row >= 0 && column < ncol_ && Free(row, column))
                    Utah(row, column, cw++);
                row += 2;
                column -= 2;
            } while (row < nrow_ && column >= 0);
            // Steps to the start of the next up-right sweep.
            row += 3;
            column += 1;
        } while (row < nrow_ || column < ncol_);

        // Sizes whose matrix is four modules larger than their codewords fill the corner
        // with a fixed pattern: dark at the corner and diagonally above-left of it.
        if (Free(nrow_ - 1, ncol_ - 1)) {
            // In a 12x12 symbol the 10x10 mapping has 100 modules and 8 * (5 + 7) = 96 bits, which
            // leaves four. Two of them are set dark here; the other two stay kEmpty, and
            // PlaceCodewords draws them light.
            cells_[Index(nrow_ - 1, ncol_ - 1)] = kFixedDark;
            cells_[Index(nrow_ - 2, ncol_ - 2)] = kFixedDark;
        }
    }

    int nrow_;
    int ncol_;
    // Row-major, nrow_ * ncol_ entries, each starting as kEmpty.
    std::vector<int> cells_;
};

} // namespace

// A function-local static: it is built on the first call, the language makes that construction
// thread-safe, and every later call shares it.
const TvnReedSolomon& DataMatrixReedSolomon()
{
    static const TvnReedSolomon rs(kPrimitivePolynomial);
    return rs;
}

namespace {

// One coder per error-correction count any size uses, made once for the process.
const TvnRSBlockCoder& BlockCoder(int eccPerBlock)
{
    // Filled on the first call. Index n holds the coder for n error-correction codewords per
    // block; indexes that no size uses stay null, so eccPerBlock must be the EccPerBlock() of a
    // valid size.
    static const std::vector<std::unique_ptr<TvnRSBlockCoder>> coders = [] {
        std::vector<std::unique_ptr<TvnRSBlockCoder>> c;
        for (const TvnDataMatrixSize& size : kDataMatrixSizes) {
            const auto n = static_cast<std::size_t>(size.EccPerBlock());
            // Row 0 is all zero (EccPerBlock gives 0) and gets no coder.
            if (!size.Valid())
                continue;
            if (c.size() <= n)
                c.resize(n + 1);
            // Sizes with the same count share one coder: 24x24 (24 / 1) and 16x36 (24 / 1) both
            // use index 24.
            if (!c[n])
                c[n] = std::make_unique<TvnRSBlockCoder>(DataMatrixReedSolomon(),
                                                         size.EccPerBlock(), 1);
        }
        return c;
    }();
    return *coders[static_cast<std::size_t>(eccPerBlock)];
}

} // namespace

// Only the settings are copied here; the codeword vectors stay empty until CreateMatrix.
TvnDataMatrix::TvnDataMatrix(const TvnParams& params)
    : settings_{params.DataMatrix.Encoding(),
                params.DataMatrix.Version(),
                params.ECI,
                params.SegmentCount,
                params.SegmentIndex,
                params.FileID,
                params.GS1}
{
    const TvnDataMatrixVersion v = settings_.Version;
    // A version outside the table falls back to automatic, so ChooseSize can index
    // kDataMatrixSizes with it.
    if (v < vnDMAutomatic || static_cast<std::size_t>(v) >= kDataMatrixSizes.size())
        settings_.Version = vnDMAutomatic;
}

const std::vector<std::uint8_t>& TvnDataMatrix::Encode(std::string_view bytes)
{
    // Each call starts from an empty codewords_, so repeated calls do not accumulate.
    currentEncodation_ = dmeASCII;
    codewords_.clear();
    // The +1 leaves room for a leading FNC1; a byte of 128 or more takes two codewords, so this is
    // only a first guess.
    codewords_.reserve(bytes.size() + 1);
    // GS1: FNC1 first, and FNC1 for every GS that separates two fields.
    constexpr std::uint8_t kFnc1 = 232;
    if (settings_.GS1)
        codewords_.push_back(kFnc1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // GS becomes FNC1 only in GS1 mode; otherwise it is encoded as the ordinary byte 0x1D.
        if (settings_.GS1 && c == 0x1D) {
            codewords_.push_back(kFnc1);
        } else if (IsDigit(c) && i + 1 < bytes.size() &&
                   IsDigit(static_cast<unsigned char>(bytes[i + 1]))) {
            // Two digits share one codeword: '4' then '2' gives 130 + 42 = 172.
            const int pair = (c - '0') * 10 + (bytes[i + 1] - '0');
            codewords_.push_back(static_cast<std::uint8_t>(130 + pair));
            ++i;
        } else if (c < 128) {
            // 'A' (65) becomes 66.
            codewords_.push_back(static_cast<std::uint8_t>(c + 1));
        } else {
            // Byte 201 becomes 235 followed by 74.
            codewords_.push_back(kUpperShift);
            codewords_.push_back(static_cast<std::uint8_t>(c - 127));
        }
    }
    return codewords_;
}

bool TvnDataMatrix::CreateMatrix(std::string_view bytes)
{
    // Reset first. If a capacity error is raised later, dmGrid still sees the automatic row and
    // yields an empty grid rather than an earlier symbol.
    sizeRow_ = vnDMAutomatic;
    padded_.clear();
    sequence_.clear();
    if (bytes.empty())
        return false;
    // The order matters: ChooseSize reads codewords_, Pad reads the chosen row through DataSize,
    // and AddErrorCorrection reads padded_.
    Encode(bytes);
    ChooseSize();
    Pad();
    AddErrorCorrection();
    return true;
}

void TvnDataMatrix::ChooseSize()
{
    const auto count = static_cast<int>(codewords_.size());
    if (settings_.Version != vnDMAutomatic) {
        const TvnDataMatrixSize& fixed = kDataMatrixSizes[settings_.Version];
        // A fixed size that is too small is refused; no larger size is tried.
        if (count > fixed.DataCodewords)
            RaiseBarcodeError(erOutOfMaxCapacity, fixed.DataCodewords);
        sizeRow_ = settings_.Version;
        return;
    }
    // Starts past row 0 and takes the first row that fits. 20 codewords skip 18x18 (18) and land
    // on 20x20 (22).
    for (std::size_t row = 1; row < kDataMatrixSizes.size(); ++row)
        if (kDataMatrixSizes[row].DataCodewords >= count) {
            sizeRow_ = static_cast<TvnDataMatrixVersion>(row);
            return;
        }
    // More than 1558 codewords fit no size.
    RaiseBarcodeError(erOutOfMaxCapacity, kDataMatrixMaxCodewords);
}

void TvnDataMatrix::Pad()
{
    const auto total = static_cast<std::size_t>(DataSize());
    padded_ = codewords_;
    padded_.reserve(total);
    // The first pad is 129 as it stands; randomising starts with the second pad.
    if (padded_.size() < total)
        padded_.push_back(kPad);
    // The 253-state randomising keeps long runs of padding from forming regular patterns.
    while (padded_.size() < total) {
        // The 1-based position of the codeword being added.
        const int position = static_cast<int>(padded_.size()) + 1;
        // For 12x12 with 3 data codewords, 129 goes in at position 4. At position 5, 149 * 5 % 253
        // = 239, so 129 + 239 + 1 = 370, and subtracting 254 gives 116.
        int value = kPad + (149 * position) % 253 + 1;
        if (value > 254)
            value -= 254;
        padded_.push_back(static_cast<std::uint8_t>(value));
    }
}

void TvnDataMatrix::AddErrorCorrection()
{
    const TvnDataMatrixSize& size = Size();
    const int blocks = size.Blocks;
    const int eccPerBlock = size.EccPerBlock();
    sequence_ = padded_;
    // Data first, then room for the error correction; the loop below overwrites every added slot.
    sequence_.resize(static_cast<std::size_t>(size.DataCodewords + size.EccCodewords));

    // Codeword k goes to block k mod Blocks. That also gives the one size whose blocks differ
    // in length, 144x144, its first eight blocks of 156 data codewords and last two of 155.
    const TvnRSBlockCoder& coder = BlockCoder(eccPerBlock);
    std::vector<std::uint8_t> blockData;
    std::vector<std::uint8_t> ecc(static_cast<std::size_t>(eccPerBlock));
    // For 52x52 (2 blocks of 42), block 1 takes data codewords 1, 3, ..., 203, and its j-th error
    // codeword lands at 204 + 1 + 2j.
    for (int block = 0; block < blocks; ++block) {
        blockData.clear();
        for (int k = block; k < size.DataCodewords; k += blocks)
            blockData.push_back(padded_[static_cast<std::size_t>(k)]);
        // Writes eccPerBlock codewords for this block into ecc.
        coder.Encode(blockData.data(), blockData.size(), ecc.data());
        for (int j = 0; j < eccPerBlock; ++j)
            sequence_[static_cast<std::size_t>(size.DataCodewords + block + j * blocks)] =
                ecc[static_cast<std::size_t>(j)];
    }
}

void TvnDataMatrix::dmGrid(TvnMatrix& grid) const
{
    // Before any successful CreateMatrix, sizeRow_ is automatic, so the grid comes back empty.
    PlaceCodewords(sizeRow_, sequence_, grid);
}

void TvnDataMatrix::PlaceCodewords(TvnDataMatrixVersion sizeRow,
                                   const std::vector<std::uint8_t>& sequence, TvnMatrix& grid)
{
    const auto row = static_cast<std::size_t>(sizeRow);
    // Row 0 has no geometry to draw.
    if (row == 0 || row >= kDataMatrixSizes.size()) {
        grid.Clear();
        return;
    }
    const TvnDataMatrixSize& size = kDataMatrixSizes[row];
    if (sequence.size() != static_cast<std::size_t>(size.DataCodewords + size.EccCodewords)) {
        grid.Clear();
        return;
    }
    const int width = size.SymbolWidth();
    const int height = size.SymbolHeight();
    // Every module starts light; only dark modules are written below.
    std::string modules(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), '0');

    // Finder patterns: every region's frame is RegionWidth + 2 by RegionHeight + 2 modules,
    // both even, so the alternating edges line up from one region to the next.
    const int frameW = size.RegionWidth + 2;
    const int frameH = size.RegionHeight + 2;
    // inRow and inColumn give the position inside the current region's frame and restart every
    // frameH rows and every frameW columns.
    for (int row = 0, inRow = 0; row < height; ++row, inRow = inRow + 1 == frameH ? 0 : inRow + 1) {
        char* line = modules.data() + static_cast<std::ptrdiff_t>(row) * width;
        for (int column = 0, inColumn = 0; column < width;
             ++column, inColumn = inColumn + 1 == frameW ? 0 : inColumn + 1) {
            bool dark = false;
            // The left column and the bottom row are solid. The top row is dark at even positions
            // and the right column at odd rows, so a 10x10 symbol has its top row dark at columns
            // 0, 2, 4, 6 and 8 and its right column dark at rows 1, 3, 5 and 7.
            if (inColumn == 0 || inRow == frameH - 1)
                dark = true;
            else if (inRow == 0)
                dark = inColumn % 2 == 0;
            else if (inColumn == frameW - 1)
                dark = inRow % 2 == 1;
            if (dark)
                line[column] = '1';
        }
    }

    // Placement takes rows first, then columns.
    const Placement placement(size.MappingHeight, size.MappingWidth);
    std::vector<int> symbolColumns(static_cast<std::size_t>(size.MappingWidth));
    // Each mapping column skips its own region's left frame column and the two frame columns of
    // every region before it. In 32x32 (regions 14 wide), mapping column 14 lands at 14 + 1 + 2 =
    // 17.
    for (int column = 0; column < size.MappingWidth; ++column)
        symbolColumns[static_cast<std::size_t>(column)] =
            column + 1 + 2 * (column / size.RegionWidth);
    for (int row = 0; row < size.MappingHeight; ++row) {
        // Rows shift the same way, past each region's top frame row.
        const int symbolRow = row + 1 + 2 * (row / size.RegionHeight);
        char* line = modules.data() + static_cast<std::ptrdiff_t>(symbolRow) * width;
        for (int column = 0; column < size.MappingWidth; ++column) {
            const int cell = placement.Cell(row, column);
            bool dark = cell == Placement::kFixedDark;
            if (cell >= 0)
                dark = (sequence[static_cast<std::size_t>(cell / 8)] >> (7 - cell % 8)) & 1;
            if (dark)
                line[symbolColumns[static_cast<std::size_t>(column)]] = '1';
        }
    }
    grid.Assign(width, height, std::move(modules));
}

void EncodeDataMatrix(const std::string& utf8, const TvnParams& params, TvnMatrix& grid)
{
    // Cleared before anything can throw, so a capacity error leaves the grid empty.
    grid.Clear();
    if (utf8.empty())
        return;
    TvnDataMatrix symbol(params);
    if (symbol.CreateMatrix(utf8))
        symbol.dmGrid(grid);
}

} // namespace vantu::barcode
