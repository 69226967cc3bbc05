#pragma once
// What every workbook reader produces: the sheets as text, and the error a refused file ends in.
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace vantu::import {

// A failure to read a workbook; what() is the text the import dialog shows as details.
class ImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The cells of one sheet as text, row by row, the header row included. Every row has
// columnCount cells.
struct SheetCells {
    QString name;
    int columnCount = 0;
    std::vector<QStringList> rows;
};

} // namespace vantu::import
