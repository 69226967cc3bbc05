/*
 * Turns rendered pages into printer-dot measurements. RowRuns walks one row and returns its
 * alternating dark and light run lengths. InkBounds scans the whole image for the box around every
 * dark pixel.
 */
#include "support/Raster.h"

#include <algorithm>

namespace vantu::test {

std::vector<int> RowRuns(const QImage& image, int row, int left, int right, int threshold)
{
    std::vector<int> runs;
    if (row < 0 || row >= image.height())
        return runs;
    if (right < 0 || right > image.width())
        right = image.width();
    int first = -1;
    int last = -1;
    // The first pass finds the outermost dark pixels inside [left, right); the second counts runs
    // between them, so light pixels at either end are never reported.
    for (int x = std::max(left, 0); x < right; ++x) {
        if (qGray(image.pixel(x, row)) < threshold) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    if (first < 0)
        return runs;
    // Runs start dark because first is dark: a row ..##.###.. gives first 2, last 7 and runs 2, 1,
    // 3.
    bool dark = true;
    int length = 0;
    for (int x = first; x <= last; ++x) {
        const bool isDark = qGray(image.pixel(x, row)) < threshold;
        if (isDark == dark) {
            ++length;
        } else {
            runs.push_back(length);
            dark = isDark;
            length = 1;
        }
    }
    runs.push_back(length);
    return runs;
}

QRect InkBounds(const QImage& image, int threshold)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    int left = gray.width(), top = gray.height(), right = -1, bottom = -1;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) {
            if (line[x] < threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // right stays -1 only when no pixel is dark. The QPoint corners make the rectangle inclusive,
    // so a single dark pixel gives a 1 x 1 rect.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace vantu::test
