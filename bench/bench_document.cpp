// Opening and saving a large document through the designer's own code: every element of
// every set is created on the design surface, every set is stored back and drawn as a
// thumbnail. The document has 1,000 sets of five elements (two barcodes, two texts, one
// picture). peak_MB is the process's peak resident memory so far.
#ifdef VANTU_HAVE_APP
#include "app/BarCode_UNT.h"
#include "support/doubles/ScriptedMessages.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using vantu::app::TBarcode_FRM;

struct Symbol {
    int symbology;
    const char* value;
};
constexpr Symbol kSymbols[] = {{8, "Vantu 2026"},
                               {4, "CODE39"},
                               {6, "CODE93"},
                               {1, "12345670"},
                               {2, "9771210107001"},
                               {3, "A123456B"},
                               {53, "https://vantu.example/label"},
                               {52, "123456"},
                               {16, "09771210107001"}};

QByteArray LargeDocument(int sets, const QString& picture)
{
    QByteArray xml = R"(<?xml version="1.0" encoding="utf-8"?>
<TVantuBarcode app="Vantu Barcode Maker" ver="3.61.2" guid="6B558607-8524-49A3-9F99-C572860786D9">
  <TPage Zoom="2" Type="0" Width="210" Height="297" LeftMargin="5" TopMargin="5" RightMargin="5" BottomMargin="5">
    <TUnit Col="2" Row="2" Top="5" Left="5" BoxWidth="51" BoxHeight="34" PrintBorder="0" SetCount="0">
)";
    for (int s = 0; s < sets; ++s) {
        const Symbol& a = kSymbols[s % 9];
        const Symbol& b = kSymbols[(s + 4) % 9];
        xml += QStringLiteral(R"(      <TSet%1 Title="کالای %1" Count="%2">
        <BarCode1 Name="BarCode1" Top="10" Left="10" Width="200" Height="100" Angle="0" Font="Vantu,1,0,12,0" Barcode="%3" ShowText="1" BarcodeSymbology="%4" Enabled="1" />
        <BarCode2 Name="BarCode2" Top="120" Left="10" Width="120" Height="120" Angle="90" Font="Vantu,1,0,12,0" Barcode="%5" ShowText="0" BarcodeSymbology="%6" Enabled="1" />
        <Label3 Name="Label3" Top="10" Left="220" Width="160" Height="40" Angle="0" Font="Vantu,178,0,24,1" Text="قیمت: %1 ریال" Border="1" Transparent="0" HAlignment="2" VAlignment="2" BackColor="clWindow" Enabled="1" />
        <Label4 Name="Label4" Top="60" Left="220" Width="160" Height="40" Angle="0" Font="Tahoma,1,-16777208,16,0" Text="Vantu" Border="0" Transparent="1" HAlignment="0" VAlignment="0" BackColor="clWhite" Enabled="0" />
        <Image5 Name="Image5" Top="150" Left="220" Width="80" Height="60" Src="%7" Enabled="1" />
      </TSet%1>
)")
                   .arg(s + 1)
                   .arg(s % 7 + 1)
                   .arg(QString::fromUtf8(a.value))
                   .arg(a.symbology)
                   .arg(QString::fromUtf8(b.value))
                   .arg(b.symbology)
                   .arg(picture)
                   .toUtf8();
    }
    return xml + "    </TUnit>\n  </TPage>\n</TVantuBarcode>\n";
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

// A hidden main window, a scripted presenter for its notices, and the large document on disk.
struct Designer {
    Designer() : window(WithMessages(messages))
    {
        // Shown, as the designer is: captures of a hidden window lay out more than they draw.
        window.IsShowWizard = true;
        window.show();
        QCoreApplication::processEvents();
        const QString picture = dir.filePath("logo.png");
        QImage logo(120, 80, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        logo.save(picture);
        QFile file(source);
        file.open(QIODevice::WriteOnly);
        file.write(LargeDocument(1000, picture));
    }
    QTemporaryDir dir;
    QString source = dir.filePath("large.vlb");
    vantu::app::ScriptedMessagePresenter messages;
    TBarcode_FRM window;

    static vantu::app::Services WithMessages(vantu::app::ScriptedMessagePresenter& messages)
    {
        vantu::app::Services services = vantu::app::QtServices();
        services.messages = &messages;
        return services;
    }
};

void BM_OpenDocument_1000Sets(benchmark::State& state)
{
    Designer d;
    for (auto _ : state) {
        if (!d.window.OpenDocumentFile(d.source))
            state.SkipWithError("the document was refused");
        // What follows once the event is over: the strip laid out, the window painted.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["sets"] = double(d.window.Current_Doc_XML().setNodes().size());
    state.counters["peak_MB"] = double(PeakResidentMB());
}
BENCHMARK(BM_OpenDocument_1000Sets)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveDocument_1000Sets(benchmark::State& state)
{
    Designer d;
    if (!d.window.OpenDocumentFile(d.source)) {
        state.SkipWithError("the document was refused");
        return;
    }
    const QString target = d.dir.filePath("saved.vlb");
    for (auto _ : state) {
        d.window.StoreActiveSetForSaving();
        if (!d.window.WriteDocumentFile(target))
            state.SkipWithError("the document was not written");
    }
    state.counters["bytes"] = double(QFile(target).size());
    state.counters["peak_MB"] = double(PeakResidentMB());
}
BENCHMARK(BM_SaveDocument_1000Sets)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

#endif // VANTU_HAVE_APP
