#pragma once
// Measures a printed page as a printer's dots: bar and space runs along a row, and where the
// ink is.
#include <QImage>
#include <QRect>

#include <vector>

namespace vantu::test {

// The runs of dark and light pixels along one row of a raster, from the first dark pixel to the
// last (dark first): the bar and space widths of a linear symbol in dots. Only pixels from
// `left` up to, not including, `right` (-1: the end of the row) count; pixels darker than
// `threshold` are dark. Empty for a row without a dark pixel there.
std::vector<int> RowRuns(const QImage& image, int row, int left = 0, int right = -1,
                         int threshold = 128);

// The smallest rectangle holding every pixel darker than `threshold`; null on a blank image.
QRect InkBounds(const QImage& image, int threshold = 128);

} // namespace vantu::test
