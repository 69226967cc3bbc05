// Module patterns read back by an independent decoder: a wrong row of a symbol character
// table, a wrong check character or an unreadable frame shows up here as a failed read.

#include "tests/support/Decode.h"
#include "LinearTestUtil.h"
#include "barcode/linear/vnCheckDigits.h"
#include "barcode/linear/vnLinear.h"
#include "tests/support/TestMain.h"

#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <vector>

VANTU_GUI_TEST_MAIN()

namespace vantu::barcode {
namespace {

using testutil::Utf8;

// Three pixels a module and ten light modules on each side give the decoder whole-pixel bar edges
// and a quiet zone.
constexpr int kScale = 3;   // pixels a module
constexpr int kMargin = 10; // light modules each side
constexpr int kHeight = 60;

// Bars ("1", "2") black on white, every other module character light.
QImage RenderPattern(const std::string& modules)
{
    // The width in pixels is the module count plus 20 light modules, times 3: the 156-module Code
    // 128 "ABC12345abc" gives (156 + 20) x 3 = 528.
    const int width = (static_cast<int>(modules.size()) + 2 * kMargin) * kScale;
    // One byte per pixel, so module i covers bytes (kMargin + i) x kScale onward in each scan
    // line.
    QImage img(width, kHeight, QImage::Format_Grayscale8);
    img.fill(255);
    for (int y = 0; y < kHeight; ++y) {
        uchar* line = img.scanLine(y);
        for (std::size_t i = 0; i < modules.size(); ++i)
            if (modules[i] == '1' || modules[i] == '2')
                for (int x = 0; x < kScale; ++x)
                    line[(kMargin + static_cast<int>(i)) * kScale + x] = 0;
    }
    return img;
}

// The check is only an EXPECT, so a refused value is reported and EncodeLinear is still called on
// it; the resulting pattern is rendered and handed to the decoder.
test::Decoded EncodeAndDecode(TvnBarcodeSymbology s, const std::u16string& value,
                              TvnBarcodeOptions options, bool humanTextVisible)
{
    EXPECT_TRUE(CheckBarCode(s, value, options));
    return test::DecodeImage(
        RenderPattern(EncodeLinear(s, value, options, humanTextVisible).Modules), false);
}

// The defaults let most rows give only the name, symbology, value, expected text and the format
// name the decoder reports.
struct DecodeRow {
    std::string name;
    TvnBarcodeSymbology symbology;
    std::u16string value;
    std::string expectedText;
    std::string expectedFormat;
    TvnBarcodeOptions options = kDesignerOptions;
    bool humanTextVisible = true;
};

// The ASSERT returns only from this helper: rows after an unread one are skipped, but the calling
// test goes on.
void ExpectDecodes(const std::vector<DecodeRow>& rows)
{
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name + " [" + Utf8(row.value) + "]");
        const test::Decoded d =
            EncodeAndDecode(row.symbology, row.value, row.options, row.humanTextVisible);
        ASSERT_TRUE(d.ok) << "not read";
        EXPECT_EQ(d.format, row.expectedFormat);
        EXPECT_EQ(d.text, row.expectedText);
    }
}

TEST(LinearDecode, Ean13)
{
    // The add-on rows expect only the 13 main digits back.
    std::vector<DecodeRow> rows = {
        {"published example", bcEan13, u"4006381333931", "4006381333931", "EAN-13"},
        {"sample, no text room", bcEan13, u"9771210107001", "9771210107001", "EAN-13",
         kDesignerOptions, false},
        {"from 12 digits", bcEan13, u"123456789043", "1234567890432", "EAN-13"},
        // The decoder reports the add-on only when asked to; the main part must still read.
        {"two-digit add-on", bcEan13, u"9771210107001 12", "9771210107001", "EAN-13"},
        {"five-digit add-on", bcEan13, u"9771210107001 52495", "9771210107001", "EAN-13"},
    };
    // Every leading digit (all ten parity rows) with every digit in sets A, B and C.
    for (char16_t first = u'1'; first <= u'9'; ++first) {
        // Each run is prefixed by a leading digit from 1 to 9; leading 0 is tested in
        // Ean13LeadingZeroReadsAsUpcA.
        for (const std::u16string rest : {u"01234567890", u"67890123456"}) {
            // Twelve digits are completed to thirteen, and the decoder must read back the
            // completed value.
            const std::u16string value = BarcodeComplete(bcEan13, first + rest);
            rows.push_back({"leading digit", bcEan13, value, Utf8(value), "EAN-13"});
        }
    }
    ExpectDecodes(rows);
}

TEST(LinearDecode, Ean13LeadingZeroReadsAsUpcA)
{
    // A leading 0 makes the symbol a UPC-A one as well; decoders report it either way.
    const test::Decoded d =
        EncodeAndDecode(bcEan13, BarcodeComplete(bcEan13, u"012345678905"), kDesignerOptions, true);
    ASSERT_TRUE(d.ok);
    // "012345678905" completes to "0123456789050", since weights 1,3 from the left sum to 110 and
    // give check 0; read as UPC-A, the leading 0 is dropped.
    if (d.format == "UPC-A")
        EXPECT_EQ(d.text, "123456789050");
    else
        EXPECT_EQ(d.text, "0123456789050");
}

TEST(LinearDecode, Ean8)
{
    std::vector<DecodeRow> rows = {
        {"published example", bcEan8, u"96385074", "96385074", "EAN-8"},
        {"two-digit add-on", bcEan8, u"96385074 12", "96385074", "EAN-8"},
        {"five-digit add-on", bcEan8, u"96385074 52495", "96385074", "EAN-8"},
    };
    // Each is completed to eight digits; "0000000" gets check 0.
    for (const std::u16string seven : {u"1234567", u"5678901", u"9876543", u"0000000"}) {
        const std::u16string value = BarcodeComplete(bcEan8, seven);
        rows.push_back({"digits", bcEan8, value, Utf8(value), "EAN-8"});
    }
    ExpectDecodes(rows);
}

TEST(LinearDecode, Code39)
{
    ExpectDecodes({
        {"digits", bcCode39Standard, u"0123456789", "0123456789", "Code39"},
        {"letters A-M", bcCode39Standard, u"ABCDEFGHIJKLM", "ABCDEFGHIJKLM", "Code39"},
        {"letters N-Z", bcCode39Standard, u"NOPQRSTUVWXYZ", "NOPQRSTUVWXYZ", "Code39"},
        {"symbols", bcCode39Standard, u"A-. $/+%Z", "A-. $/+%Z", "Code39"},
        {"one character", bcCode39Standard, u"7", "7", "Code39"},
        {"long value", bcCode39Standard, u"VANTU BARCODE MAKER 0123456789-$/+%.",
         "VANTU BARCODE MAKER 0123456789-$/+%.", "Code39"},
    });
}

// In the shift row, ($)A is \x01, (%)B is \x1C, (/)C is "#" and (+)D is "d".
TEST(LinearDecode, Code93)
{
    // The shift characters "&", '"', "(" and ")" stand for ($), (%), (/) and (+): the
    // decoder turns each with the next letter into one full-ASCII character.
    ExpectDecodes({
        {"published example", bcCode93Standard, u"TEST93", "TEST93", "Code93"},
        {"every plain character", bcCode93Standard, u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%",
         "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", "Code93"},
        {"shift characters", bcCode93Standard, u"&A\"B(C)D", "\x01\x1c#d", "Code93"},
        {"long value", bcCode93Standard, u"VANTU BARCODE MAKER 0123456789 VANTU BARCODE MAKER",
         "VANTU BARCODE MAKER 0123456789 VANTU BARCODE MAKER", "Code93"},
    });
}

// The expected texts end in one check character more than the data; with boAutoCheckDigit off, the
// text is the data alone. The n...e and c...N frames are dropped from the text just like A...A.
TEST(LinearDecode, Codabar)
{
    // The decoder leaves out the start and stop characters; the check character, which it
    // does not verify, is part of the data it returns.
    ExpectDecodes({
        {"sample with its own frame", bcCodabar, u"A0123+-$/:68A", "0123+-$/:681", "Codabar"},
        {"sample without check", bcCodabar, u"A0123+-$/:68A", "0123+-$/:68", "Codabar",
         kDesignerOptions.with(boAutoCheckDigit, false)},
        {"digits framed A...A", bcCodabar, u"0123456789", "0123456789/", "Codabar"},
        {"symbols framed A...A", bcCodabar, u"-$:/.+", "-$:/.+$", "Codabar"},
        {"own frame B...D from aliases", bcCodabar, u"n12345e", "12345$", "Codabar"},
        {"own frame C...B", bcCodabar, u"c0987654321N", "0987654321/", "Codabar"},
        {"long value", bcCodabar, u"D12345678901234567890-$:/.+D", "12345678901234567890-$:/.+$",
         "Codabar"},
    });
}

TEST(LinearDecode, Code128)
{
    // All 95 printable ASCII characters, space to tilde, in one value.
    std::u16string printable;
    for (char16_t c = 32; c <= 126; ++c)
        printable += c;
    ExpectDecodes({
        {"published example", bcCode128, u"Wikipedia", "Wikipedia", "Code128"},
        {"worked example", bcCode128, u"ABC12345abc", "ABC12345abc", "Code128"},
        {"even digits", bcCode128, u"123456", "123456", "Code128"},
        {"odd digits", bcCode128, u"12345", "12345", "Code128"},
        {"every printable character", bcCode128, printable, Utf8(printable), "Code128"},
        {"controls and lower case", bcCode128,
         u"\x01"
         u"a\x02"
         u"b\x03"
         u"cd\x1f"
         u"e\x04",
         "\x01"
         "a\x02"
         "b\x03"
         "cd\x1f"
         "e\x04",
         "Code128"},
        {"shift in both directions", bcCode128,
         u"A\x01"
         u"b\x02\x03\x04"
         u"a\x05"
         u"b",
         "A\x01"
         "b\x02\x03\x04"
         "a\x05"
         "b",
         "Code128"},
        {"control after digits", bcCode128,
         u"1234\x01"
         u"a9876\x1b",
         "1234\x01"
         "a9876\x1b",
         "Code128"},
        {"braces after controls", bcCode128, u"\x01\x02{|}~`", "\x01\x02{|}~`", "Code128"},
        {"long value", bcCode128, u"Vantu Barcode Maker 2024-0001/ABCDEFGHIJ 9876543210 xyz",
         "Vantu Barcode Maker 2024-0001/ABCDEFGHIJ 9876543210 xyz", "Code128"},
    });
}

TEST(LinearDecode, Code128EverySymbolValueIsRead)
{
    // Values 96, 97 and 102 only ever occur as check values: sweep two-character values
    // until every row of the table, the check values included, has been read.
    std::set<int> seen;
    std::vector<DecodeRow> rows;
    // Each added value records its symbol values together with the check value it will carry, so
    // seen holds every value that some symbol contains.
    auto add = [&](const std::u16string& value) {
        std::vector<int> symbols = Compress128(value);
        symbols.push_back(Code128CheckValue(symbols));
        seen.insert(symbols.begin(), symbols.end());
        rows.push_back({"sweep", bcCode128, value, Utf8(value), "Code128"});
    };
    // These start the sweep with StartA, CodeB, Shift, CodeC and StartC symbols.
    for (const std::u16string value : {u"\x01"
                                       u"a",
                                       u"A\x01"
                                       u"b\x02",
                                       u"ABC12345abc", u"1234"})
        add(value);
    // "A" followed by each printable character puts every set B value from 0 to 94 into a symbol.
    for (char16_t c = 32; c <= 126; ++c)
        add(std::u16string(u"A") + c);
    for (char16_t c = 1; c < 32; ++c)
        add(std::u16string(1, c) + u"B" + c); // Code A and back
    // Pairs 00, 11 and so on up to 99 follow "12" in set C, and each gives a different check
    // value.
    for (int n = 0; n < 100; n += 11)
        add(u"12" + std::u16string(1, u'0' + n / 10) + std::u16string(1, u'0' + n % 10));
    // Any value from 0 to 99 still unseen gets a set C pair of its own. Because seen grows as the
    // loop runs, values already covered by an earlier check value are skipped.
    for (int n = 0; n < 100; ++n)
        if (!seen.contains(n))
            add(u"00" + std::u16string(1, u'0' + n / 10) + std::u16string(1, u'0' + n % 10));
    // Every swept value must also decode back to itself.
    ExpectDecodes(rows);
    // After the sweep, each value from 0 to 105 must have appeared in some symbol.
    for (int v = 0; v <= 105; ++v)
        EXPECT_TRUE(seen.contains(v)) << "symbol value " << v << " never encoded";
}

// Under boAddLeadingZero the 11-digit value reads back as 12 digits with a leading 0 and no check
// digit, since it is not passed through BarcodeComplete.
TEST(LinearDecode, Itf)
{
    ExpectDecodes({
        {"ITF-14 sample", bcITF, u"09771210107001", "09771210107001", "ITF"},
        {"completed from 13 digits", bcITF, BarcodeComplete(bcITF, u"1540014128876"),
         "15400141288763", "ITF"},
        {"every digit in bars and spaces", bcITF, u"0123456789987654321000",
         "0123456789987654321000", "ITF"},
        {"leading zero added", bcITF, u"12345678901", "012345678901", "ITF",
         kDesignerOptions.with(boAddLeadingZero)},
    });
}

} // namespace
} // namespace vantu::barcode
