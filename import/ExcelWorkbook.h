#pragma once

#include "import/SheetTypes.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vantu::import {

// Which of the sheets a choice such as "--sheet 2" means: a sheet whose name is exactly the
// choice comes first (a sheet may be named "1" or "2014"); then a whole number is a position
// from 1; then a name that differs only in letter case. -1 when none matches.
int ChooseSheet(const QStringList& sheetNames, const QString& choice);

// A workbook read once and kept in memory: Excel 97-2003 and Excel 5.0/95 (.xls), Excel (.xlsx),
// OpenDocument (.ods, .fods) or a text file of comma, semicolon or tab separated values (.csv).
//
// A workbook is read in a separate process (the program "vantu-xls-reader" beside the
// application, or the one set with SetReaderProgram or the environment's VANTU_XLS_READER), so
// that a damaged file costs only that process. Only that process reads .xls files; without it
// the other formats are read in this process.
class ExcelWorkbook {
public:
    // Throws ImportError when the file cannot be read as a workbook.
    static std::unique_ptr<ExcelWorkbook> Open(const QString& path);
    // Reads in this process; .xls files are refused with a message, since only the reader
    // program reads them.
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
    // The sheet a person's choice names (see ChooseSheet); -1 when none.
    int ChosenSheet(const QString& choice) const { return ChooseSheet(SheetNames(), choice); }

private:
    QString path_;
    std::vector<SheetCells> sheets_;
};

} // namespace vantu::import
