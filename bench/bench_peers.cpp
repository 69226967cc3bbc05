// The same inputs as the QR Code version 40 and Data Matrix 144x144 benchmarks, encoded by
// other libraries, so one run shows both sides on the same machine. Each peer is compiled
// only when its library was found. The symbologies after the first nine are timed here on
// both sides, ours first, each pair on one input.
#include "barcode/aztec/vnAztec.h"
#include "barcode/core/TvnMatrix.h"
#include "barcode/datamatrix/vnDataMatrix.h"
#include "barcode/gs1/vnGS1.h"
#include "barcode/linear/vnLinear.h"
#include "barcode/pdf417/vnPDF417.h"
#include "barcode/qrcode/vnQRCode.h"

#include <benchmark/benchmark.h>

#include <string>

#ifdef VANTU_HAVE_ZINT
#include <zint.h>
#endif
#ifdef VANTU_HAVE_QRENCODE
#include <qrencode.h>
#endif
#ifdef VANTU_HAVE_DMTX
#include <dmtx.h>
#endif

namespace {

using namespace vantu::barcode;

// ---- Inputs of the added symbologies ----

const std::string kUpcA = "03600029145";
// UPC-A is given as 11 digits and UPC-E as 7. Both sides get them as they stand; ours passes them
// through BarcodeComplete first.
const std::string kUpcE = "0425261";
const std::string kIsbn = "9780306406157";
// Seventeen digits. Ours completes the value itself, while the libzint side gets it behind [00]
// with a final 7 appended.
const std::string kSscc = "10614141123456789";
// Ours takes the bracketed form; libzint takes square brackets. GS1-128 alternates between
// two values, as the engine keeps the last value it parsed: each encoding parses once.
const std::string kGS1 = "(01)09501101530003(17)251231(10)AB12345(21)SERIAL0042";
const std::string kGS1Zint = "[01]09501101530003[17]251231[10]AB12345[21]SERIAL0042";
// Differs from kGS1 only in the last digit of the (10) and (21) fields.
const std::string kGS1Other = "(01)09501101530003(17)251231(10)AB12346(21)SERIAL0043";
const std::string kGS1OtherZint = "[01]09501101530003[17]251231[10]AB12346[21]SERIAL0043";

// Repeats the 72-character sentence until it has at least length characters, then cuts to exactly
// length. For example, 800 takes 12 copies (864 characters) and drops the last 64; 1000 takes 14
// copies and drops 8; 0 returns an empty string.
std::string SymbolText(int length)
{
    static const std::string words =
        "Transport label 2026-12-13, consignment 0042/17: 12 cartons to Isfahan. ";
    std::string s;
    while (static_cast<int>(s.size()) < length)
        s += words;
    s.resize(static_cast<std::size_t>(length));
    return s;
}
// Built once during static initialisation, so building the texts is never timed.
const std::string kPdf417Text = SymbolText(800);
const std::string kAztecText = SymbolText(1000);

// Each char becomes one char16_t of the same value; every input passed here is ASCII.
std::u16string Wide(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// Completion runs inside the loop, so each iteration pays for BarcodeComplete as well as
// EncodeLinear.
void OursLinear(benchmark::State& state, TvnBarcodeSymbology s, const std::string& value)
{
    const std::u16string v = Wide(value);
    for (auto _ : state) {
        TvnModulePattern p = EncodeLinear(s, BarcodeComplete(s, v), kDesignerOptions, true);
        benchmark::DoNotOptimize(p.Modules.data());
    }
}

void BM_Ours_UPCA(benchmark::State& state)
{
    OursLinear(state, bcUPCA, kUpcA);
}
BENCHMARK(BM_Ours_UPCA)->Unit(benchmark::kMicrosecond);

void BM_Ours_UPCE(benchmark::State& state)
{
    OursLinear(state, bcUPCE0, kUpcE);
}
BENCHMARK(BM_Ours_UPCE)->Unit(benchmark::kMicrosecond);

void BM_Ours_ISBN(benchmark::State& state)
{
    OursLinear(state, bcISBN, kIsbn);
}
BENCHMARK(BM_Ours_ISBN)->Unit(benchmark::kMicrosecond);

void BM_Ours_GS1128(benchmark::State& state)
{
    // k alternates the two values: iteration 0 uses kGS1, 1 uses kGS1Other, 2 uses kGS1 again, so
    // consecutive encodings never parse the same string.
    const std::u16string values[2] = {Wide(kGS1), Wide(kGS1Other)};
    std::size_t k = 0;
    for (auto _ : state) {
        const std::u16string& v = values[k++ % 2];
        TvnModulePattern p =
            EncodeLinear(bcUccEan128, BarcodeComplete(bcUccEan128, v), kDesignerOptions, true);
        benchmark::DoNotOptimize(p.Modules.data());
    }
}
BENCHMARK(BM_Ours_GS1128)->Unit(benchmark::kMicrosecond);

void BM_Ours_SSCC18(benchmark::State& state)
{
    OursLinear(state, bcSSCC, kSscc);
}
BENCHMARK(BM_Ours_SSCC18)->Unit(benchmark::kMicrosecond);

void BM_Ours_PDF417(benchmark::State& state)
{
    TvnMatrix grid;
    for (auto _ : state) {
        const TvnPDF417Symbol s = EncodePDF417(kPdf417Text, 3.0, grid);
        benchmark::DoNotOptimize(grid.Modules().data());
        // The label is set inside the loop, so it reports the columns and level of the last
        // encoding.
        state.SetLabel(std::to_string(s.Columns) + " columns, level " + std::to_string(s.EccLevel));
    }
}
BENCHMARK(BM_Ours_PDF417)->Unit(benchmark::kMicrosecond);

void BM_Ours_Aztec(benchmark::State& state)
{
    TvnMatrix grid;
    for (auto _ : state) {
        const TvnAztecSymbol s = EncodeAztec(kAztecText, grid);
        benchmark::DoNotOptimize(grid.Modules().data());
        // Size is used for both sides of the label.
        state.SetLabel(std::to_string(s.Size) + "x" + std::to_string(s.Size));
    }
}
BENCHMARK(BM_Ours_Aztec)->Unit(benchmark::kMicrosecond);

void BM_Ours_GS1DataMatrix(benchmark::State& state)
{
    TvnParams params;
    // GS1 mode is on, yet the bracketed input is still parsed and joined with 0x1D (GS) separators
    // in every iteration, so that work is timed too.
    params.GS1 = true;
    TvnMatrix grid;
    for (auto _ : state) {
        const std::string bytes = GS1ElementString(ParseGS1(Wide(kGS1)), '\x1D');
        EncodeDataMatrix(bytes, params, grid);
        benchmark::DoNotOptimize(grid.Modules().data());
    }
}
BENCHMARK(BM_Ours_GS1DataMatrix)->Unit(benchmark::kMicrosecond);

void BM_Ours_GS1QRCode(benchmark::State& state)
{
    TvnQRParams params;
    params.SetMask(-1);
    TvnMatrix grid;
    for (auto _ : state) {
        const std::string bytes = GS1ElementString(ParseGS1(Wide(kGS1)), '\x1D');
        EncodeQRCode(bytes, params, grid, true);
        benchmark::DoNotOptimize(grid.Modules().data());
    }
}
BENCHMARK(BM_Ours_GS1QRCode)->Unit(benchmark::kMicrosecond);

// 2331 lowercase letters that step by 7 through the alphabet: k = 0 gives 'a', 1 gives 'h', 4
// gives 'c'. This function and DataMatrixInput are marked maybe_unused because only the peer
// benchmarks call them, and each peer is compiled only when its library is present.
[[maybe_unused]] std::string QRInput()
{
    std::string value;
    for (int k = 0; k < 2331; ++k)
        value += static_cast<char>('a' + (k * 7) % 26);
    return value;
}

// The same 1558-letter A-to-Z value as the Data Matrix benchmark of our own encoder.
[[maybe_unused]] std::string DataMatrixInput()
{
    std::string value;
    for (int i = 0; i < 1558; ++i)
        value += static_cast<char>('A' + i % 26);
    return value;
}

#ifdef VANTU_HAVE_ZINT
// mask -1: the library's penalty choice.
void ZintQRCode(benchmark::State& state, int mask)
{
    const std::string value = QRInput();
    // The symbol is created once and cleared in each iteration, so every encoding starts from
    // libzint's defaults and allocation stays outside the loop.
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_QRCODE;
        symbol->input_mode = DATA_MODE;
        symbol->option_1 = 2; // level M
        symbol->option_2 = 40;
        // Mask m is passed as (m + 1) << 8, so mask 0 gives 256; 0 leaves the mask to the library.
        symbol->option_3 = mask >= 0 ? (mask + 1) << 8 : 0;
        const int error =
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(value.data()),
                            static_cast<int>(value.size()));
        // Results below ZINT_ERROR are warnings and let the run go on; an error marks the
        // benchmark skipped and leaves the loop.
        if (error >= ZINT_ERROR) {
            state.SkipWithError(symbol->errtxt);
            break;
        }
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    // Checked after the loop: version 40 is 177 modules on a side, so any other row count means
    // another version was encoded.
    if (symbol->rows != 177)
        state.SkipWithError("not version 40");
    // Reached on every path, including after a break out of the loop.
    ZBarcode_Delete(symbol);
}

void BM_Peer_Zint_QRCodeVersion40Mask0(benchmark::State& state)
{
    ZintQRCode(state, 0);
}
BENCHMARK(BM_Peer_Zint_QRCodeVersion40Mask0)->Unit(benchmark::kMicrosecond);

void BM_Peer_Zint_QRCodeVersion40PenaltyMask(benchmark::State& state)
{
    ZintQRCode(state, -1);
}
BENCHMARK(BM_Peer_Zint_QRCodeVersion40PenaltyMask)->Unit(benchmark::kMicrosecond);

void BM_Peer_Zint_DataMatrix144x144(benchmark::State& state)
{
    const std::string value = DataMatrixInput();
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_DATAMATRIX;
        symbol->input_mode = DATA_MODE;
        symbol->option_2 = 24; // 144x144
        const int error =
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(value.data()),
                            static_cast<int>(value.size()));
        if (error >= ZINT_ERROR) {
            state.SkipWithError(symbol->errtxt);
            break;
        }
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    state.SetLabel(std::to_string(symbol->width) + "x" + std::to_string(symbol->rows));
    ZBarcode_Delete(symbol);
}
BENCHMARK(BM_Peer_Zint_DataMatrix144x144)->Unit(benchmark::kMicrosecond);

// One libzint encoding per iteration, as the added symbologies' pairs use it.
void Zint(benchmark::State& state, int symbology, const std::string& value, int inputMode,
          int option1 = -1, int option2 = 0, const std::string& other = {})
{
    zint_symbol* symbol = ZBarcode_Create();
    std::size_t k = 0;
    for (auto _ : state) {
        // The empty check comes first, so k advances only when other is given; the inputs then
        // alternate, starting with value.
        const std::string& input = other.empty() || k++ % 2 == 0 ? value : other;
        ZBarcode_Clear(symbol);
        symbol->symbology = symbology;
        symbol->input_mode = inputMode;
        // option1 defaults to -1 and option2 to 0 for every symbology; the GS1 QR pair passes 2
        // for option1, the level ZintQRCode uses.
        symbol->option_1 = option1;
        symbol->option_2 = option2;
        const int error =
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(input.data()),
                            static_cast<int>(input.size()));
        if (error >= ZINT_ERROR) {
            state.SkipWithError(symbol->errtxt);
            break;
        }
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    state.SetLabel(std::to_string(symbol->width) + "x" + std::to_string(symbol->rows));
    ZBarcode_Delete(symbol);
}

void BM_Peer_Zint_UPCA(benchmark::State& state)
{
    Zint(state, BARCODE_UPCA, kUpcA, DATA_MODE);
}
BENCHMARK(BM_Peer_Zint_UPCA)->Unit(benchmark::kMicrosecond);

void BM_Peer_Zint_UPCE(benchmark::State& state)
{
    Zint(state, BARCODE_UPCE, kUpcE, DATA_MODE);
}
BENCHMARK(BM_Peer_Zint_UPCE)->Unit(benchmark::kMicrosecond);

void BM_Peer_Zint_ISBN(benchmark::State& state)
{
    Zint(state, BARCODE_ISBNX, kIsbn, DATA_MODE);
}
BENCHMARK(BM_Peer_Zint_ISBN)->Unit(benchmark::kMicrosecond);

void BM_Peer_Zint_GS1128(benchmark::State& state)
{
    Zint(state, BARCODE_GS1_128, kGS1Zint, GS1_MODE, -1, 0, kGS1OtherZint);
}
BENCHMARK(BM_Peer_Zint_GS1128)->Unit(benchmark::kMicrosecond);

void BM_Peer_Zint_SSCC18(benchmark::State& state)
{
    // AI (00), the 17 digits and the appended 7 go through libzint's GS1-128 in GS1 mode.
    Zint(state, BARCODE_GS1_128, "[00]" + kSscc + "7", GS1_MODE);
}
BENCHMARK(BM_Peer_Zint_SSCC18)->Unit(benchmark::kMicrosecond);

void BM_Peer_Zint_PDF417(benchmark::State& state)
{
    Zint(state, BARCODE_PDF417, kPdf417Text, DATA_MODE);
}
BENCHMARK(BM_Peer_Zint_PDF417)->Unit(benchmark::kMicrosecond);

void BM_Peer_Zint_Aztec(benchmark::State& state)
{
    Zint(state, BARCODE_AZTEC, kAztecText, DATA_MODE);
}
BENCHMARK(BM_Peer_Zint_Aztec)->Unit(benchmark::kMicrosecond);

void BM_Peer_Zint_GS1DataMatrix(benchmark::State& state)
{
    Zint(state, BARCODE_DATAMATRIX, kGS1Zint, GS1_MODE);
}
BENCHMARK(BM_Peer_Zint_GS1DataMatrix)->Unit(benchmark::kMicrosecond);

void BM_Peer_Zint_GS1QRCode(benchmark::State& state)
{
    Zint(state, BARCODE_QRCODE, kGS1Zint, GS1_MODE, 2);
}
BENCHMARK(BM_Peer_Zint_GS1QRCode)->Unit(benchmark::kMicrosecond);
#endif

#ifdef VANTU_HAVE_QRENCODE
// libqrencode always chooses the mask by penalty.
void BM_Peer_QREncode_QRCodeVersion40PenaltyMask(benchmark::State& state)
{
    const std::string value = QRInput();
    int version = 0;
    for (auto _ : state) {
        // A QRcode is allocated and freed in every iteration, so allocation counts in the timing;
        // version 40 and level M are requested.
        QRcode* code = QRcode_encodeData(static_cast<int>(value.size()),
                                         reinterpret_cast<const unsigned char*>(value.data()), 40,
                                         QR_ECLEVEL_M);
        if (code == nullptr) {
            state.SkipWithError("not encoded");
            break;
        }
        benchmark::DoNotOptimize(code->data);
        // Kept from the last encoding so the check after the loop can see it once the code is
        // freed; it stays 0 if no iteration ran.
        version = code->version;
        QRcode_free(code);
    }
    if (version != 40)
        state.SkipWithError("not version 40");
}
BENCHMARK(BM_Peer_QREncode_QRCodeVersion40PenaltyMask)->Unit(benchmark::kMicrosecond);
#endif

#ifdef VANTU_HAVE_DMTX
// libdmtx always draws the symbol into an image as well; one pixel per module and no margin
// keep that part small.
void BM_Peer_Dmtx_DataMatrix144x144(benchmark::State& state)
{
    std::string value = DataMatrixInput();
    int width = 0;
    int height = 0;
    for (auto _ : state) {
        // The encoder is created, set up and destroyed in every iteration, so setup counts in the
        // timing; the ASCII scheme and the 144x144 size are forced.
        DmtxEncode* encode = dmtxEncodeCreate();
        dmtxEncodeSetProp(encode, DmtxPropScheme, DmtxSchemeAscii);
        dmtxEncodeSetProp(encode, DmtxPropSizeRequest, DmtxSymbol144x144);
        dmtxEncodeSetProp(encode, DmtxPropModuleSize, 1);
        dmtxEncodeSetProp(encode, DmtxPropMarginSize, 0);
        const DmtxPassFail result = dmtxEncodeDataMatrix(
            encode, static_cast<int>(value.size()), reinterpret_cast<unsigned char*>(value.data()));
        if (result != DmtxPass) {
            // Destroyed here because the break skips the destroy at the end of the loop.
            dmtxEncodeDestroy(&encode);
            state.SkipWithError("not encoded");
            break;
        }
        benchmark::DoNotOptimize(encode->image);
        // Read before the encoder is destroyed, for the label after the loop.
        width = encode->region.symbolCols;
        height = encode->region.symbolRows;
        dmtxEncodeDestroy(&encode);
    }
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}
BENCHMARK(BM_Peer_Dmtx_DataMatrix144x144)->Unit(benchmark::kMicrosecond);
#endif

} // namespace
