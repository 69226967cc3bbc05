#include "printing/PrePrintCheck.h"

#include "barcode/linear/vnLinear.h"
#include "barcode/vnBarcodeComp.h"
#include "document/TextValues.h"
#include "printing/SheetLayout.h"
#include "render/LabelRenderer.h"

// Results give their text as UTF-8.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace vantu::printing {

using barcode::TvnBarcodeSymbology;
using document::ElementKind;
using document::LabelElement;
using document::LabelModel;

bool TPrePrintCheck::HasErrors() const
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const TCodeFinding& f) { return !f.warning; });
}

bool TPrePrintCheck::HasWarnings() const
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const TCodeFinding& f) { return f.warning; });
}

QString FindingLine(const TCodeFinding& finding)
{
    return QStringLiteral("set %1, %2: %3").arg(finding.setTitle, finding.element, finding.reason);
}

namespace {

// The engine turns by whole quarters, truncating: so must the check.
int QuarterTurn(int angle)
{
    return ((angle / 90) * 90 % 360 + 360) % 360;
}

TvnBarcodeSymbology SymbologyOf(const LabelElement& e)
{
    return e.symbology >= 0 && e.symbology < barcode::kSymbologyCount
               ? static_cast<TvnBarcodeSymbology>(e.symbology)
               : barcode::bcNone;
}

bool IsMatrix(const LabelElement& e)
{
    return barcode::IsMatrixSymbology(SymbologyOf(e));
}

// The element with the caption's size as PaintElementAt sets it at `dpi`, so that the engine
// here lays the symbol out as the printed one.
LabelElement AsPrinted(const LabelElement& e, double dpi)
{
    LabelElement shown = e;
    const double points = render::FontPointsAt(e.font.pointSize(), dpi);
    shown.font.font.setPointSize(std::max(int(std::lround(points)), 1));
    return shown;
}

// Everything that makes two elements draw the same symbol in the same dots; the caption's font
// only counts where a caption is drawn.
using CodeKey = std::tuple<int, QString, int, int, int, bool, QString, int, int, int, int>;

CodeKey KeyOf(const LabelElement& e, double dpi)
{
    const QRect box = render::ElementBoxAt(e, dpi);
    const bool caption = e.showText && !IsMatrix(e);
    const QFont& f = e.font.font;
    const int style = (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) |
                      (f.strikeOut() ? 8 : 0);
    const int points = caption ? AsPrinted(e, dpi).font.font.pointSize() : 0;
    return {e.symbology,
            barcode::CompleteBarcodeValue(SymbologyOf(e), e.value),
            box.width(),
            box.height(),
            QuarterTurn(e.angle),
            caption,
            caption ? f.family() : QString(),
            caption ? style : 0,
            points,
            caption ? e.font.color : 0,
            e.linesColor};
}

bool Prints(const document::LabelSet& set)
{
    const std::optional<std::int32_t> count = document::ParseInteger(set.count);
    return count && *count > 0;
}

struct Occurrence {
    int set = 0;
    int element = 0;
};

struct DistinctCode {
    CodeKey key;
    std::vector<Occurrence> where; // in the order of the sets and their elements
};

std::vector<DistinctCode> DistinctCodes(const LabelModel& model, double dpi)
{
    std::vector<DistinctCode> codes;
    std::map<CodeKey, std::size_t> index;
    for (std::size_t s = 0; s < model.sets.size(); ++s) {
        const document::LabelSet& set = model.sets[s];
        if (!Prints(set))
            continue;
        for (std::size_t k = 0; k < set.elements.size(); ++k) {
            const LabelElement& e = set.elements[k];
            if (e.kind != ElementKind::Barcode)
                continue;
            CodeKey key = KeyOf(e, dpi);
            const auto [it, added] = index.try_emplace(key, codes.size());
            if (added)
                codes.push_back({std::move(key), {}});
            codes[it->second].where.push_back({int(s), int(k)});
        }
    }
    return codes;
}

barcode::TvnBarcodeComponent& Engine()
{
    thread_local barcode::TvnBarcodeComponent engine;
    return engine;
}

// The failure the engine (set up for the element) meets in a box of `size` dots.
barcode::TvnBarcodeErrorCode FailureIn(barcode::TvnBarcodeComponent& engine, const QSize& size)
{
    QImage scratch(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter painter(&scratch);
    engine.PaintBarCode(painter, QRect(QPoint(0, 0), size));
    return engine.ErrorInfo().Code();
}

QString DpiText(double dpi)
{
    return QString::number(dpi, 'g', 6);
}

QString TooSmall(const LabelElement& e, double dpi)
{
    return (IsMatrix(e) ? kReasonModulesTooSmall : kReasonBarsTooNarrow)
        .toString()
        .arg(DpiText(dpi));
}

// Modules of quiet zone the standards ask for before and after the symbol (all round for the
// two-dimensional ones). ITF carries its quiet zones inside the bearer bars.
struct QuietModules {
    int before = 0;
    int after = 0;
};

QuietModules QuietZoneOf(TvnBarcodeSymbology s)
{
    switch (s) {
    case barcode::bcEan13:
        return {11, 7};
    case barcode::bcEan8:
        return {7, 7};
    case barcode::bcITF:
        return {0, 0};
    case barcode::bcQRCode:
        return {4, 4};
    case barcode::bcDataMatrix:
        return {1, 1};
    case barcode::bcUPCA:
        return {9, 9};
    case barcode::bcUPCE0:
        return {9, 7};
    case barcode::bcISBN:
        return {11, 7};
    case barcode::bcPDF417:
        return {2, 2};
    case barcode::bcAztec:
        return {1, 1};
    default:
        return {10, 10};
    }
}

ZXing::BarcodeFormat FormatOf(TvnBarcodeSymbology s)
{
    using ZXing::BarcodeFormat;
    switch (s) {
    case barcode::bcEan8:
        return BarcodeFormat::EAN8;
    case barcode::bcEan13:
        return BarcodeFormat::EAN13;
    case barcode::bcCodabar:
        return BarcodeFormat::Codabar;
    case barcode::bcCode39Standard:
        return BarcodeFormat::Code39;
    case barcode::bcCode93Standard:
        return BarcodeFormat::Code93;
    case barcode::bcCode128:
        return BarcodeFormat::Code128;
    case barcode::bcITF:
        return BarcodeFormat::ITF;
    case barcode::bcQRCode:
        return BarcodeFormat::QRCode;
    case barcode::bcDataMatrix:
        return BarcodeFormat::DataMatrix;
    case barcode::bcUPCA:
        return BarcodeFormat::UPCA;
    case barcode::bcUPCE0:
        return BarcodeFormat::UPCE;
    case barcode::bcISBN:
        return BarcodeFormat::EAN13;
    case barcode::bcUccEan128:
    case barcode::bcSSCC:
        return BarcodeFormat::Code128;
    case barcode::bcPDF417:
        return BarcodeFormat::PDF417;
    case barcode::bcAztec:
        return BarcodeFormat::Aztec;
    default:
        return BarcodeFormat::None;
    }
}

// What a scanner reports for a value the engine holds (completed). Code 39 carries no check
// character here; Code 93 and Code 128 readers drop theirs; Codabar readers drop the start and
// stop characters and keep our check character last. An EAN add-on follows its main symbol's
// digits after a blank.
struct ExpectedText {
    QString full;
    QString main; // without the add-on
    bool addOn = false;
};

// What a reader gives for a GS1 symbol: the element string with GS between fields.
QString GS1Reading(TvnBarcodeSymbology s, const QString& completed)
{
    try {
        const std::u16string text = s == barcode::bcSSCC ? u"(00)" + completed.toStdU16String()
                                                         : completed.toStdU16String();
        return QString::fromStdString(barcode::GS1ElementString(barcode::ParseGS1(text), '\x1D'));
    } catch (const barcode::vnBarcodeException&) {
        return completed;
    }
}

ExpectedText ExpectedReading(TvnBarcodeSymbology s, const QString& completed)
{
    switch (s) {
    case barcode::bcEan13:
    case barcode::bcEan8: {
        const int main = s == barcode::bcEan13 ? 13 : 8;
        if (completed.size() > main + 1)
            return {completed.left(main) + u' ' + completed.mid(main + 1).trimmed(),
                    completed.left(main), true};
        return {completed.left(main), completed.left(main), false};
    }
    case barcode::bcCodabar: {
        const QString symbol = QString::fromStdU16String(barcode::CodabarSymbolCharacters(
            completed.toStdU16String(), barcode::kDesignerOptions));
        const QString inner = symbol.mid(1, symbol.size() - 2);
        return {inner, inner, false};
    }
    case barcode::bcUccEan128:
    case barcode::bcSSCC: {
        // The element string, FNC1 separators read as GS.
        const QString read = GS1Reading(s, completed);
        return {read, read, false};
    }
    default:
        return {completed, completed, false};
    }
}

// A reading as the user knows the value: without the check character a reader leaves in.
QString ShownReading(TvnBarcodeSymbology s, const QString& read)
{
    if (s == barcode::bcCodabar && barcode::kDesignerOptions.has(barcode::boAutoCheckDigit))
        return read.left(read.size() - 1);
    return read;
}

class GrayImage {
public:
    // QImage's own conversion goes through colour management and costs more than drawing and
    // reading the symbol together; ink on white needs none of it.
    static QImage Gray(const QImage& image)
    {
        if (image.format() != QImage::Format_RGB32)
            return image.convertToFormat(QImage::Format_Grayscale8);
        const int w = image.width();
        const int h = image.height();
        QImage gray(image.size(), QImage::Format_Grayscale8);
        for (int y = 0; y < h; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            uchar* out = gray.scanLine(y);
            for (int x = 0; x < w; ++x)
                out[x] = uchar(qGray(in[x]));
        }
        return gray;
    }

    explicit GrayImage(const QImage& image)
        : image_(Gray(image)), width_(image_.width()), height_(image_.height()),
          bits_(image_.constBits()), stride_(image_.bytesPerLine())
    {
    }
    int width() const { return width_; }
    int height() const { return height_; }
    // Half way between paper and ink, as a scanner's threshold.
    bool Dark(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[y * stride_ + x] < 128;
    }
    const QImage& image() const { return image_; }

    // The smallest rectangle holding every dark pixel; empty when there is none.
    QRect InkBounds() const
    {
        int left = width(), right = -1, top = height(), bottom = -1;
        for (int y = 0; y < height(); ++y) {
            const uchar* line = image_.constScanLine(y);
            for (int x = 0; x < width(); ++x) {
                if (line[x] < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }

private:
    QImage image_;
    int width_;
    int height_;
    const uchar* bits_;
    qsizetype stride_;
};

// The element's picture (premultiplied, transparent where it draws nothing) laid on white
// paper in grey, with `margin` dots of paper round it: one pass, no colour conversion.
QImage InkOnWhite(const QImage& ink, int margin)
{
    const QImage premultiplied = ink.format() == QImage::Format_ARGB32_Premultiplied
                                     ? ink
                                     : ink.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = premultiplied.width();
    const int h = premultiplied.height();
    QImage gray(w + 2 * margin, h + 2 * margin, QImage::Format_Grayscale8);
    gray.fill(255);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        uchar* out = gray.scanLine(y + margin) + margin;
        for (int x = 0; x < w; ++x) {
            // Over white: each channel is the ink's plus the white the ink lets through.
            const QRgb p = in[x];
            out[x] = uchar(std::min(qGray(p) + 255 - qAlpha(p), 255));
        }
    }
    return gray;
}

std::optional<ZXing::Result> Decode(const GrayImage& gray, ZXing::BarcodeFormat format)
{
    const QImage& g = gray.image();
    const ZXing::ImageView view(g.constBits(), g.width(), g.height(), ZXing::ImageFormat::Lum,
                                int(g.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setIsPure(true);
    // The image is the symbol as drawn, ink on white: no light to even out.
    hints.setBinarizer(ZXing::Binarizer::FixedThreshold);
    hints.setTryHarder(false);
    hints.setTryRotate(false);
    hints.setTryDownscale(false);
    hints.setCharacterSet("UTF-8");
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
    ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

// A two-dimensional symbol's modules sampled at their centres in the image, against the
// encoder's grid.
bool SameModules(const GrayImage& gray, const QRect& symbol, const barcode::TvnMatrix& grid)
{
    if (symbol.isEmpty() || grid.Empty())
        return false;
    const double pitchX = double(symbol.width()) / grid.NC();
    const double pitchY = double(symbol.height()) / grid.NR();
    for (int r = 0; r < grid.NR(); ++r) {
        const int y = symbol.top() + int((r + 0.5) * pitchY);
        for (int c = 0; c < grid.NC(); ++c) {
            const int x = symbol.left() + int((c + 0.5) * pitchX);
            if (gray.Dark(x, y) != grid.IsDark(c, r))
                return false;
        }
    }
    return true;
}

// zxing-cpp 1.4 places the codewords of the largest Data Matrix in an order of its own and
// reads none printed in the standard's order.
bool DecoderReads(TvnBarcodeSymbology s, const barcode::TvnMatrix& grid)
{
    return !(s == barcode::bcDataMatrix && grid.NC() == 144 && grid.NR() == 144);
}

// A linear symbol as the engine lays it out: `width` dots share the pattern's modules, the
// first i modules taking ceil(i × width ÷ modules) of them, so every module starts at a
// column known exactly.
struct LinearLayout {
    const std::string* pattern = nullptr;
    int width = 0;

    int Modules() const { return int(pattern->size()); }
    double Module() const { return double(width) / Modules(); }
    int StartOf(int i) const { return int((qint64(i) * width + Modules() - 1) / Modules()); }
};

bool IsBar(char module)
{
    return module == '1' || module == '2';
}

// The modules from `from` on, each looked at on its first column of the row, against the
// pattern. `firstDark` is the column of the pattern's first bar.
bool SameBars(const GrayImage& gray, int row, int firstDark, const LinearLayout& layout, int from)
{
    const std::string& pattern = *layout.pattern;
    const auto firstBar =
        int(std::find_if(pattern.begin(), pattern.end(), IsBar) - pattern.begin());
    const int left = firstDark - layout.StartOf(firstBar);
    for (int i = from; i < layout.Modules(); ++i) {
        const char module = pattern[std::size_t(i)];
        if (module == ' ' || module == 'X')
            continue;
        if (gray.Dark(left + layout.StartOf(i), row) != IsBar(module))
            return false;
    }
    return true;
}

// A rectangle of whole pixels mapped by a quarter turn, edges rounded back to whole pixels.
QRect MapPixels(const QTransform& t, const QRect& r)
{
    const QRectF m = t.mapRect(QRectF(r));
    return QRect(QPoint(int(std::lround(m.left())), int(std::lround(m.top()))),
                 QPoint(int(std::lround(m.right())) - 1, int(std::lround(m.bottom())) - 1));
}

// The bars of an upright linear symbol: from the first to the last dark column of the middle
// row, which crosses every bar (the caption takes at most a quarter of the height), as high as
// the outer bars reach.
QRect LinearSymbol(const GrayImage& upright, int row)
{
    int first = -1, last = -1;
    for (int x = 0; x < upright.width(); ++x) {
        if (upright.Dark(x, row)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    if (first < 0)
        return {};
    int top = row, bottom = row;
    for (const int x : {first, last}) {
        int t = row, b = row;
        while (upright.Dark(x, t - 1))
            --t;
        while (upright.Dark(x, b + 1))
            ++b;
        top = std::min(top, t);
        bottom = std::max(bottom, b);
    }
    return QRect(QPoint(first, top), QPoint(last, bottom));
}

// What reading one distinct code found, and where its symbol lies for the surroundings.
struct CodeReading {
    std::optional<QString> reason;
    bool drawn = false;
    QImage ink;   // the element alone on a transparent box of its size in dots
    QRect symbol; // the symbol's own modules, element box coordinates
    QRect zone;   // the symbol and its quiet zones, element box coordinates
    // The quiet zones of a linear symbol lie only before and after its bars, along this axis.
    std::optional<Qt::Orientation> readingAxis;
};

// Why the decoded symbol does not stand for the value; none when it does.
std::optional<QString> CompareReading(const ZXing::Result& read, TvnBarcodeSymbology symbology,
                                      const QString& completed, bool gs1)
{
    if (gs1 && barcode::TakesGS1Option(symbology)) {
        const QString got = QString::fromStdString(read.text());
        if (got == GS1Reading(symbology, completed))
            return std::nullopt;
        return kReasonReadsAsOther.toString().arg(got);
    }
    if (barcode::IsMatrixSymbology(symbology)) {
        // Bytes, not text: no guess of a character set stands between the two.
        const ZXing::ByteArray& bytes = read.bytes();
        const QByteArray got(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        if (got == completed.toUtf8())
            return std::nullopt;
        return kReasonReadsAsOther.toString().arg(QString::fromUtf8(got));
    }
    const ExpectedText expected = ExpectedReading(symbology, completed);
    const QString got = QString::fromStdString(read.text());
    if (got == expected.full || (expected.addOn && got == expected.main))
        return std::nullopt;
    return kReasonReadsAsOther.toString().arg(ShownReading(symbology, got));
}

CodeReading ReadCode(const LabelElement& e, double dpi)
{
    CodeReading out;
    const TvnBarcodeSymbology symbology = SymbologyOf(e);
    const QRect box = render::ElementBoxAt(e, dpi);
    if (box.width() <= 0 || box.height() <= 0) {
        out.reason = TooSmall(e, dpi);
        return out;
    }
    out.ink = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
    out.ink.fill(Qt::transparent);
    QString failure;
    {
        QPainter painter(&out.ink);
        failure = render::PaintElementAt(painter, e, dpi);
    }
    barcode::TvnBarcodeComponent& engine = Engine();
    render::ConfigureEngine(engine, AsPrinted(e, dpi));
    // As printed: every module the same whole number of dots.
    engine.SetOptions(barcode::kDesignerOptions.with(barcode::boSecurity));
    if (!failure.isEmpty()) {
        out.reason = FailureIn(engine, box.size()) == barcode::erSmallPaintBox
                         ? TooSmall(e, dpi)
                         : kReasonNotDrawn.toString().arg(failure);
        return out;
    }
    engine.BuildBars();
    if (engine.Bars().empty()) {
        out.reason = kReasonUnreadable.toString();
        return out;
    }
    const int angle = QuarterTurn(e.angle);
    const bool matrix = IsMatrix(e);
    const QRect logical =
        barcode::TvnBarcodeComponent::LogicalRect(QRect(QPoint(0, 0), box.size()), angle);
    // Dots a module takes, as the engine lays the symbol out in its upright rectangle: the
    // largest whole number that fits.
    double module = 0;
    LinearLayout linear;
    if (matrix) {
        const barcode::TvnMatrix& grid = engine.Pixels();
        module = std::floor(
            std::min(double(logical.width()) / grid.NC(), double(logical.height()) / grid.NR()));
    } else {
        // The engine moves the symbol right by one dot per leading blank module, and keeps
        // room for the right bearer bar of ITF.
        const std::string& pattern = engine.Bars().front().Modules;
        const auto leading = int(std::min(pattern.find_first_not_of(' '), pattern.size()));
        const int bearer = symbology == barcode::bcITF ? 4 : 0;
        const int room = logical.width() - leading - bearer;
        const int modules = std::max(int(pattern.size()), 1);
        linear = {&pattern, room / modules * modules};
        module = linear.Module();
    }
    if (module < 1) {
        out.reason = TooSmall(e, dpi);
        return out;
    }

    // On white paper with a white margin wider than any quiet zone, turned back upright.
    const int margin = int(std::ceil(12 * module)) + 4;
    const QImage paper = InkOnWhite(out.ink, margin);
    QTransform turn;
    turn.rotate(angle);
    const QTransform back = QImage::trueMatrix(turn, paper.width(), paper.height()).inverted();
    const GrayImage upright(angle == 0 ? paper : paper.transformed(turn));

    const int row = upright.height() / 2;
    const QRect symbol = matrix ? upright.InkBounds() : LinearSymbol(upright, row);
    if (symbol.isEmpty()) {
        out.reason = kReasonUnreadable.toString();
        return out;
    }
    const QuietModules quiet = QuietZoneOf(symbology);
    const int before = int(std::ceil(quiet.before * module));
    const int after = int(std::ceil(quiet.after * module));
    const QRect zone = matrix ? symbol.adjusted(-before, -before, after, after)
                              : symbol.adjusted(-before, 0, after, 0);
    out.drawn = true;
    if (!matrix)
        out.readingAxis = angle % 180 == 0 ? Qt::Horizontal : Qt::Vertical;
    out.symbol = MapPixels(back, symbol).translated(-margin, -margin);
    out.zone = MapPixels(back, zone).translated(-margin, -margin);

    const QString completed = barcode::CompleteBarcodeValue(symbology, e.value);
    if (matrix && !DecoderReads(symbology, engine.Pixels())) {
        if (!SameModules(upright, symbol, engine.Pixels()))
            out.reason = kReasonModulesDiffer.toString();
        return out;
    }
    const std::optional<ZXing::Result> read = Decode(upright, FormatOf(symbology));
    if (!read) {
        out.reason = kReasonUnreadable.toString();
        return out;
    }
    out.reason = CompareReading(*read, symbology, completed, e.gs1);
    // zxing-cpp 1.4 passes over an add-on it cannot place; its bars are compared with the
    // pattern instead.
    if (!out.reason && !matrix && ExpectedReading(symbology, completed).addOn &&
        QString::fromStdString(read->text()) == ExpectedReading(symbology, completed).main) {
        const auto addOn = int(linear.pattern->find('X'));
        if (!SameBars(upright, row, symbol.left(), linear, addOn))
            out.reason = kReasonModulesDiffer.toString();
    }
    return out;
}

bool Draws(const LabelElement& e)
{
    switch (e.kind) {
    case ElementKind::Barcode:
    case ElementKind::Picture:
        return true;
    case ElementKind::Text:
        return !e.transparent || e.border || !e.text.trimmed().isEmpty();
    case ElementKind::None:
        break;
    }
    return false;
}

// The region of a label at `dpi` as it prints with only the given elements of a set, drawn in
// the set's stacking order. `code` is the checked barcode's own picture at its box.
GrayImage PrintedRegion(const QRect& region, const QRect& codeBox, const QImage& code,
                        const document::LabelSet& set, int codeIndex, int otherIndex, double dpi)
{
    QImage image(region.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const auto paint = [&](int index) {
        if (index == codeIndex) {
            painter.drawImage(codeBox.topLeft() - region.topLeft(), code);
            return;
        }
        const LabelElement& other = set.elements[std::size_t(index)];
        painter.save();
        painter.translate(render::ElementBoxAt(other, dpi).topLeft() - region.topLeft());
        render::PaintElementAt(painter, other, dpi);
        painter.restore();
    };
    if (otherIndex >= 0 && otherIndex < codeIndex)
        paint(otherIndex);
    paint(codeIndex);
    if (otherIndex > codeIndex)
        paint(otherIndex);
    painter.end();
    return GrayImage(image);
}

// The label's inside less the printed frame, in dots; none when the frame is off or the label's
// size is not a number (the job itself refuses such a sheet).
std::optional<QRect> InsideFrame(const document::PageSettings& sheet, double dpi)
{
    if (!sheet.printBorder)
        return std::nullopt;
    try {
        const double width = ParseLength(sheet.boxWidth);
        const double height = ParseLength(sheet.boxHeight);
        const auto dots = [dpi](double mm) { return int(std::lround(mm * dpi / 25.4)); };
        // The frame is one report unit wide, centred on the label's outline.
        const int band = std::max(1, int(std::ceil(0.5 / kReportUnitsPerMM * dpi / 25.4)));
        return QRect(0, 0, dots(width), dots(height)).adjusted(band, band, -band, -band);
    } catch (const SheetValueError&) {
        return std::nullopt;
    }
}

class FindingList {
public:
    // `sets`: every set the finding stands for, `at` the place it is named by.
    void Add(const LabelModel& model, const Occurrence& at, QString reason, bool warning,
             const std::vector<int>& sets)
    {
        const document::LabelSet& set = model.sets[std::size_t(at.set)];
        const LabelElement& e = set.elements[std::size_t(at.element)];
        // One line per element and reason: a layout repeated over imported sets is one trouble.
        const auto key = std::make_tuple(e.name, reason, warning);
        auto it = seen_.find(key);
        if (it == seen_.end()) {
            it = seen_.emplace(key, entries_.size()).first;
            entries_.push_back({{at.set, set.title, e.name, e.value, std::move(reason), warning, 0},
                                at.element,
                                {}});
        }
        entries_[it->second].sets.insert(sets.begin(), sets.end());
    }

    std::vector<TCodeFinding> Sorted()
    {
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return std::tie(a.finding.set, a.element) < std::tie(b.finding.set, b.element);
        });
        std::vector<TCodeFinding> out;
        out.reserve(entries_.size());
        for (Entry& entry : entries_) {
            entry.finding.otherSets = int(entry.sets.size()) - 1;
            out.push_back(std::move(entry.finding));
        }
        return out;
    }

private:
    struct Entry {
        TCodeFinding finding;
        int element = 0;
        std::set<int> sets;
    };
    std::vector<Entry> entries_;
    std::map<std::tuple<QString, QString, bool>, std::size_t> seen_;
};

// A frame line across the bars' ends is no bar to a scanner; one along them in a quiet zone is.
bool FitsInside(const QRect& zone, const QRect& inside, std::optional<Qt::Orientation> axis)
{
    if (!axis)
        return inside.contains(zone);
    if (*axis == Qt::Horizontal)
        return zone.left() >= inside.left() && zone.right() <= inside.right();
    return zone.top() >= inside.top() && zone.bottom() <= inside.bottom();
}

void CheckSurroundings(const LabelModel& model, const Occurrence& at, const CodeReading& reading,
                       const std::optional<QRect>& insideFrame, double dpi, FindingList& findings)
{
    const document::LabelSet& set = model.sets[std::size_t(at.set)];
    const QRect box = render::ElementBoxAt(set.elements[std::size_t(at.element)], dpi);
    const QRect zone = reading.zone.translated(box.topLeft());
    const QRect symbol = reading.symbol.translated(box.topLeft());
    if (insideFrame && !FitsInside(zone, *insideFrame, reading.readingAxis))
        findings.Add(model, at, kWarningQuietZoneAtFrame.toString(), true, {at.set});
    for (std::size_t k = 0; k < set.elements.size(); ++k) {
        if (int(k) == at.element)
            continue;
        const LabelElement& other = set.elements[k];
        if (!Draws(other))
            continue;
        const QRect region = render::ElementBoxAt(other, dpi) & zone;
        if (region.isEmpty())
            continue;
        const GrayImage alone = PrintedRegion(region, box, reading.ink, set, at.element, -1, dpi);
        const GrayImage together =
            PrintedRegion(region, box, reading.ink, set, at.element, int(k), dpi);
        bool zoneCovered = false;
        bool symbolCovered = false;
        for (int y = 0; y < region.height() && !symbolCovered; ++y) {
            for (int x = 0; x < region.width(); ++x) {
                if (alone.Dark(x, y) == together.Dark(x, y))
                    continue;
                if (symbol.contains(region.topLeft() + QPoint(x, y))) {
                    symbolCovered = true;
                    break;
                }
                zoneCovered = true;
            }
        }
        if (symbolCovered)
            findings.Add(model, at, kWarningSymbolCoveredBy.toString().arg(other.name), true,
                         {at.set});
        else if (zoneCovered)
            findings.Add(model, at, kWarningQuietZoneCoveredBy.toString().arg(other.name), true,
                         {at.set});
    }
}

} // namespace

bool MatchesModuleGrid(const QImage& image, const barcode::TvnMatrix& grid)
{
    const GrayImage gray(image);
    return SameModules(gray, gray.InkBounds(), grid);
}

int CountDistinctCodes(const LabelModel& model, double dpi)
{
    return int(DistinctCodes(model, dpi).size());
}

TPrePrintCheck CheckJobBarcodes(const LabelModel& model, double dpi,
                                const std::function<bool(int done, int total)>& progress)
{
    TPrePrintCheck result;
    const std::vector<DistinctCode> codes = DistinctCodes(model, dpi);
    result.distinctCodes = int(codes.size());
    const int total = result.distinctCodes;
    if (progress && !progress(0, total)) {
        result.cancelled = total > 0;
        return result;
    }
    const std::optional<QRect> insideFrame = InsideFrame(model.sheet, dpi);
    FindingList findings;
    for (const DistinctCode& code : codes) {
        const Occurrence& first = code.where.front();
        const LabelElement& e =
            model.sets[std::size_t(first.set)].elements[std::size_t(first.element)];
        const CodeReading reading = ReadCode(e, dpi);
        if (reading.reason) {
            std::vector<int> sets;
            for (const Occurrence& at : code.where)
                sets.push_back(at.set);
            findings.Add(model, first, *reading.reason, false, sets);
        }
        if (reading.drawn) {
            for (const Occurrence& at : code.where)
                CheckSurroundings(model, at, reading, insideFrame, dpi, findings);
        }
        ++result.checkedCodes;
        if (progress && !progress(result.checkedCodes, total) && result.checkedCodes < total) {
            result.cancelled = true;
            break;
        }
    }
    // A picture whose file is gone prints as its placeholder: the user should know which
    // file was meant before the labels are spent.
    for (std::size_t i = 0; i < model.sets.size(); ++i) {
        const document::LabelSet& set = model.sets[i];
        if (!Prints(set))
            continue;
        for (std::size_t k = 0; k < set.elements.size(); ++k) {
            const LabelElement& e = set.elements[k];
            if (render::PictureTrouble(e).isEmpty())
                continue;
            // Between left-to-right marks a leading "/" stays in front in a Persian line.
            const QString path = QChar(0x200E) + e.src + QChar(0x200E);
            findings.Add(model, Occurrence{int(i), int(k)},
                         kWarningPictureUnreadable.arg(path), true, {int(i)});
        }
    }
    result.findings = findings.Sorted();
    return result;
}

} // namespace vantu::printing
