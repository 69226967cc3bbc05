#pragma once
// The label sets an import makes: one copy of the template set per record of the chosen sheet,
// with its print count, title and element values fixed or taken from the record's cells. No
// widgets: the import dialog chooses, the designer and the command line generate.
#include "document/LabelDocument.h"
#include "import/ExcelConnection.h"

#include <QSize>

#include <optional>
#include <vector>

namespace vantu::import::dialog {

enum TDataType { dtFix = 0, dtVariable = 1 };
enum TObjectType { otBarcode = 0, otLabel = 1 };

// Title and print count of the new sets unless chosen otherwise.
inline const QString kDefaultTitle = QStringLiteral("بدون نام");
inline const QString kDefaultCount = QStringLiteral("1");

// The count or the title of the new sets. dtVariable: the column as the column list shows it,
// with one space on either side (readers trim it).
struct TTag {
    TDataType ADataType = dtFix;
    QString AData;
    bool operator==(const TTag&) const = default;
};

// One text or barcode of the current label. dtVariable: the column name, trimmed (empty while
// none was chosen); dtFix: empty.
struct TSetObject {
    QString AName;
    TDataType ADataType = dtFix;
    TObjectType AObjectType = otLabel;
    QString AData;
    bool operator==(const TSetObject&) const = default;
};

// The text of column `column` (surrounding spaces ignored) in every record of `query`, from
// the first record to the last. Throws ImportError when the sheet has no such column.
QStringList ColumnValues(TExcelQuery& query, const QString& column);

// A print count cell as the set's count: a whole number of 0 or more (Persian and
// Arabic-Indic digits and "3.0" included) written in decimal; none for anything else.
std::optional<QString> WholeCount(const QString& cell);

// A cell that feeds a barcode of `symbology`: Persian (۰–۹) and Arabic-Indic (٠–٩) digits
// become ASCII digits where the symbology cannot encode them; QR Code, Data Matrix, PDF417
// and Aztec keep them, as they encode any text.
QString BarcodeCellValue(int symbology, const QString& cell);

// A row that cannot become a set: its number as a spreadsheet shows it (the header is row 1),
// the column and why.
struct RowRefusal {
    int row = 0;
    QString column;
    QString message;
    bool operator==(const RowRefusal&) const = default;
};

// Every row whose set would be broken: a barcode value the engine would draw as its error
// graphic, or a print count that is not a whole number of 0 or more. Throws ImportError for a
// column the sheet lacks.
std::vector<RowRefusal> CheckRows(pugi::xml_node templateSet, TExcelQuery& query, const TTag& count,
                                  const std::vector<TSetObject>& objects);

// Appends the sets to `doc` after its sets, in row order, each a copy of the elements of
// `templateSet` (texts, barcodes and pictures; other nodes are left out) under newly drawn
// names. Rows that CheckRows refuses are left out. Missing attributes of a template element get
// their defaults; `surface` is the design surface's size, half of which is the default size of
// texts and barcodes. Returns the number of sets added. Throws ImportError for a column the
// sheet lacks; nothing is appended then.
int AppendSetsFromRows(document::LabelDocument& doc, pugi::xml_node templateSet, TExcelQuery& query,
                       const TTag& count, const TTag& title, const std::vector<TSetObject>& objects,
                       QSize surface,
                       document::NameNumberSource& numbers = document::DefaultNameNumbers());

} // namespace vantu::import::dialog
