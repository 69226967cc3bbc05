// A print job sent to a CUPS queue (a private cupsd with a 203 dpi label queue whose device
// is a file) beside the same job written to PDF only: what the print system adds.
#ifdef VANTU_HAVE_CUPS_SERVER
#include "barcode/core/vnTypes.h"
#include "document/LabelModel.h"
#include "printing/PrintJob.h"
#include "printing/Printers.h"
#include "printing/Report.h"
#include "support/CupsServer.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace vantu;

// A4 sheets of 3 × 8 labels of 64 × 34 mm, each label a distinct Code 128, a QR Code and a
// line of text (as the PDF benchmark's job).
document::LabelModel DistinctLabels(int sets)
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
        set.count = QStringLiteral("1");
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

const QString kQueue = QStringLiteral("label203");

// One server for the run; null when cupsd is missing or did not start.
test::CupsServer* Server()
{
    static std::unique_ptr<test::CupsServer> server = [] {
        auto s = std::make_unique<test::CupsServer>(
            std::vector<test::TCupsQueue>{{kQueue, 203, QStringLiteral("A4"), true}});
        return s->Start() ? std::move(s) : nullptr;
    }();
    return server.get();
}

// The job laid out at the queue's resolution and written as one PDF in memory.
QByteArray JobPdf(const document::LabelModel& model, int dpi, int& sheets)
{
    printing::TfrxReport report;
    printing::SetUpReport(report, QStringLiteral("bench"));
    printing::BuildLabelSheets(report, model, printing::TPrintMode::Preview);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    printing::TPdfSettings settings;
    settings.resolution = dpi;
    report.ExportPdf(pdf, settings);
    sheets = report.PreparedPagesCount();
    return pdf.data();
}

// range(0) distinct labels written as PDF at 203 dpi; with range(1), also sent to the queue and
// waited for until its device has the whole job.
void BM_PrintJobCups(benchmark::State& state)
{
    test::CupsServer* server = Server();
    if (!server) {
        state.SkipWithError("cupsd is not installed or did not start");
        return;
    }
    const bool send = state.range(1) != 0;
    const document::LabelModel model = DistinctLabels(int(state.range(0)));
    const int dpi = printing::JobResolution(kQueue.toStdString());
    int sheets = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = JobPdf(model, dpi, sheets);
        bytes = pdf.size();
        if (!send)
            continue;
        server->ClearDevice(kQueue);
        printing::TPrintSubmission job;
        job.printer = kQueue.toStdString();
        job.title = "bench";
        job.pageWidthMM = 210;
        job.pageHeightMM = 297;
        const int id = printing::SubmitPdf(job, std::string_view(pdf.constData(), pdf.size()));
        if (!server->WaitForJob(id, 60000) || server->Received(kQueue).size() != pdf.size()) {
            state.SkipWithError("the job did not arrive whole");
            return;
        }
    }
    state.counters["sheets"] = sheets;
    state.counters["pdf_MB"] = double(bytes) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrintJobCups)
    ->ArgNames({"labels", "cups"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
#endif
