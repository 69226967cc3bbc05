#pragma once
// The label sets an import makes: one copy of the template set per record of the chosen sheet,
// with its print count, title and element values fixed or taken from the record's cells. No
// widgets: the import dialog chooses, the designer and the command line generate.
#include "document/LabelDocument.h"
#include "import/ExcelConnection.h"

#include <QSize>

namespace vantu::import::dialog {

enum TDataType { dtFix = 0, dtVariable = 1 };
enum TObjectType { otBarcode = 0, otLabel = 1 };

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

// A count cell as the set's print count: the cell's own text when it reads as a 32-bit whole
// number, otherwise "1".
QString CountFromCell(const QString& cell);

// Appends the sets to `doc` after its sets, the last record's set first, each a copy of the
// elements of `templateSet` (texts, barcodes and pictures; other nodes are left out) under
// newly drawn names. Missing attributes of a template element get their defaults; `surface`
// is the design surface's size, half of which is the default size of texts and barcodes.
// Returns the number of records. Throws ImportError for a column the sheet lacks; nothing is
// appended then.
int AppendSetsFromRows(document::LabelDocument& doc, pugi::xml_node templateSet, TExcelQuery& query,
                       const TTag& count, const TTag& title, const std::vector<TSetObject>& objects,
                       QSize surface,
                       document::NameNumberSource& numbers = document::DefaultNameNumbers());

} // namespace vantu::import::dialog
