#pragma once
// The check a print job makes before its first sheet goes out: every distinct barcode of the
// job is drawn alone as it will print at the output's resolution and read back with an
// independent decoder, so that a symbol a scanner cannot read is found while the labels are
// still blank paper. A quiet zone that another element of the label or the printed frame
// covers is found as well, as a warning: the symbol may still read, but not with every scanner.
#include "document/LabelModel.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

class QImage;

namespace vantu::barcode {
class TvnMatrix;
}

namespace vantu::printing {

// Why a code is listed. Errors: it will not read as printed. Warnings: its quiet zone is not
// clear. A %1 takes what the text names (a value, a resolution, an element).
inline constexpr QStringView kReasonUnreadable = u"بارکد خوانده نمی شود";
inline constexpr QStringView kReasonReadsAsOther = u"بارکد با مقدار دیگری خوانده می شود: %1";
inline constexpr QStringView kReasonBarsTooNarrow =
    u"میله های بارکد در %1 نقطه در اینچ از یک نقطه چاپگر باریک ترند";
inline constexpr QStringView kReasonModulesTooSmall =
    u"خانه های بارکد در %1 نقطه در اینچ از یک نقطه چاپگر کوچک ترند";
// The engine drew its red cross: the value does not encode, or the box holds no symbol.
inline constexpr QStringView kReasonNotDrawn = u"بارکد رسم نمی شود: %1";
// What zxing-cpp cannot read (the largest Data Matrix, an EAN add-on it passes over) is compared
// module by module with the encoder's modules instead.
inline constexpr QStringView kReasonModulesDiffer =
    u"خانه های چاپ شده با خانه های بارکد یکی نیستند";
inline constexpr QStringView kWarningQuietZoneCoveredBy = u"حاشیه خالی بارکد زیر «%1» پوشیده شده";
inline constexpr QStringView kWarningSymbolCoveredBy = u"خود بارکد زیر «%1» پوشیده شده";
// A picture element whose file cannot be read prints its placeholder; %1 is the file's path.
inline constexpr QStringView kWarningPictureUnreadable = u"فایل تصویر خوانده نمی شود: %1";
inline constexpr QStringView kWarningQuietZoneAtFrame =
    u"حاشیه خالی بارکد به کادر چاپی برچسب می رسد";

struct TCodeFinding {
    int set = -1; // index in the model's sets: the first set the code is found in
    QString setTitle;
    QString element;
    QString value;
    QString reason;
    bool warning = false;
    // Further sets of the job with the same element and the same reason, named no more.
    int otherSets = 0;
};

struct TPrePrintCheck {
    std::vector<TCodeFinding> findings; // errors and warnings in the order of the sets
    int distinctCodes = 0;
    int checkedCodes = 0;
    // The progress callback asked to stop: the findings are those of the codes checked so far.
    bool cancelled = false;

    bool HasErrors() const;
    bool HasWarnings() const;
};

// The number of distinct codes CheckJobBarcodes reads at `dpi`: barcode elements of the sets
// that print (a count above zero) which draw the same symbol in the same number of dots
// count once, wherever and in whichever set they stand.
int CountDistinctCodes(const document::LabelModel& model, double dpi);

// Checks every distinct code of the job at `dpi` dots per inch. `progress` is called with 0
// before the first code and after every code; returning false stops the check.
TPrePrintCheck CheckJobBarcodes(const document::LabelModel& model, double dpi,
                                const std::function<bool(int done, int total)>& progress = {});

// Whether a two-dimensional symbol printed upright on white in `image` (its dark pixels
// bounding it) shows the modules of `grid`, each looked at in its centre. The check compares
// what no decoder here reads this way.
bool MatchesModuleGrid(const QImage& image, const barcode::TvnMatrix& grid);

// "set <title>, <element>: <reason>", the line the command line writes for a finding.
QString FindingLine(const TCodeFinding& finding);

} // namespace vantu::printing
