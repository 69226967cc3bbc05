#pragma once

#include <QString>
#include <QStringList>

#include <memory>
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

// A workbook read once and kept in memory: Excel 97-2003 (.xls), Excel (.xlsx), OpenDocument
// (.ods) or a text file of comma, semicolon or tab separated values (.csv).
//
// The .xls file reader can crash on damaged files, so a workbook is read in a separate process
// (the program "vantu-xls-reader" beside the application, or the one set with
// SetReaderProgram) whenever that program is there; a crash then costs only that process.
class ExcelWorkbook {
public:
    // Throws ImportError when the file cannot be read as a workbook.
    static std::unique_ptr<ExcelWorkbook> Open(const QString& path);
    // Reads in this process (what the reader program itself does).
    static std::unique_ptr<ExcelWorkbook> OpenInProcess(const QString& path);
    // Sheets read by other means, in workbook order.
    static std::unique_ptr<ExcelWorkbook> FromSheets(const QString& path,
                                                     std::vector<SheetCells> sheets);

    // An empty path restores the search beside the application.
    static void SetReaderProgram(const QString& path);
    // The reader program Open will use; empty when there is none (Open then reads in this
    // process).
    static QString ReaderProgram();

    // The form the reader program writes and Open reads back.
    QByteArray Serialize() const;
    static std::unique_ptr<ExcelWorkbook> Deserialize(const QString& path, const QByteArray& bytes);

    const QString& Path() const { return path_; }
    // In workbook order.
    QStringList SheetNames() const;
    int SheetCount() const { return static_cast<int>(sheets_.size()); }
    const SheetCells& Sheet(int index) const { return sheets_.at(static_cast<std::size_t>(index)); }
    // -1 when there is no sheet of that name (the comparison ignores letter case, as the
    // workbook's own program does).
    int FindSheet(const QString& name) const;

private:
    QString path_;
    std::vector<SheetCells> sheets_;
};

} // namespace vantu::import
