// The same inputs as the QR Code version 40 and Data Matrix 144x144 benchmarks, encoded by
// other libraries, so one run shows both sides on the same machine. Each peer is compiled
// only when its library was found.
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

[[maybe_unused]] std::string QRInput()
{
    std::string value;
    for (int k = 0; k < 2331; ++k)
        value += static_cast<char>('a' + (k * 7) % 26);
    return value;
}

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
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_QRCODE;
        symbol->input_mode = DATA_MODE;
        symbol->option_1 = 2; // level M
        symbol->option_2 = 40;
        symbol->option_3 = mask >= 0 ? (mask + 1) << 8 : 0;
        const int error =
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(value.data()),
                            static_cast<int>(value.size()));
        if (error >= ZINT_ERROR) {
            state.SkipWithError(symbol->errtxt);
            break;
        }
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    if (symbol->rows != 177)
        state.SkipWithError("not version 40");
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
#endif

#ifdef VANTU_HAVE_QRENCODE
// libqrencode always chooses the mask by penalty.
void BM_Peer_QREncode_QRCodeVersion40PenaltyMask(benchmark::State& state)
{
    const std::string value = QRInput();
    int version = 0;
    for (auto _ : state) {
        QRcode* code = QRcode_encodeData(static_cast<int>(value.size()),
                                         reinterpret_cast<const unsigned char*>(value.data()), 40,
                                         QR_ECLEVEL_M);
        if (code == nullptr) {
            state.SkipWithError("not encoded");
            break;
        }
        benchmark::DoNotOptimize(code->data);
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
        DmtxEncode* encode = dmtxEncodeCreate();
        dmtxEncodeSetProp(encode, DmtxPropScheme, DmtxSchemeAscii);
        dmtxEncodeSetProp(encode, DmtxPropSizeRequest, DmtxSymbol144x144);
        dmtxEncodeSetProp(encode, DmtxPropModuleSize, 1);
        dmtxEncodeSetProp(encode, DmtxPropMarginSize, 0);
        const DmtxPassFail result = dmtxEncodeDataMatrix(
            encode, static_cast<int>(value.size()), reinterpret_cast<unsigned char*>(value.data()));
        if (result != DmtxPass) {
            dmtxEncodeDestroy(&encode);
            state.SkipWithError("not encoded");
            break;
        }
        benchmark::DoNotOptimize(encode->image);
        width = encode->region.symbolCols;
        height = encode->region.symbolRows;
        dmtxEncodeDestroy(&encode);
    }
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}
BENCHMARK(BM_Peer_Dmtx_DataMatrix144x144)->Unit(benchmark::kMicrosecond);
#endif

} // namespace
