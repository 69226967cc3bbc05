/*
 * Stores a barcode module grid as a row-major string, with bounds-checked cell access, sequential
 * filling through a cursor, one backup copy and a text dump.
 */
#include "TvnMatrix.h"

#include <utility>

namespace vantu::barcode {

void TvnMatrix::Init(int columns, int rows)
{
    nc_ = columns > 0 ? columns : 0;
    nr_ = rows > 0 ? rows : 0;
    // Both Init and Assign drop the backup and rewind the cursor.
    modules_.assign(static_cast<std::size_t>(nc_) * static_cast<std::size_t>(nr_), '0');
    backup_.clear();
    cursor_ = 0;
}

void TvnMatrix::Assign(int columns, int rows, std::string modules)
{
    nc_ = columns > 0 ? columns : 0;
    nr_ = rows > 0 ? rows : 0;
    modules_ = std::move(modules);
    modules_.resize(static_cast<std::size_t>(nc_) * static_cast<std::size_t>(nr_), '0');
    backup_.clear();
    cursor_ = 0;
}

char TvnMatrix::Get(int column, int row) const
{
    if (!Inside(column, row))
        return ' ';
    // Index is row * nc_ + column: column 2 of row 1 in a 5-wide grid is index 7.
    return modules_[static_cast<std::size_t>(row) * nc_ + column];
}

void TvnMatrix::Set(int column, int row, char module)
{
    if (Inside(column, row))
        modules_[static_cast<std::size_t>(row) * nc_ + column] = module;
}

void TvnMatrix::Append(char module)
{
    // Writes past the last module are dropped without notice.
    if (cursor_ < modules_.size())
        modules_[cursor_++] = module;
}

std::string TvnMatrix::ToText() const
{
    std::string out;
    // One extra byte per row for its newline.
    out.reserve(modules_.size() + nr_);
    for (int r = 0; r < nr_; ++r) {
        for (int c = 0; c < nc_; ++c)
            out += IsDark(c, r) ? '1' : '0';
        out += '\n';
    }
    return out;
}

} // namespace vantu::barcode
