#pragma once
// How the copies of the label sets fill sheets: row by row, left to right and top to bottom,
// from the top-left corner inside the margins, and sheet after sheet. Lengths the user types
// are millimetres; positions on a sheet are report units (3.77953 per millimetre).
#include <QLocale>
#include <QString>

#include <stdexcept>
#include <vector>

namespace vantu::printing {

// The report's millimetre factor.
inline constexpr double kReportUnitsPerMM = 3.77953;

constexpr double MMToReportUnits(double mm)
{
    return mm * kReportUnitsPerMM;
}

// A page or grid field whose text is not a number.
class SheetValueError : public std::runtime_error {
public:
    explicit SheetValueError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The page and grid fields as the inspector shows them (texts, so that an empty field can be
// told apart).
struct TSheetTexts {
    QString paperWidth;
    QString paperHeight;
    QString topMargin;
    QString bottomMargin;
    QString leftMargin;
    QString rightMargin;
    QString columns;
    QString rows;
    QString boxWidth;
    QString boxHeight;
    QString horizontalGap; // between two labels of a row
    QString verticalGap;   // between two rows
    bool printBorder = false;
    // Roll paper: every page is one row high.
    bool rollPaper = false;
};

// One sheet's paper and margins in millimetres.
struct TSheetPage {
    double paperWidth = 0;
    double paperHeight = 0;
    double topMargin = 0;
    double bottomMargin = 0;
    double leftMargin = 0;
    double rightMargin = 0;
};

// The label grid: sizes and gaps in millimetres.
struct TSheetGrid {
    int columns = 1;
    int rows = 1;
    double boxWidth = 0;
    double boxHeight = 0;
    double horizontalGap = 0;
    double verticalGap = 0;
    bool printBorder = false;

    int LabelsPerSheet() const { return columns * rows; }
};

// What an empty margin field stands for.
inline constexpr QStringView kEmptyMarginText = u"5";

// A length typed with the locale's decimal separator; a dot is accepted too, since documents
// store lengths with one. Raises SheetValueError ("'' is not a valid floating point value").
double ParseLength(const QString& text, const QLocale& locale = QLocale());
// A whole number; raises SheetValueError ("'x' is not a valid integer value").
int ParseCount(const QString& text, const QLocale& locale = QLocale());

// Paper and margins of a sheet. An empty margin is 5 mm; on roll paper the height is
// box height + top margin + bottom margin, so that a page holds one row.
TSheetPage SheetPageOf(const TSheetTexts& texts, const QLocale& locale = QLocale());
TSheetGrid SheetGridOf(const TSheetTexts& texts, const QLocale& locale = QLocale());

// Places labels one after another on the current sheet. The position of a label is that of
// the one before plus one box and one gap, so the arithmetic is the same for every label of a
// job; the grid is not compared with the paper.
class TSheetFiller {
public:
    explicit TSheetFiller(const TSheetGrid& grid) : grid_(grid) {}

    // True before the first label and whenever the current sheet is full.
    bool NeedsNewSheet() const { return labelsOnSheet_ % grid_.LabelsPerSheet() == 0; }
    // Starts an empty sheet: the next label goes to the top-left corner.
    void StartSheet();
    // Top-left corner of the next label, report units from the corner inside the margins.
    double X() const { return x_; }
    double Y() const { return y_; }
    // Counts the label just placed at (X, Y) and moves to the next place.
    void Advance();
    int LabelsOnSheet() const { return labelsOnSheet_; }
    const TSheetGrid& Grid() const { return grid_; }

private:
    TSheetGrid grid_;
    int labelsOnSheet_ = 0;
    double x_ = 0;
    double y_ = 0;
};

// One copy of one set on a sheet.
struct TLabelPlacement {
    int sheet = 0;   // first sheet = 0
    int set = 0;     // index into the copy counts
    int copy = 0;    // first copy of its set = 0
    double left = 0; // report units from the corner inside the margins
    double top = 0;
    double width = 0;
    double height = 0;
};

// Every copy of every set, in print order. A count of zero or less gives no copies.
std::vector<TLabelPlacement> LayOutLabels(const TSheetGrid& grid,
                                          const std::vector<int>& copiesPerSet);
// Number of sheets LayOutLabels fills.
int SheetCount(const TSheetGrid& grid, const std::vector<int>& copiesPerSet);

} // namespace vantu::printing
