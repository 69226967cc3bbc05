// vantu-barcode-cli: the engine and the document code, headless, for scripts and checks.
// Its output is relied on by scripts: keep it stable.

#include "barcode/vnBarcodeComp.h"
#include "document/ModelFile.h"
#include "document/ProgramInfo.h"
#include "import/ExcelWorkbook.h"
#include "import/ImportedSets.h"
#include "printing/CalibrationStore.h"
#include "printing/PdfTarget.h"
#include "printing/PrePrintCheck.h"
#include "printing/PrintJob.h"
#include "printing/Printers.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

using namespace vantu::barcode;

namespace {

// Exit codes that scripts branch on: 0 success, 1 a refused document, printer, check error or
// write, 2 bad usage (every Usage call, and an unknown printer), 3 an engine error reported after
// the symbol was written, 4 import rows refused, 5 the pre-print check found failing codes.
constexpr int kExitOk = 0;
constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;
constexpr int kExitEngine = 3;
constexpr int kExitRefusedValues = 4;
constexpr int kExitCheckFailed = 5;
// A label printer has 203 dots per inch at the least; past 2400 a label's recording only grows.
constexpr int kMinimumDpi = 72;
// Only `pdf --dpi` is held to this range, inclusive at both ends; `print` takes the printer's own
// resolution as it comes.
constexpr int kMaximumDpi = 2400;

// Printed to stderr after every usage problem and to stdout for help; `|` separates alternatives,
// brackets mark optional parts and `...` a repeatable option.
const char* const kUsage =
    "usage:\n"
    "  vantu-barcode-cli symbol --symbology N|bcName|Caption --value TEXT [--size WxH]\n"
    "                           [--angle DEG] [--hide-text] [--margin PX] [--gs1]\n"
    "                           -o FILE.png|FILE.svg\n"
    "  vantu-barcode-cli info FILE.vlb\n"
    "  vantu-barcode-cli convert IN.vlb OUT.vlb\n"
    "  vantu-barcode-cli pdf FILE.vlb -o OUT.pdf [--check] [--dpi N] [--start N]\n"
    "  vantu-barcode-cli import TEMPLATE.vlb --data FILE [--sheet N|NAME] [--set N]\n"
    "                           [--title COLUMN|=TEXT] [--count COLUMN|=N]\n"
    "                           [--map ELEMENT=COLUMN]... -o OUT.vlb\n"
    "  vantu-barcode-cli data FILE [--sheet N|NAME]\n"
    "  vantu-barcode-cli printers\n"
    "  vantu-barcode-cli print FILE.vlb --printer NAME [--check] [--start N]\n"
    "  vantu-barcode-cli calibrate --printer NAME (--offset X,Y [--scale SX,SY] | --reset | "
    "--show)\n";

// Prints the problem, if any, then the whole usage text, both on stderr, and gives kExitUsage so
// that callers can simply `return Usage(...)`.
int Usage(const std::string& problem)
{
    // An empty problem, as main passes when no command is given, prints the usage text alone.
    if (!problem.empty())
        std::fprintf(stderr, "%s\n", problem.c_str());
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

// The captions of the designer's symbology list, in its order.
const std::pair<const char*, TvnBarcodeSymbology> kCaptions[] = {
    {"Code128", bcCode128},
    {"Code39", bcCode39Standard},
    {"Code93", bcCode93Standard},
    {"EAN8", bcEan8},
    {"EAN13", bcEan13},
    {"Codabar", bcCodabar},
    {"QR Code", bcQRCode},
    {"Data Matrix", bcDataMatrix},
    {"ITF", bcITF},
    {"UPC-A", bcUPCA},
    {"UPC-E", bcUPCE0},
    {"ISBN", bcISBN},
    {"GS1-128", bcUccEan128},
    {"SSCC-18", bcSSCC},
    {"PDF417", bcPDF417},
    {"Aztec", bcAztec},
};

// Three spellings are tried in order: a number as the enum's index, an engine name through
// SymbologyFromName, then a designer caption compared case-insensitively; e.g. "qr code" matches
// the caption "QR Code" and gives bcQRCode.
std::optional<TvnBarcodeSymbology> ParseSymbology(const QString& text)
{
    bool isNumber = false;
    const int n = text.toInt(&isNumber);
    // A numeric text never falls through to the names: "99", if past kSymbologyCount, is refused
    // outright, and so is any negative number.
    if (isNumber)
        return n >= 0 && n < kSymbologyCount ? std::optional(static_cast<TvnBarcodeSymbology>(n))
                                             : std::nullopt;
    // Given a defined value only for form's sake; it is returned only when SymbologyFromName
    // reports success.
    TvnBarcodeSymbology s{};
    if (SymbologyFromName(text.toStdString(), s))
        return s;
    for (const auto& [caption, symbology] : kCaptions)
        if (text.compare(QLatin1String(caption), Qt::CaseInsensitive) == 0)
            return symbology;
    return std::nullopt;
}

// The settings the designer gives a new barcode element.
void ApplyDesignerSettings(TvnBarcodeComponent& engine, bool showText)
{
    engine.SetOptions(kDesignerOptions);
    // With emPaintRedCross as the error mode the engine still paints something for a bad value, so
    // RunSymbol writes its file first and reads ErrorInfo afterwards.
    engine.ErrorInfo().SetMode(emPaintRedCross);
    QFont caption(QStringLiteral("Vantu"));
    caption.setPointSize(12);
    engine.CaptionHuman().SetFont(caption);
    engine.CaptionHuman().SetVisible(showText);
    // The bars take the caption's font colour, so the human-readable text and the bars are drawn
    // in one colour.
    engine.SetLinesColor(engine.CaptionHuman().FontColor());
}

// Draws the symbol into a `size` rectangle offset by `margin` on a white canvas grown by the
// margin on every side; e.g. 600x200 with margin 10 gives a 620x220 canvas and the symbol at
// (10,10). False when painting cannot start or the file cannot be finished.
bool WriteSymbol(TvnBarcodeComponent& engine, const QSize& size, int margin, const QString& path)
{
    const QRect target(margin, margin, size.width(), size.height());
    const QSize canvas(size.width() + 2 * margin, size.height() + 2 * margin);
    // The extension alone chooses the format; RunSymbol has already allowed only .png and .svg, so
    // anything that is not .svg is written as PNG.
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(canvas);
        // The view box equals the canvas, so SVG user units are the same pixels the PNG branch
        // uses and `target` lands in the same place in both.
        svg.setViewBox(QRect(QPoint(0, 0), canvas));
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        painter.fillRect(QRect(QPoint(0, 0), canvas), Qt::white);
        engine.PaintBarCode(painter, target);
        // end() finishes the generator's output, and its result is what tells whether the SVG file
        // was written.
        return painter.end();
    }
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        engine.PaintBarCode(painter, target);
    }
    return image.save(path, "PNG");
}

// Options come in any order; --symbology, --value and -o are required. Renders with the designer's
// settings, prints the engine's barcode text on stdout and, after writing the file, reports an
// engine error as kExitEngine.
int RunSymbol(const QStringList& args)
{
    std::optional<TvnBarcodeSymbology> symbology;
    std::optional<QString> value;
    // Defaults when an option is absent: 600x200 pixels, no rotation, no margin, caption shown,
    // GS1 off.
    QSize size(600, 200);
    int angle = 0;
    int margin = 0;
    bool showText = true;
    bool gs1 = false;
    QString output;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // `next` consumes the option's value by advancing i, so the loop does not see it again; it
        // gives nullopt when the option is the last argument.
        auto next = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        if (a == QLatin1String("--symbology")) {
            const auto v = next();
            if (!v)
                return Usage("--symbology needs a value");
            symbology = ParseSymbology(*v);
            if (!symbology)
                return Usage("unknown symbology: " + v->toStdString());
        } else if (a == QLatin1String("--value")) {
            value = next();
            if (!value)
                return Usage("--value needs a value");
        } else if (a == QLatin1String("--size")) {
            const auto v = next();
            // A missing value, or a text that does not split on 'x' into exactly two numbers,
            // leaves okW or okH false: "600" and "600x200x3" are refused. Each side must be within
            // 1..20000.
            const QStringList parts = v ? v->split(QLatin1Char('x')) : QStringList{};
            bool okW = false, okH = false;
            if (parts.size() == 2)
                size = QSize(parts[0].toInt(&okW), parts[1].toInt(&okH));
            if (!okW || !okH || size.width() <= 0 || size.height() <= 0 || size.width() > 20000 ||
                size.height() > 20000)
                return Usage("--size takes WxH with positive whole numbers");
        } else if (a == QLatin1String("--angle")) {
            const auto v = next();
            bool ok = false;
            // toInt accepts whole numbers only, so "--angle 45.5" is refused; negative angles
            // pass.
            if (v)
                angle = v->toInt(&ok);
            if (!ok)
                return Usage("--angle takes a whole number of degrees");
        } else if (a == QLatin1String("--margin")) {
            const auto v = next();
            bool ok = false;
            // The margin must be 0..10000 pixels; with each side of --size at most 20000, the
            // canvas is at most 20000 + 2*10000 = 40000 pixels on a side.
            if (v)
                margin = v->toInt(&ok);
            if (!ok || margin < 0 || margin > 10000)
                return Usage("--margin takes a whole number of pixels");
        } else if (a == QLatin1String("--hide-text")) {
            showText = false;
        } else if (a == QLatin1String("--gs1")) {
            gs1 = true;
        } else if (a == QLatin1String("-o")) {
            const auto v = next();
            if (!v)
                return Usage("-o needs a file name");
            output = *v;
        } else {
            // Every unrecognised argument is fatal, a stray positional one included.
            return Usage("unknown argument: " + a.toStdString());
        }
    }
    if (!symbology)
        return Usage("--symbology is required");
    if (!value)
        return Usage("--value is required");
    if (output.isEmpty())
        return Usage("-o is required");
    // Checked here as well as in WriteSymbol's branch so an unsupported extension fails before
    // anything is drawn.
    if (!output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) &&
        !output.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return Usage("-o must name a .png or .svg file");

    // --gs1 can be judged only now, once the symbology is known, since options come in any order.
    if (gs1 && !TakesGS1Option(*symbology))
        return Usage("--gs1 is for QR Code and Data Matrix");

    TvnBarcodeComponent engine;
    ApplyDesignerSettings(engine, showText);
    engine.Params().GS1 = gs1;
    engine.SetBarcodeSymbology(*symbology);
    engine.SetBarCode(*value);
    engine.SetAngle(angle);
    // A failed write exits with 1 before the engine's error is looked at, so exit 3 always means a
    // file was written.
    if (!WriteSymbol(engine, size, margin, output)) {
        std::fprintf(stderr, "cannot write %s\n", output.toLocal8Bit().constData());
        return 1;
    }
    // The text printed is the one the engine holds after SetBarCode, not the raw --value, and it
    // is printed even when the engine then reports an error.
    std::printf("%s\n", engine.BarCode().toUtf8().constData());
    const TvnBarcodeError& error = engine.ErrorInfo();
    // Any code other than erOK is printed as its name and message on stderr; the image already
    // exists, so the caller gets both the file and exit 3.
    if (error.Code() != erOK) {
        const std::string_view name = ErrorCodeName(error.Code());
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(),
                     error.Message().toUtf8().constData());
        return kExitEngine;
    }
    return kExitOk;
}

// A document opened as the designer's Open command opens it: the model, its name, or the
// message the designer would show on stderr.
struct OpenedDocument {
    // The model as read, used by the writers, the checks and as import's template.
    vantu::document::LabelModel model;
    // The file name without its directory and last extension, via completeBaseName:
    // "labels.v2.vlb" gives "labels.v2". It becomes the info name, the report's name and the print
    // job's title.
    QString name;
};

// Existence is checked first so a missing file gets its own message; otherwise ReadModelFile with
// default page settings decides, and a failure is printed on stderr as the designer would show it.
std::optional<OpenedDocument> Open(const QString& path)
{
    using namespace vantu::document;
    if (!QFile::exists(path)) {
        std::fprintf(stderr, "cannot open %s: no such file\n", path.toLocal8Bit().constData());
        return std::nullopt;
    }
    ModelReading reading = ReadModelFile(path, PageSettings{});
    if (!reading.ok()) {
        // A refusal supplies both texts; without one, the generic read-failed text is printed with
        // the reading's error as details.
        const QString content =
            reading.refusal ? reading.refusal->content : kReadFailedText.toString();
        const QString details = reading.refusal ? reading.refusal->details : *reading.error;
        std::fprintf(stderr, "%s\n", content.toUtf8().constData());
        // Empty details are left out so stderr gets no blank line.
        if (!details.isEmpty())
            std::fprintf(stderr, "%s\n", details.toUtf8().constData());
        return std::nullopt;
    }
    // The model is moved out of the reading, which is not used again.
    return OpenedDocument{std::move(reading.model), QFileInfo(path).completeBaseName()};
}

// The zoom the designer shows an opened document at, written as the page's Zoom.
constexpr int kDesignerZoom = 2;

// A JSON string of UTF-8 text, appended in place: `info` writes every attribute of a document of
// any size.
void AppendJson(std::string& out, std::string_view utf8)
{
    // Escapes byte by byte only what JSON requires; multi-byte UTF-8 sequences pass through
    // unchanged because each of their bytes is 0x80 or above.
    out += '"';
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // The cast matters: where char is signed, the bytes of multi-byte UTF-8 are negative
            // and would otherwise count as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// toStdString gives UTF-8, so the result is valid JSON text for any QString.
std::string Json(const QString& text)
{
    std::string out;
    AppendJson(out, text.toStdString());
    return out;
}

// Names and values of a tree written from the model: UTF-8 made from Qt strings.
std::string Json(const char* text)
{
    std::string out;
    AppendJson(out, text);
    return out;
}

// The node's attributes as members, in their written order.
void AttributeMembers(pugi::xml_node node, std::string& out, const std::string& indent, bool first)
{
    // `first` says whether the enclosing object has no members yet, so commas fall only between
    // members; callers pass true right after an opening brace and false after a "node" member.
    for (pugi::xml_attribute a : node.attributes()) {
        out += first ? "\n" : ",\n";
        out += indent;
        AppendJson(out, a.name());
        out += ": ";
        AppendJson(out, a.value());
        first = false;
    }
}

// Writes the tree as indented JSON: the name, the page and unit attributes as objects, then each
// set with its node name, its attributes and an array of its element children.
std::string DocumentJson(const QString& name, const vantu::document::LabelDocument& doc)
{
    std::string out = "{\n  \"name\": " + Json(name) + ",\n  \"page\": {";
    AttributeMembers(doc.page(), out, "    ", true);
    out += "\n  },\n  \"unit\": {";
    AttributeMembers(doc.unit(), out, "    ", true);
    out += "\n  },\n  \"sets\": [";
    bool firstSet = true;
    for (pugi::xml_node set : doc.setNodes()) {
        out += firstSet ? "\n    {" : ",\n    {";
        firstSet = false;
        out += "\n      \"node\": " + Json(set.name());
        AttributeMembers(set, out, "      ", false);
        out += ",\n      \"elements\": [";
        bool firstElement = true;
        for (pugi::xml_node element : set.children()) {
            // Only element children count, so text or comment nodes inside a set never become
            // empty objects.
            if (element.type() != pugi::node_element)
                continue;
            out += firstElement ? "\n        {" : ",\n        {";
            firstElement = false;
            out += "\n          \"node\": " + Json(element.name());
            AttributeMembers(element, out, "          ", false);
            out += "\n        }";
        }
        // An empty array closes on the same line, giving "elements": [] instead of a bracket on a
        // line of its own.
        out += firstElement ? "]" : "\n      ]";
        out += "\n    }";
    }
    // The same rule for the sets: a document without sets prints "sets": [].
    out += firstSet ? "]" : "\n  ]";
    return out + "\n}\n";
}

// The JSON describes what Save would write from the read model at the designer zoom, not the
// file's own text.
int RunInfo(const QStringList& args)
{
    if (args.size() != 1)
        return Usage("info takes one document file");
    const std::optional<OpenedDocument> doc = Open(args[0]);
    if (!doc)
        return kExitRefused;
    // What the Save command would write.
    vantu::document::LabelDocument written;
    vantu::document::WriteModel(doc->model, kDesignerZoom, written);
    const std::string json = DocumentJson(doc->name, written);
    // fwrite writes exactly the string's length to stdout with no conversion.
    std::fwrite(json.data(), 1, json.size(), stdout);
    return kExitOk;
}

// OUT is what opening IN and saving it in the designer gives; a save that throws prints the
// save-failed text, then the exception's message.
int RunConvert(const QStringList& args)
{
    if (args.size() != 2)
        return Usage("convert takes an input and an output document file");
    const std::optional<OpenedDocument> doc = Open(args[0]);
    if (!doc)
        return kExitRefused;
    try {
        vantu::document::SaveModel(doc->model, kDesignerZoom, args[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n%s\n",
                     vantu::document::kSaveFailedText.toString().toUtf8().constData(), e.what());
        return kExitRefused;
    }
    return kExitOk;
}

// Codes of the job that would not print well at `dpi`, one line each on stderr; the number of
// codes that fail (warnings aside).
int PrintCheckFailures(const vantu::document::LabelModel& model, int dpi)
{
    using namespace vantu::printing;
    TPrePrintCheck check;
    try {
        // A check that throws yields -1, which both callers turn into kExitRefused rather than
        // kExitCheckFailed.
        check = CheckJobBarcodes(model, dpi);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return -1;
    }
    int failures = 0;
    for (const TCodeFinding& f : check.findings) {
        // Warnings say where a scanner may struggle; they do not hold the job back.
        const QString line = (f.warning ? QStringLiteral("warning: ") : QString()) + FindingLine(f);
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
        // Only non-warnings count: two failures and three warnings print five lines and return 2.
        failures += f.warning ? 0 : 1;
    }
    return failures;
}

// Shared by pdf and print so both word a bad --start alike.
const char* const kStartUsage = "--start takes a place number from 1";

// Place numbers count from 1; 0, negatives and non-integers are refused. `start` is written even
// on failure, but then callers return at once.
bool ParseStart(const QString& text, int& start)
{
    bool ok = false;
    start = text.toInt(&ok);
    return ok && start >= 1;
}

// The job's sheets, as the preview would show them, written by `pdf`; the exit code, with
// the first page's paper size in `pageMM`.
int WriteJobPdf(const OpenedDocument& doc, vantu::printing::PdfFilePrintTarget& pdf, int start,
                QSizeF* pageMM = nullptr)
{
    using namespace vantu::printing;
    // The report draws into `pdf` in Preview mode, beginning at label place `start`; a start the
    // job cannot use arrives as StartLabelError and becomes a usage error, any other failure a
    // refusal.
    try {
        TfrxReport report(&pdf);
        SetUpReport(report, doc.name);
        BuildLabelSheets(report, doc.model, TPrintMode::Preview, {}, TJobOptions{start});
        report.ShowPreparedReport();
        // The paper size is taken from the first prepared page only; RunPrint hands it to the
        // submission.
        if (pageMM && report.PreparedPagesCount() > 0)
            *pageMM = report.PreparedPage(0).paperSize;
    } catch (const StartLabelError& e) {
        return Usage(std::string("--start: ") + e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return kExitRefused;
    }
    // A job that wrote no pages is refused even though nothing threw.
    if (pdf.PagesWritten() == 0) {
        std::fputs("the document has no labels to print\n", stderr);
        return kExitRefused;
    }
    return kExitOk;
}

int RunPdf(const QStringList& args)
{
    using namespace vantu::printing;
    QString input;
    QString output;
    bool check = false;
    // Defaults: 300 dpi and label place 1; the dpi sizes the PDF and is also the resolution the
    // check judges codes at.
    int dpi = 300;
    int start = 1;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Options that need a value match only when one follows; otherwise the argument falls
        // through to the later branches and ends as unknown, e.g. a trailing "-o".
        if (a == QLatin1String("-o") && i + 1 < args.size()) {
            output = args[++i];
        } else if (a == QLatin1String("--check")) {
            check = true;
        } else if (a == QLatin1String("--dpi") && i + 1 < args.size()) {
            bool ok = false;
            dpi = args[++i].toInt(&ok);
            if (!ok || dpi < kMinimumDpi || dpi > kMaximumDpi)
                return Usage(QStringLiteral("--dpi takes a whole number from %1 to %2")
                                 .arg(kMinimumDpi)
                                 .arg(kMaximumDpi)
                                 .toStdString());
        } else if (a == QLatin1String("--start") && i + 1 < args.size()) {
            if (!ParseStart(args[++i], start))
                return Usage(kStartUsage);
        } else if (input.isEmpty() && !a.startsWith(u'-')) {
            input = a;
        } else {
            return Usage("unknown argument: " + a.toStdString());
        }
    }
    // The output must end in .pdf, in any letter case.
    if (input.isEmpty() || !output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return Usage("pdf takes a document file and -o OUT.pdf");
    const std::optional<OpenedDocument> doc = Open(input);
    if (!doc)
        return kExitRefused;
    // The check runs before the PDF target is created, so a failing check writes no PDF.
    if (check) {
        const int failures = PrintCheckFailures(doc->model, dpi);
        if (failures != 0)
            return failures < 0 ? kExitRefused : kExitCheckFailed;
    }
    // The sheets as the preview would show them, written where the preview's PDF action would.
    PdfFilePrintTarget pdf(output, dpi);
    return WriteJobPdf(*doc, pdf, start);
}

// The printer commands need a print system to ask; without one they say so.
bool PrintersMissing()
{
    // True means the reason has been printed and the caller should exit refused.
    if (vantu::printing::PrintersAvailable())
        return false;
    std::fputs("printer commands need CUPS, which this build does not have\n", stderr);
    return true;
}

// Every printer, or nothing after saying on stderr why the print system did not answer.
std::optional<std::vector<vantu::printing::TPrinterInfo>> Printers()
{
    try {
        return vantu::printing::ListPrinters();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return std::nullopt;
    }
}

// The printer named on the command line; an unknown name lists the printers there are.
std::optional<vantu::printing::TPrinterInfo>
KnownPrinter(const std::vector<vantu::printing::TPrinterInfo>& printers, const QString& name)
{
    // Names compare exactly, letter case included, as UTF-8 strings.
    for (const auto& p : printers)
        if (p.name == name.toStdString())
            return p;
    // The message is built from the name and the list and written with fputs as it is, with no
    // newline added here.
    const std::string message =
        vantu::printing::UnknownPrinterMessage(name.toStdString(), printers);
    std::fputs(message.c_str(), stderr);
    return std::nullopt;
}

int RunPrinters(const QStringList& args)
{
    using namespace vantu::printing;
    if (!args.isEmpty())
        return Usage("printers takes no arguments");
    if (PrintersMissing())
        return kExitRefused;
    const auto printers = Printers();
    if (!printers)
        return kExitRefused;
    // Tab-separated: name, dots per inch, default media, its size in millimetres, and "*" for
    // the default printer ("-" for anything a queue does not say).
    for (const TPrinterInfo& p : *printers) {
        // A dpi of 0 or less means the queue did not say, shown as "-".
        const std::string dpi = p.dpi > 0 ? std::to_string(p.dpi) : "-";
        const std::string media = p.mediaName.empty() ? "-" : p.mediaName;
        // Both sides must be positive; if either is missing the whole size shows as "-".
        const std::string size =
            p.mediaWidthMM > 0 && p.mediaHeightMM > 0
                ? MillimetreText(p.mediaWidthMM) + "x" + MillimetreText(p.mediaHeightMM)
                : "-";
        std::printf("%s\t%s\t%s\t%s\t%s\n", p.name.c_str(), dpi.c_str(), media.c_str(),
                    size.c_str(), p.isDefault ? "*" : "-");
    }
    return kExitOk;
}

// Steps in order: arguments, print system, document, printer list, the printer's resolution, the
// optional check, then a temporary PDF at that resolution with the printer's calibration,
// submitted as one job whose id is printed.
int RunPrint(const QStringList& args)
{
    using namespace vantu::printing;
    QString input;
    QString printer;
    bool check = false;
    int start = 1;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--printer") && i + 1 < args.size()) {
            printer = args[++i];
        } else if (a == QLatin1String("--check")) {
            check = true;
        } else if (a == QLatin1String("--start") && i + 1 < args.size()) {
            if (!ParseStart(args[++i], start))
                return Usage(kStartUsage);
        } else if (input.isEmpty() && !a.startsWith(u'-')) {
            input = a;
        } else {
            return Usage("unknown argument: " + a.toStdString());
        }
    }
    if (input.isEmpty() || printer.isEmpty())
        return Usage("print takes a document file and --printer NAME");
    if (PrintersMissing())
        return kExitRefused;
    const std::optional<OpenedDocument> doc = Open(input);
    if (!doc)
        return kExitRefused;
    const auto printers = Printers();
    if (!printers)
        return kExitRefused;
    // An unknown printer is a usage error (2), with the known printers listed on stderr.
    if (!KnownPrinter(*printers, printer))
        return kExitUsage;
    int dpi = 0;
    try {
        // The resolution is the printer's own; unlike pdf's --dpi it is not held to
        // kMinimumDpi..kMaximumDpi.
        dpi = JobResolution(printer.toStdString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return kExitRefused;
    }
    // The check runs at this printer's resolution, so it judges the codes as this printer will
    // print them.
    if (check) {
        const int failures = PrintCheckFailures(doc->model, dpi);
        if (failures != 0)
            return failures < 0 ? kExitRefused : kExitCheckFailed;
    }
    // The job as the designer prints it, as a PDF at the printer's own resolution, which goes
    // to the printer as it is.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("job.pdf"));
    PdfFilePrintTarget pdf(path, dpi);
    // The calibration that `calibrate` stored under this printer's name shapes the written pages.
    pdf.SetCalibration(TCalibrationStore().Load(printer));
    QSizeF pageMM;
    // A failure in WriteJobPdf has already printed its message; its exit code is passed on
    // unchanged.
    if (const int written = WriteJobPdf(*doc, pdf, start, &pageMM); written != kExitOk)
        return written;
    try {
        TPrintSubmission job;
        job.printer = printer.toStdString();
        job.title = doc->name.toStdString();
        job.pageWidthMM = pageMM.width();
        job.pageHeightMM = pageMM.height();
        const int id = SubmitPdfFile(job, path.toStdString());
        // The job is printed as printer name and id joined by '-': printer "label" with id 42
        // prints "label-42".
        std::printf("%s-%d\n", job.printer.c_str(), id);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return kExitRefused;
    }
    return kExitOk;
}

// "X,Y" as two numbers.
bool ParsePair(const QString& text, double& x, double& y)
{
    // Exactly one comma, with spaces allowed around each number: " 1.5, -0.25" gives 1.5 and
    // -0.25, while "1,2,3" fails. x may be written even when y fails.
    const QStringList parts = text.split(u',');
    bool okX = false, okY = false;
    if (parts.size() == 2) {
        x = parts[0].trimmed().toDouble(&okX);
        y = parts[1].trimmed().toDouble(&okY);
    }
    return okX && okY;
}

int RunCalibrate(const QStringList& args)
{
    using namespace vantu::printing;
    QString printer;
    std::optional<QString> offset;
    std::optional<QString> scale;
    bool reset = false;
    bool show = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Value options match only with a following value; a trailing one is reported as an
        // unknown argument.
        if (a == QLatin1String("--printer") && i + 1 < args.size())
            printer = args[++i];
        else if (a == QLatin1String("--offset") && i + 1 < args.size())
            offset = args[++i];
        else if (a == QLatin1String("--scale") && i + 1 < args.size())
            scale = args[++i];
        else if (a == QLatin1String("--reset"))
            reset = true;
        else if (a == QLatin1String("--show"))
            show = true;
        else
            return Usage("unknown argument: " + a.toStdString());
    }
    if (printer.isEmpty())
        return Usage("calibrate takes --printer NAME");
    // Exactly one action among --offset, --reset and --show, and --scale only with --offset:
    // "--offset 1,2 --show" and "--scale 100,100" alone are both refused.
    if (int(offset.has_value()) + int(reset) + int(show) != 1 || (scale && !offset))
        return Usage("calibrate takes one of --offset X,Y [--scale SX,SY], --reset or --show");
    // Fields not parsed keep their default-constructed values, so --offset without --scale saves
    // the default scale.
    TCalibration calibration;
    if (offset && !ParsePair(*offset, calibration.offsetXMM, calibration.offsetYMM))
        return Usage("--offset takes X,Y in millimetres");
    if (scale && !ParsePair(*scale, calibration.scaleXPercent, calibration.scaleYPercent))
        return Usage("--scale takes SX,SY in percent");
    // CalibrationProblem vets the numbers before any printer is asked, so bad values are a usage
    // error even without a print system.
    if (offset) {
        if (const QString problem = CalibrationProblem(calibration); !problem.isEmpty())
            return Usage(problem.toStdString());
    }
    // The printer must be known even for --reset and --show.
    if (PrintersMissing())
        return kExitRefused;
    const auto printers = Printers();
    if (!printers)
        return kExitRefused;
    if (!KnownPrinter(*printers, printer))
        return kExitUsage;
    const TCalibrationStore store;
    // Only one action can be set, so at most one of Reset and Save runs; --show only reads.
    try {
        if (reset)
            store.Reset(printer);
        else if (offset)
            store.Save(printer, calibration);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return kExitRefused;
    }
    // Two lines, the offset in millimetres and the scale in percent, both formatted by
    // MillimetreText.
    if (show) {
        const TCalibration c = store.Load(printer);
        std::printf("offset %s,%s\nscale %s,%s\n", MillimetreText(c.offsetXMM).c_str(),
                    MillimetreText(c.offsetYMM).c_str(), MillimetreText(c.scaleXPercent).c_str(),
                    MillimetreText(c.scaleYPercent).c_str());
    }
    return kExitOk;
}

// A title or count: "=TEXT" is fixed, anything else names a column.
vantu::import::dialog::TTag TagOf(const QString& arg)
{
    using namespace vantu::import::dialog;
    // "=Labels" gives the fixed text "Labels", "=" a fixed empty text, and "Name" the column Name.
    if (arg.startsWith(u'='))
        return TTag{dtFix, arg.mid(1)};
    return TTag{dtVariable, arg};
}

// Fills one template set from a sheet's rows: opens the template, reads the data through the
// reader program, checks every row, appends the generated sets, reads the result back and saves
// it, printing how many sets were added.
int RunImport(const QStringList& args)
{
    using namespace vantu;
    using namespace vantu::import;
    using namespace vantu::import::dialog;
    // The template must come first, as a plain argument.
    if (args.isEmpty() || args[0].startsWith(QLatin1String("-")))
        return Usage("import takes a template document first");
    const QString templatePath = args[0];
    QString data, sheetArg, output;
    // Title and count default to fixed values, written with a leading '=' so TagOf treats them as
    // fixed.
    QString titleArg = QStringLiteral("=") + kDefaultTitle;
    QString countArg = QStringLiteral("=") + kDefaultCount;
    int setNumber = 1;
    std::vector<std::pair<QString, QString>> maps;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const auto next = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        // Every option here takes a value, so the value is taken before the option is identified:
        // an unknown option followed by a value is reported as unknown, a trailing one as needing
        // a value.
        std::optional<QString> v = next();
        if (!v)
            return Usage((a + QStringLiteral(" needs a value")).toStdString());
        if (a == QLatin1String("--data")) {
            data = *v;
        } else if (a == QLatin1String("--sheet")) {
            sheetArg = *v;
        } else if (a == QLatin1String("--set")) {
            bool ok = false;
            setNumber = v->toInt(&ok);
            if (!ok || setNumber < 1)
                return Usage("--set takes a set number from 1");
        } else if (a == QLatin1String("--title")) {
            titleArg = *v;
        } else if (a == QLatin1String("--count")) {
            countArg = *v;
        } else if (a == QLatin1String("--map")) {
            const qsizetype eq = v->indexOf(u'=');
            // The '=' needs text on both sides: "Price=Cost" passes, "=Cost" and "Price=" do not.
            // Only the first '=' splits, so a column name may contain '='.
            if (eq <= 0 || eq == v->size() - 1)
                return Usage("--map takes ELEMENT=COLUMN");
            maps.emplace_back(v->left(eq), v->mid(eq + 1));
        } else if (a == QLatin1String("-o")) {
            output = *v;
        } else {
            return Usage("unknown argument: " + a.toStdString());
        }
    }
    if (data.isEmpty())
        return Usage("--data is required");
    if (output.isEmpty())
        return Usage("-o is required");
    const TTag count = TagOf(countArg);
    // A fixed count is vetted before any file is opened.
    if (count.ADataType == dtFix && !WholeCount(count.AData))
        return Usage("--count =N takes a whole number of 0 or more");

    std::optional<OpenedDocument> doc = Open(templatePath);
    if (!doc)
        return kExitRefused;
    // --set counts from 1: set 3 of a two-set template is a usage error.
    if (setNumber > int(doc->model.sets.size()))
        return Usage("the template document has no set " + std::to_string(setNumber));
    const document::LabelSet& templateSet = doc->model.sets[std::size_t(setNumber - 1)];

    // The workbook is read by the reader program, as the designer reads it: a damaged file
    // can crash that process, never this one.
    if (ExcelWorkbook::ReaderProgram().isEmpty()) {
        std::fputs("the workbook reader vantu-xls-reader is not installed beside this program\n",
                   stderr);
        return kExitRefused;
    }
    TExcelConnection connection;
    TExcelQuery query;
    try {
        // A missing data file is thrown so it takes the same stderr path as the reader's own
        // errors.
        if (!QFile::exists(data))
            throw ImportError(("cannot open " + data + ": no such file").toStdString());
        connection.ConnectionString = TExcelConnection::ConnectionStringFor(data);
        connection.Open();
        const QStringList tables = connection.GetTableNames();
        // Without --sheet the first table is used; an empty table list leaves it empty and ends in
        // "no sheet".
        QString table = tables.value(0);
        if (!sheetArg.isEmpty()) {
            // ChooseSheet resolves --sheet against the workbook's sheet names and its index picks
            // the table at the same position, so this relies on the two lists running in the same
            // order.
            const int index = ChooseSheet(connection.Workbook().SheetNames(), sheetArg);
            if (index < 0)
                return Usage("the data file has no sheet " + sheetArg.toStdString());
            table = tables.value(index);
        }
        if (table.isEmpty())
            throw ImportError("the data file has no sheet");
        query.Connection = &connection;
        query.SQL = QStringLiteral("Select * From [%1]").arg(table);
        query.Open();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return kExitRefused;
    }
    // Each column argument is trimmed and compared case-insensitively with the query's field
    // names.
    const auto hasColumn = [&query](const QString& column) {
        for (const QString& f : query.FieldNames())
            if (f.compare(column.trimmed(), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    const TTag title = TagOf(titleArg);
    // Only a title or count taken from a column needs that column; fixed ones are not checked
    // here.
    for (const TTag& tag : {title, count}) {
        if (tag.ADataType == dtVariable && !hasColumn(tag.AData))
            return Usage("the data file has no column " + tag.AData.toStdString());
    }
    std::vector<TSetObject> objects;
    for (const auto& [element, column] : maps) {
        const document::LabelElement* e = templateSet.Find(element);
        // Pictures cannot take a column: only text and barcode elements can be mapped.
        if (!e || e->kind == document::ElementKind::Picture)
            return Usage("the template set has no text or barcode " + element.toStdString());
        if (!hasColumn(column))
            return Usage("the data file has no column " + column.toStdString());
        // Text elements map as labels, every other allowed kind as a barcode.
        objects.push_back({element, dtVariable,
                           e->kind == document::ElementKind::Text ? otLabel : otBarcode, column});
    }

    document::LabelDocument generated;
    // The template model is written to XML at the designer zoom and loaded, so the sets are
    // appended to this copy and doc->model stays as read.
    generated.LoadXml(document::ModelXml(doc->model, kDesignerZoom));
    const pugi::xml_node templateNode = generated.setNode(templateSet.nodeName);
    // Every row is checked before anything is appended, so one bad value leaves no output file;
    // each refusal is one stderr line.
    const std::vector<RowRefusal> refused = CheckRows(templateNode, query, count, objects);
    if (!refused.empty()) {
        for (const RowRefusal& r : refused)
            std::fprintf(stderr, "row %d, column %s: %s\n", r.row, r.column.toUtf8().constData(),
                         r.message.toUtf8().constData());
        return kExitRefusedValues;
    }
    // The surface is worked out at zoom 2, the same value as kDesignerZoom.
    const QSize surface = document::SurfaceSize(doc->model.sheet, 2, document::DocumentScale{});
    const int added =
        AppendSetsFromRows(generated, templateNode, query, count, title, objects, surface);
    // Read back as the designer reads it, so the file is what saving in the designer gives.
    const document::ModelReading result =
        document::ReadModelData(generated.ToXml(), doc->model.sheet);
    try {
        // A failed read-back is thrown so it is reported like a failed save.
        if (!result.ok())
            throw std::runtime_error("the generated document did not read back");
        document::SaveModel(result.model, kDesignerZoom, output);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n%s\n", document::kSaveFailedText.toString().toUtf8().constData(),
                     e.what());
        return kExitRefused;
    }
    // Only the number of added sets goes to stdout.
    std::printf("%d\n", added);
    return kExitOk;
}

// One field of RFC 4180: quoted when it holds a separator, a quote or a line break.
QByteArray CsvField(const QString& text)
{
    // Quoted only when needed: "Size 2,5" is written inside quotes, and a quote inside the text is
    // doubled; text with none of the four characters is written bare.
    QByteArray bytes = text.toUtf8();
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r'))
        bytes = '"' + bytes.replace("\"", "\"\"") + '"';
    return bytes;
}

// Without --sheet, lists the sheet names one per line; with it, writes that sheet as CSV with CRLF
// line ends.
int RunData(const QStringList& args)
{
    using namespace vantu::import;
    if (args.isEmpty() || args[0].startsWith(QLatin1String("-")))
        return Usage("data takes a data file");
    const QString data = args[0];
    std::optional<QString> sheetArg;
    // Only --sheet is accepted; given twice, the last value wins.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] != QLatin1String("--sheet"))
            return Usage("unknown argument: " + args[i].toStdString());
        if (i + 1 >= args.size())
            return Usage("--sheet needs a value");
        sheetArg = args[++i];
    }
    if (ExcelWorkbook::ReaderProgram().isEmpty()) {
        std::fputs("the workbook reader vantu-xls-reader is not installed beside this program\n",
                   stderr);
        return kExitRefused;
    }
    std::unique_ptr<ExcelWorkbook> book;
    try {
        if (!QFile::exists(data))
            throw ImportError(("cannot open " + data + ": no such file").toStdString());
        book = ExcelWorkbook::Open(data);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return kExitRefused;
    }
    QByteArray out;
    if (!sheetArg) {
        for (const QString& name : book->SheetNames())
            out += name.toUtf8() + '\n';
    } else {
        // ChosenSheet resolves the name or number; a negative index means no such sheet.
        const int index = book->ChosenSheet(*sheetArg);
        if (index < 0)
            return Usage("the data file has no sheet " + sheetArg->toStdString());
        // Row r and column c of the sheet are record r and field c: empty rows and leading
        // columns stay.
        const SheetCells& sheet = book->Sheet(index);
        for (const QStringList& row : sheet.rows) {
            // row.value(c) gives an empty field past a short row's end, so each line has
            // columnCount fields: 3 columns and a one-cell row "x" give "x,,".
            for (int c = 0; c < sheet.columnCount; ++c) {
                if (c > 0)
                    out += ',';
                out += CsvField(row.value(c));
            }
            out += "\r\n";
        }
    }
    // The bytes go out as built, UTF-8, with no conversion on stdout.
    std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
    return kExitOk;
}

} // namespace

// Scripts read stderr: Qt's own chatter (missing runtime folders and the like) stays out.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Only fatal messages reach stderr; debug, info, warning and critical messages are dropped.
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

int main(int argc, char** argv)
{
    // Installed before QGuiApplication so messages from its start-up are already filtered.
    qInstallMessageHandler(QuietQtMessages);
    // With no display of either kind, the offscreen platform is chosen so the program runs
    // headless; a QT_QPA_PLATFORM already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts and pictures need a GUI application; nothing here is a widget.
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    // No command prints the usage alone and exits 2.
    if (args.isEmpty())
        return Usage({});
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("help")) {
        // Help goes to stdout and exits 0, unlike a usage error.
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    // Commands match exactly and case-sensitively; the remaining arguments, without the command,
    // go to its runner.
    const struct {
        const char* name;
        int (*run)(const QStringList&);
    } commands[] = {{"symbol", RunSymbol},   {"info", RunInfo},   {"convert", RunConvert},
                    {"pdf", RunPdf},         {"import", RunImport}, {"data", RunData},
                    {"printers", RunPrinters}, {"print", RunPrint}, {"calibrate", RunCalibrate}};
    for (const auto& c : commands) {
        if (command == QLatin1String(c.name))
            return c.run(args);
    }
    return Usage("unknown command: " + command.toStdString());
}
