#pragma once

#include "import/ExcelWorkbook.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vantu::import {

// The connection the import dialog opens on a workbook. It speaks the connection string of
// the database provider it stands in for, but reads the file itself: nothing in the string
// or in a query is ever handed to an interpreter.
class TExcelConnection {
public:
    // "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>;Extended Properties="Excel
    // 8.0;IMEX=1;"". A path holding ";" or a double quote is written quoted, so it stays one
    // value.
    static QString ConnectionStringFor(const QString& path);
    // The Data Source of a connection string; empty when it has none.
    static QString DataSourceOf(const QString& connectionString);

    QString ConnectionString;
    bool LoginPrompt = false;

    // Reads the workbook named by the connection string. Throws ImportError.
    void Open();
    void Close() { workbook_.reset(); }
    bool Connected() const { return workbook_ != nullptr; }

    // The sheets as tables ("Sheet1$"), without system tables, in workbook order.
    QStringList GetTableNames() const;
    // Throws ImportError when not connected.
    const ExcelWorkbook& Workbook() const;

private:
    std::unique_ptr<ExcelWorkbook> workbook_;
};

// A query on a connection. Only "Select * From [table]" is understood: the first row of the
// sheet names the fields, every later row that is not wholly empty is a record, and every
// value is text.
class TExcelQuery {
public:
    TExcelConnection* Connection = nullptr;
    QString SQL;

    // Throws ImportError for another kind of query, an unknown table or a closed connection.
    void Open();
    void Close();
    bool Active() const { return active_; }

    int RecordCount() const { return static_cast<int>(records_.size()); }
    void First() { position_ = 0; }
    void Next()
    {
        if (position_ < RecordCount())
            ++position_;
    }
    bool Eof() const { return position_ >= RecordCount(); }
    int RecNo() const { return position_ + 1; }
    // The current record's row as a spreadsheet shows it (the header is row 1; wholly empty
    // rows count, though they are no records).
    int RowNumber() const { return rowNumbers_.value(position_); }

    int FieldCount() const { return static_cast<int>(fieldNames_.size()); }
    const QStringList& FieldNames() const { return fieldNames_; }
    // The value of field i in the current record; empty at the end.
    QString Value(int field) const;
    // By field name, letter case ignored; throws ImportError for an unknown field.
    QString FieldByName(const QString& name) const;

private:
    bool active_ = false;
    QStringList fieldNames_;
    std::vector<QStringList> records_;
    QList<int> rowNumbers_;
    int position_ = 0;
};

} // namespace vantu::import
