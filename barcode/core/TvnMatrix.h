#pragma once

#include <string>

namespace vantu::barcode {

// A module grid: one character per module in row-major order. Characters with an odd
// code are dark, even ones light, so encoders can tag function patterns ("2"/"3", ...)
// without changing what is drawn.
class TvnMatrix {
public:
    TvnMatrix() = default;
    TvnMatrix(int columns, int rows) { Init(columns, rows); }

    // Resizes to columns x rows with every module "0" and the write cursor at the start.
    void Init(int columns, int rows);
    void Clear() { Init(0, 0); }
    // Takes columns x rows module characters at once, row-major; a string of another length
    // is cut or filled with "0".
    void Assign(int columns, int rows, std::string modules);

    int NC() const { return nc_; }
    int NR() const { return nr_; }
    bool Empty() const { return nc_ == 0 || nr_ == 0; }

    // Outside the grid: a space.
    char Get(int column, int row) const;
    // Outside the grid: ignored.
    void Set(int column, int row, char module);
    bool IsDark(int column, int row) const { return (Get(column, row) & 1) != 0; }
    bool Inside(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < nc_ && row < nr_;
    }

    // Sequential filling in row-major order.
    void ResetCursor() { cursor_ = 0; }
    void Append(char module);

    void Backup() { backup_ = modules_; }
    void Restore() { modules_ = backup_; }

    const std::string& Modules() const { return modules_; }
    // One text line per row, "1" dark and "0" light: a readable form for tests and dumps.
    std::string ToText() const;

    bool operator==(const TvnMatrix& o) const
    {
        return nc_ == o.nc_ && nr_ == o.nr_ && modules_ == o.modules_;
    }

    // Where and how large the last paint drew the grid (logical pixels, scale x1000).
    struct DrawingParams {
        int left = 0, top = 0, right = 0, bottom = 0;
        int zoom1 = 1000, zoom2 = 1000;
    };
    DrawingParams Drawing;

private:
    int nc_ = 0;
    int nr_ = 0;
    std::string modules_;
    std::string backup_;
    std::size_t cursor_ = 0;
};

} // namespace vantu::barcode
