// The print job written as PDF, beside a floor measured in the same run (a bare QPdfWriter
// drawing as many Code 128 labels with a text), and the main window's whole job.
#ifdef VANTU_HAVE_APP
#include "app/BarCode_UNT.h"
#include "app/PrintSeams.h"
#include "app/StartUp.h"
#include "barcode/core/vnTypes.h"
#include "barcode/linear/vnLinear.h"
#include "designer/Inspector.h"
#include "designer/PixelMMConverter.h"
#include "document/LabelModel.h"
#include "printing/PrePrintCheck.h"
#include "printing/PrintJob.h"
#include "printing/Report.h"
#include "printing/SheetLayout.h"

#include <QApplication>
#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace vantu;

// The labels of the print job: A4 sheets of 3 × 8 labels of 64 × 34 mm, each label a Code 128,
// a QR Code and a line of text.
document::LabelModel JobModel(int sets, int copies)
{
    document::LabelModel model;
    model.sheet.col = QStringLiteral("3");
    model.sheet.row = QStringLiteral("8");
    model.sheet.boxWidth = QStringLiteral("64");
    model.sheet.boxHeight = QStringLiteral("34");
    model.sheet.left = QStringLiteral("2");
    model.sheet.top = QStringLiteral("0");
    for (int s = 0; s < sets; ++s) {
        document::LabelSet set;
        set.nodeName = QStringLiteral("TSet%1").arg(s + 1);
        set.title = QStringLiteral("Set %1").arg(s + 1);
        set.count = QString::number(copies);
        document::LabelElement code = document::NewBarcodeElement(QStringLiteral("BarCode1"), 2);
        code.symbology = barcode::bcCode128;
        code.value = QStringLiteral("VANTU-%1").arg(s, 5, 10, QLatin1Char('0'));
        code.SetGeometry(QRect(10, 10, 300, 130));
        document::LabelElement qr = document::NewBarcodeElement(QStringLiteral("BarCode2"), 2);
        qr.symbology = barcode::bcQRCode;
        qr.value = QStringLiteral("WWW.EXAMPLE.ORG/L%1").arg(s, 5, 10, QLatin1Char('0'));
        qr.SetGeometry(QRect(330, 10, 140, 140));
        document::LabelElement text = document::NewTextElement(QStringLiteral("Text1"), 2);
        text.text = QStringLiteral("Label %1").arg(s + 1);
        text.SetGeometry(QRect(10, 160, 300, 60));
        set.elements = {code, qr, text};
        model.sets.push_back(std::move(set));
    }
    return model;
}

// The job's preview writing the PDF, as the command line does.
class PdfBuffer final : public printing::TPrintTarget {
public:
    bool PrintPages(const printing::TfrxReport&) override { return false; }
    void ShowPreview(printing::TfrxReport& report) override
    {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        report.ExportPdf(pdf);
        bytes = pdf.size();
        sheets = report.PreparedPagesCount();
    }
    qint64 bytes = 0;
    int sheets = 0;
};

double PeakMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// range(0) sets of range(1) copies each, laid out and written as one PDF at 300 dpi.
void BM_PrintJobPdf(benchmark::State& state)
{
    const document::LabelModel model = JobModel(int(state.range(0)), int(state.range(1)));
    PdfBuffer target;
    for (auto _ : state) {
        printing::TfrxReport report(&target);
        printing::SetUpReport(report, QStringLiteral("bench"));
        printing::BuildLabelSheets(report, model, printing::TPrintMode::Preview);
        report.ShowPreparedReport();
    }
    state.counters["sheets"] = target.sheets;
    state.counters["pdf_MB"] = double(target.bytes) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = PeakMB();
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_PrintJobPdf)
    ->Args({1000, 1})
    ->Args({1, 10000})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);

// The floor beside it: a bare QPdfWriter program drawing the same count of Code 128 labels
// with a line of text on the same sheets, label by label as such a program would: the value
// encoded, each bar filled, the text drawn. range(1) distinct values.
void BM_PdfFloor(benchmark::State& state)
{
    const int labels = int(state.range(0));
    const int distinct = int(state.range(1));
    constexpr double kDotsPerMM = 300 / 25.4;
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF());
        QPainter p(&writer);
        p.setFont(QFont(QStringLiteral("Vantu"), 12));
        p.setPen(Qt::black);
        for (int i = 0; i < labels; ++i) {
            const int cell = i % 24;
            if (i > 0 && cell == 0)
                writer.newPage();
            const QPointF at((5 + (cell % 3) * 66) * kDotsPerMM,
                             (5 + (cell / 3) * 34) * kDotsPerMM);
            const QString value =
                QStringLiteral("VANTU-%1").arg(i % distinct, 5, 10, QLatin1Char('0'));
            const std::string modules =
                barcode::EncodeLinear(barcode::bcCode128, value.toStdU16String(),
                                      barcode::kDesignerOptions, true)
                    .Modules;
            for (int x = 0; x < int(modules.size());) {
                int end = x;
                while (end < int(modules.size()) && (modules[end] == '1' || modules[end] == '2'))
                    ++end;
                if (end > x)
                    p.fillRect(QRectF(at.x() + 30 + 3 * x, at.y() + 30, 3 * (end - x), 150),
                               Qt::black);
                x = std::max(end, x + 1);
            }
            p.drawText(at + QPointF(30, 250), value);
        }
        p.end();
        bytes = pdf.size();
    }
    state.counters["pdf_MB"] = double(bytes) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * labels);
}
BENCHMARK(BM_PdfFloor)
    ->Args({1000, 1000})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);

// The check before printing: every distinct code of the job drawn as it prints at 300 dpi and
// read back. range(0) selects the labels' codes: 0 the Code 128 alone, 1 the QR Code alone.
void BM_PrePrintCheck(benchmark::State& state)
{
    document::LabelModel model = JobModel(200, 1);
    for (document::LabelSet& set : model.sets)
        set.elements = {set.elements[std::size_t(state.range(0))]};
    int checked = 0;
    for (auto _ : state)
        checked = printing::CheckJobBarcodes(model, 300).checkedCodes;
    state.counters["codes"] = checked;
    state.SetItemsProcessed(state.iterations() * checked);
}
BENCHMARK(BM_PrePrintCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The main window's job in preview mode: one set with a barcode and range(0) copies, the
// sheets written as PDF.
void BM_PrintJobToPdf(benchmark::State& state)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    PdfBuffer preview;
    app::Services services = app::QtServices();
    services.printTarget = &preview;
    app::TBarcode_FRM w(services);
    w.IsShowWizard = true;
    w.show();
    QApplication::processEvents();
    w.Barcode_BTNClick();
    w.SettingList_NXI()->SetValue(QStringLiteral("LabelPrintCount_EDT"),
                                  QString::number(state.range(0)));
    for (auto _ : state)
        w.RunLabelPrintJob(app::TBarcode_FRM::TPrintMode::Preview);
    state.counters["sheets"] = preview.sheets;
    state.counters["pdf_MB"] = double(preview.bytes) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    w.SetSaved(true);
}
BENCHMARK(BM_PrintJobToPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
#endif
