// Laying out label copies on sheets and writing them as PDF: the report layer alone, and the
// whole print job of the main window (each set drawn once at zoom 4 from the model).
#ifdef VANTU_HAVE_APP
#include "app/BarCode_UNT.h"
#include "app/PrintSeams.h"
#include "app/StartUp.h"
#include "designer/Inspector.h"
#include "designer/PixelMMConverter.h"
#include "printing/Report.h"
#include "printing/SheetLayout.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace vantu;

// A label as the job draws it: 51 × 34 mm at zoom 4 of 4 px/mm, bars and a line
// of text on white; `variant` shifts the bars so that sets differ.
QImage LabelPicture(int variant)
{
    QImage image(814, 542, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int x = 40 + variant; x < 770; x += 7 + (x / 13) % 5)
        p.fillRect(x, 40, 3 + (x / 7) % 3, 380, Qt::black);
    p.setFont(QFont(QStringLiteral("Sans"), 40));
    p.drawText(QRect(0, 430, 814, 100), Qt::AlignCenter, QStringLiteral("9771210107001"));
    return image;
}

printing::TSheetGrid A4Grid()
{
    printing::TSheetGrid g;
    g.columns = 3;
    g.rows = 8;
    g.boxWidth = 64;
    g.boxHeight = 34;
    g.horizontalGap = 2;
    g.verticalGap = 0;
    g.printBorder = true;
    return g;
}

// range(0) labels in range(1) sets of equal size, 3 × 8 to an A4 sheet, prepared sheet by
// sheet as the preview collects them, then written as one PDF.
void BM_LayOutAndWritePdf(benchmark::State& state)
{
    const int labels = int(state.range(0));
    const int sets = int(state.range(1));
    std::vector<QImage> pictures;
    for (int s = 0; s < sets; ++s)
        pictures.push_back(LabelPicture(s));
    const printing::TSheetGrid grid = A4Grid();
    qint64 bytes = 0;
    int sheets = 0;
    for (auto _ : state) {
        printing::TfrxReport report;
        report.PreviewOptions.pictureCacheInFile = true;
        printing::TSheetFiller filler(grid);
        printing::TfrxReportPage* page = nullptr;
        for (int i = 0; i < labels; ++i) {
            if (filler.NeedsNewSheet()) {
                if (report.PagesCount() > 0) {
                    report.PrepareReport(false);
                    report.Clear();
                }
                page = report.CreatePage();
                page->PaperWidth = 210;
                page->PaperHeight = 297;
                page->LeftMargin = page->TopMargin = page->RightMargin = page->BottomMargin = 5;
                filler.StartSheet();
            }
            printing::TfrxPictureView* v = page->CreatePicture();
            v->Width = printing::MMToReportUnits(grid.boxWidth);
            v->Height = printing::MMToReportUnits(grid.boxHeight);
            v->AutoSize = false;
            v->Stretched = true;
            v->HighQuality = true;
            // Every copy is a capture of its own, equal to the others of its set.
            v->SetPicture(pictures[i * sets / labels].copy());
            v->Frame = grid.printBorder;
            v->Left = filler.X();
            v->Top = filler.Y();
            filler.Advance();
        }
        report.PrepareReport(false);
        report.Clear();
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        report.ExportPdf(pdf);
        bytes = pdf.size();
        sheets = report.PreparedPagesCount();
    }
    state.counters["sheets"] = sheets;
    state.counters["pdf_MB"] = double(bytes) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * labels);
}
BENCHMARK(BM_LayOutAndWritePdf)
    ->Args({1000, 1})
    ->Args({1000, 10})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The preview as a PDF writer: what the job hands over is written out.
class PdfPreview final : public printing::TPrintTarget {
public:
    bool PrintPages(const printing::TfrxReport&) override { return true; }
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

// The main window's job in preview mode: one set with a barcode and range(0) copies, the set
// drawn once at four times the designer's scale, the sheets written as PDF.
void BM_PrintJobToPdf(benchmark::State& state)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    PdfPreview preview;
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
