// vantu-barcode-cli: the engine and the document code, headless, for scripts and checks.
// Its output is relied on by scripts: keep it stable.

#include "barcode/vnBarcodeComp.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

using namespace vantu::barcode;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitEngine = 3;

const char* const kUsage =
    "usage:\n"
    "  vantu-barcode-cli symbol --symbology N|bcName|Caption --value TEXT [--size WxH]\n"
    "                           [--angle DEG] [--hide-text] [--margin PX] -o FILE.png|FILE.svg\n";

int Usage(const std::string& problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "%s\n", problem.c_str());
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

// The captions of the designer's symbology list, in its order.
const std::pair<const char*, TvnBarcodeSymbology> kCaptions[] = {
    {"Code128", bcCode128}, {"Code39", bcCode39Standard}, {"Code93", bcCode93Standard},
    {"EAN8", bcEan8},       {"EAN13", bcEan13},           {"Codabar", bcCodabar},
    {"QR Code", bcQRCode},  {"Data Matrix", bcDataMatrix}, {"ITF", bcITF},
};

std::optional<TvnBarcodeSymbology> ParseSymbology(const QString& text)
{
    bool isNumber = false;
    const int n = text.toInt(&isNumber);
    if (isNumber)
        return n >= 0 && n < kSymbologyCount ? std::optional(static_cast<TvnBarcodeSymbology>(n))
                                             : std::nullopt;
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
    engine.ErrorInfo().SetMode(emPaintRedCross);
    QFont caption(QStringLiteral("Vantu"));
    caption.setPointSize(12);
    engine.CaptionHuman().SetFont(caption);
    engine.CaptionHuman().SetVisible(showText);
    engine.SetLinesColor(engine.CaptionHuman().FontColor());
}

bool WriteSymbol(TvnBarcodeComponent& engine, const QSize& size, int margin, const QString& path)
{
    const QRect target(margin, margin, size.width(), size.height());
    const QSize canvas(size.width() + 2 * margin, size.height() + 2 * margin);
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(canvas);
        svg.setViewBox(QRect(QPoint(0, 0), canvas));
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        painter.fillRect(QRect(QPoint(0, 0), canvas), Qt::white);
        engine.PaintBarCode(painter, target);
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

int RunSymbol(const QStringList& args)
{
    std::optional<TvnBarcodeSymbology> symbology;
    std::optional<QString> value;
    QSize size(600, 200);
    int angle = 0;
    int margin = 0;
    bool showText = true;
    QString output;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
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
            const QStringList parts = v ? v->split(QLatin1Char('x')) : QStringList{};
            bool okW = false, okH = false;
            if (parts.size() == 2)
                size = QSize(parts[0].toInt(&okW), parts[1].toInt(&okH));
            if (!okW || !okH || size.width() <= 0 || size.height() <= 0 ||
                size.width() > 20000 || size.height() > 20000)
                return Usage("--size takes WxH with positive whole numbers");
        } else if (a == QLatin1String("--angle")) {
            const auto v = next();
            bool ok = false;
            if (v)
                angle = v->toInt(&ok);
            if (!ok)
                return Usage("--angle takes a whole number of degrees");
        } else if (a == QLatin1String("--margin")) {
            const auto v = next();
            bool ok = false;
            if (v)
                margin = v->toInt(&ok);
            if (!ok || margin < 0 || margin > 10000)
                return Usage("--margin takes a whole number of pixels");
        } else if (a == QLatin1String("--hide-text")) {
            showText = false;
        } else if (a == QLatin1String("-o")) {
            const auto v = next();
            if (!v)
                return Usage("-o needs a file name");
            output = *v;
        } else {
            return Usage("unknown argument: " + a.toStdString());
        }
    }
    if (!symbology)
        return Usage("--symbology is required");
    if (!value)
        return Usage("--value is required");
    if (output.isEmpty())
        return Usage("-o is required");
    if (!output.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) &&
        !output.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return Usage("-o must name a .png or .svg file");

    TvnBarcodeComponent engine;
    ApplyDesignerSettings(engine, showText);
    engine.SetBarcodeSymbology(*symbology);
    engine.SetBarCode(*value);
    engine.SetAngle(angle);
    if (!WriteSymbol(engine, size, margin, output)) {
        std::fprintf(stderr, "cannot write %s\n", output.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%s\n", engine.BarCode().toUtf8().constData());
    const TvnBarcodeError& error = engine.ErrorInfo();
    if (error.Code() != erOK) {
        const std::string_view name = ErrorCodeName(error.Code());
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(),
                     error.Message().toUtf8().constData());
        return kExitEngine;
    }
    return kExitOk;
}

} // namespace

// Scripts read stderr: Qt's own chatter (missing runtime folders and the like) stays out.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietQtMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.isEmpty())
        return Usage({});
    const QString command = args.takeFirst();
    if (command == QLatin1String("symbol"))
        return RunSymbol(args);
    return Usage("unknown command: " + command.toStdString());
}
