// Imports and documents of a shop's whole product list: the command line's import of 10,000 and
// 100,000 CSV rows (one set of a text, a barcode and a picture per row, read back and saved as
// the import writes it), and opening documents of 10,000 and 100,000 such sets as `info` and
// the designer read them. Each pair should take about ten times as long for ten times the rows:
// names are drawn and sets found through hash tables, never by a pass over the document.
// The CSV is read in this process (the programs hand it to their reader process).
#ifdef VANTU_HAVE_APP
#include "app/BarCode_UNT.h"
#include "app/Thumbnails.h"
#include "document/ModelFile.h"
#include "import/ExcelConnection.h"
#include "import/ImportedSets.h"
#include "import/dialog/Imports_UNT.h"
#include "support/doubles/ScriptedDialogs.h"
#include "support/doubles/ScriptedImportDialog.h"
#include "support/doubles/ScriptedMessages.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using namespace vantu;
using namespace vantu::import;
using namespace vantu::import::dialog;
namespace app = vantu::app;

const char* const kTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<TVantuBarcode app="Vantu Barcode Maker" ver="3.61.2" guid="6B558607-8524-49A3-9F99-C572860786D9">
  <TPage Zoom="2" Type="0" Width="210" Height="297" LeftMargin="5" TopMargin="5" RightMargin="5" BottomMargin="5">
    <TUnit Col="2" Row="2" Top="5" Left="5" BoxWidth="51" BoxHeight="34" PrintBorder="0" SetCount="1">
      <TSet1 Title="t" Count="1">
        <Label1 Name="Label1" Top="5" Left="5" Width="200" Height="40" Angle="0" Font="Vantu,178,0,24,1" Text="x" Border="0" Transparent="1" HAlignment="2" VAlignment="2" BackColor="clWhite" Enabled="1"/>
        <BarCode1 Name="BarCode1" Top="60" Left="5" Width="300" Height="150" Angle="0" Font="Vantu,1,0,12,0" Barcode="9771210107001" ShowText="1" BarcodeSymbology="2" Enabled="1"/>
        <Image1 Name="Image1" Top="1" Left="1" Width="9" Height="9" Src="" Enabled="1"/>
      </TSet1>
    </TUnit>
  </TPage>
</TVantuBarcode>
)";

// EAN-13 of a twelve-digit number, check digit included.
std::string Ean13(long long number)
{
    std::string digits = std::to_string(number);
    digits.insert(0, 12 - digits.size(), '0');
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (digits[std::size_t(i)] - '0') * (i % 2 ? 3 : 1);
    return digits + char('0' + (10 - sum % 10) % 10);
}

long PeakResidentMB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6)) / 1024;
    }
    return 0;
}

// A template, a CSV of `rows` products and the document the import makes of them.
struct ProductList {
    explicit ProductList(int rows)
    {
        QFile t(templatePath);
        t.open(QIODevice::WriteOnly);
        t.write(kTemplate);
        std::ofstream csv(csvPath.toStdString());
        csv << "Name,Code,Count\n";
        for (int r = 1; r <= rows; ++r)
            csv << "کالای " << r << ',' << Ean13(200000000000LL + r) << ',' << r % 5 + 1 << '\n';
    }

    // What `vantu-barcode-cli import` does once the reader has the rows; the number of sets.
    int Import(const QString& output) const
    {
        const document::ModelReading templ = document::ReadModelFile(templatePath, {});
        TExcelConnection connection;
        connection.ConnectionString = TExcelConnection::ConnectionStringFor(csvPath);
        connection.Open();
        TExcelQuery query;
        query.Connection = &connection;
        query.SQL = QStringLiteral("Select * From [%1]").arg(connection.GetTableNames().value(0));
        query.Open();
        const TTag count{dtVariable, QStringLiteral("Count")};
        const TTag title{dtVariable, QStringLiteral("Name")};
        const std::vector<TSetObject> objects{{"Label1", dtVariable, otLabel, "Name"},
                                              {"BarCode1", dtVariable, otBarcode, "Code"}};
        document::LabelDocument generated;
        generated.LoadXml(document::ModelXml(templ.model, 2));
        const pugi::xml_node node = generated.setNode(templ.model.sets[0].nodeName);
        if (!CheckRows(node, query, count, objects).empty())
            return -1;
        AppendSetsFromRows(generated, node, query, count, title, objects,
                           document::SurfaceSize(templ.model.sheet, 2, {}));
        const document::ModelReading result =
            document::ReadModelData(generated.ToXml(), templ.model.sheet);
        if (!result.ok())
            return -1;
        document::SaveModel(result.model, 2, output);
        return int(result.model.sets.size());
    }

    QTemporaryDir dir;
    QString templatePath = dir.filePath("template.vlb");
    QString csvPath = dir.filePath("products.csv");
};

void BM_ImportCsvRows(benchmark::State& state)
{
    const ProductList list(int(state.range(0)));
    const QString output = list.dir.filePath("imported.vlb");
    int sets = 0;
    for (auto _ : state)
        sets = list.Import(output);
    if (sets != state.range(0) + 1)
        state.SkipWithError("the rows did not all become sets");
    state.counters["sets"] = sets;
    state.counters["peak_MB"] = double(PeakResidentMB());
}
BENCHMARK(BM_ImportCsvRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_OpenDocumentOfSets(benchmark::State& state)
{
    const ProductList list(int(state.range(0)));
    const QString document = list.dir.filePath("imported.vlb");
    if (list.Import(document) != state.range(0) + 1) {
        state.SkipWithError("the document was not made");
        return;
    }
    std::size_t sets = 0;
    for (auto _ : state) {
        const document::ModelReading reading = document::ReadModelFile(document, {});
        if (!reading.ok())
            state.SkipWithError("the document was refused");
        sets = reading.model.sets.size();
    }
    state.counters["sets"] = double(sets);
    state.counters["peak_MB"] = double(PeakResidentMB());
}
BENCHMARK(BM_OpenDocumentOfSets)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The designer's import: the dialog reads the CSV and shows its preview, the user picks the
// columns, and the rows become sets of the window's document, its thumbnails included.
void BM_DesignerImportRows(benchmark::State& state)
{
    const ProductList list(int(state.range(0)));
    int sets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app::ScriptedMessagePresenter messages;
        app::ScriptedDialogPresenter dialogs;
        ScriptedImportDialogPresenter imports;
        app::Services services = app::QtServices();
        services.messages = &messages;
        services.dialogs = &dialogs;
        services.importDialog = &imports;
        app::TBarcode_FRM window(services);
        window.IsShowWizard = true;
        window.show();
        window.OpenDocumentFile(list.templatePath);
        QCoreApplication::processEvents();
        dialogs.QueueFileName(list.csvPath);
        imports.Queue([](TImports_FRM& d) {
            d.btnOpen_BTNClick();
            d.Next_BTNClick();
            d.CountVariable_RB->SetChecked(true);
            d.CountVariable_CMB->SetItemIndex(d.CountVariable_CMB->findText(" Count "));
            d.CountVariable_CMBExit();
            d.NameVariable_RB->SetChecked(true);
            d.NameVariable_CMB->SetItemIndex(d.NameVariable_CMB->findText(" Name "));
            d.NameVariable_CMBExit();
            d.Next_BTNClick();
            for (int row = 0; row < d.Object_LV->topLevelItemCount(); ++row) {
                d.Object_LV->setCurrentItem(d.Object_LV->topLevelItem(row));
                d.Variable_RB->SetChecked(true);
                const bool text = d.ArrayofSetObject[std::size_t(row)].AObjectType == otLabel;
                d.Variable_CMB->SetItemIndex(d.Variable_CMB->findText(text ? " Name " : " Code "));
                d.Variable_CMBExit();
            }
            d.Finish_BTNClick();
        });
        state.ResumeTiming();
        window.ExcelImport_BTNClick();
        // What follows once the click is over: the strip laid out, the window painted.
        QCoreApplication::processEvents();
        state.PauseTiming();
        sets = window.Thumbnails()->Count();
        window.hide();
        state.ResumeTiming();
    }
    if (sets != state.range(0) + 1)
        state.SkipWithError("the rows did not all become sets");
    state.counters["sets"] = sets;
    state.counters["peak_MB"] = double(PeakResidentMB());
}
BENCHMARK(BM_DesignerImportRows)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

#endif // VANTU_HAVE_APP
