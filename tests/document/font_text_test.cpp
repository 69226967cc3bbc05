/*
 * Checks the five-field font text of family, character set, colour, point size and style bits,
 * separated by commas. FontToString writes it, and StringToFont reads it back onto a base font.
 * The Font helper builds LabelFont values with the style bits applied through setStyleBits. The
 * last test writes and rereads several edge-case fonts and expects each to come back equal.
 */
#include "document/FontText.h"
#include "document_test_printers.h"

#include <gtest/gtest.h>

namespace vantu::document {
namespace {

LabelFont Font(const char* family, int points, int style, int charset, ColorValue color)
{
    LabelFont result;
    result.font = QFont(QString::fromLatin1(family));
    result.font.setPointSize(points);
    result.setStyleBits(style);
    result.charset = charset;
    result.color = color;
    return result;
}

TEST(FontToStringTest, FiveFieldsWithSignedColour)
{
    // clWindowText is written as a negative signed number, and bold with italic gives style 1 + 2
    // = 3.
    EXPECT_EQ(FontToString(Font("Tahoma", 12, fsBold | fsItalic, kDefaultCharset, clWindowText)),
              QStringLiteral("Tahoma,1,-16777208,12,3"));
    EXPECT_EQ(FontToString(Font("Vantu", 24, fsBold, kArabicCharset, clBlack)),
              QStringLiteral("Vantu,178,0,24,1"));
    // Underline with strike-out gives 4 + 8 = 12, and the colour 0x00FF0000 is 16711680 in
    // decimal.
    EXPECT_EQ(FontToString(Font("Arial", 10, fsUnderline | fsStrikeOut, 0, 0x00FF0000)),
              QStringLiteral("Arial,0,16711680,10,12"));
}

TEST(FontToStringTest, PixelSizedFontIsWrittenInPoints)
{
    LabelFont font = MainWindowFont();
    font.font.setPixelSize(12);
    // A 12 pixel size reads as 9 points here, and the text carries the point size.
    EXPECT_EQ(font.pointSize(), 9);
    EXPECT_EQ(FontToString(font), QStringLiteral("Vantu,178,-16777208,9,1"));
}

struct StringToFontRow {
    const char* text;
    const char* expected; // FontToString of the result
};

// The new-font defaults are Tahoma,1,-16777208,8,0; the main window's font is
// Vantu,178,-16777208,9,1.
TEST(StringToFontTest, FieldsApplyOnlyWhenACommaFollows)
{
    // Text with no comma keeps the main window's font whole. Once a comma exists, reading starts
    // from the new-font defaults, takes the family, and takes each later field only when a comma
    // ends it. The style is the exception: it is everything after the fourth comma. So
    // "family,178" keeps character set 1, while "family,178," takes 178.
    const StringToFontRow rows[] = {
        {"", "Vantu,178,-16777208,9,1"},
        {"Arial", "Vantu,178,-16777208,9,1"},
        {"Arial,178", "Arial,1,-16777208,8,0"},
        {"Arial,178,", "Arial,178,-16777208,8,0"},
        {"Arial,178,255", "Arial,178,-16777208,8,0"},
        {"Arial,178,255,", "Arial,178,255,8,0"},
        {"Arial,178,255,24", "Arial,178,255,8,0"},
        {"Arial,178,255,24,", "Arial,178,255,24,0"},
        {"Arial,178,255,24,7", "Arial,178,255,24,7"},
        {"Arial,178,-16777208,12,15", "Arial,178,-16777208,12,15"},
        {",", "Tahoma,1,-16777208,8,0"},
        {",178,255,24,1", "Tahoma,178,255,24,1"},
        {"  Times New Roman  , 178 , 255 , 24 , 3 ", "Times New Roman,178,255,24,3"},
    };
    for (const StringToFontRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FontToString(StringToFont(QString::fromLatin1(row.text))),
                  QString::fromLatin1(row.expected));
    }
}

TEST(StringToFontTest, BlankOrUnreadableFieldsLeaveTheirProperty)
{
    // A field that is blank, not a number or out of range leaves the base value in place. A
    // character set must fit one byte, a size must be positive and a colour too large for 32 bits
    // is ignored, while a $ prefix reads hexadecimal.
    const StringToFontRow rows[] = {
        {"Arial,,,,", "Arial,1,-16777208,8,0"},
        {"Arial,x,y,z,w", "Arial,1,-16777208,8,0"},
        {"Arial,178,red,24,1", "Arial,178,-16777208,24,1"},
        {"Arial,1.5,0,24,1", "Arial,1,0,24,1"},
        {"Arial,178,0,24,1,9", "Arial,178,0,24,0"}, // the style is the whole rest
        {"Arial,178,0,24,bold", "Arial,178,0,24,0"},
        {"Arial,178,99999999999,24,1", "Arial,178,-16777208,24,1"},
        {"Arial,300,0,24,1", "Arial,1,0,24,1"}, // a character set is one byte
        {"Arial,-1,0,24,1", "Arial,1,0,24,1"},
        {"Arial,178,0,0,1", "Arial,178,0,8,1"}, // no zero or negative sizes
        {"Arial,178,0,-12,1", "Arial,178,0,8,1"},
        {"Arial,178,0,24,16", "Arial,178,0,24,0"},     // bits above strike-out mean nothing
        {"Arial,178,$FF,24,$3", "Arial,178,255,24,3"}, // hexadecimal integers are integers
        {"آریال,178,0,24,1", "آریال,178,0,24,1"},
    };
    for (const StringToFontRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FontToString(StringToFont(QString::fromUtf8(row.text))),
                  QString::fromUtf8(row.expected));
    }
}

TEST(StringToFontTest, StyleBitsSetTheMatchingQFontFlags)
{
    struct Row {
        int bits;
        bool bold, italic, underline, strikeOut;
    };
    const Row rows[] = {{0, false, false, false, false}, {1, true, false, false, false},
                        {2, false, true, false, false},  {4, false, false, true, false},
                        {8, false, false, false, true},  {15, true, true, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bits);
        // Bits 1, 2, 4 and 8 map to bold, italic, underline and strike-out, with family and size
        // passing through unchanged.
        const QFont font = StringToFont(QStringLiteral("Arial,1,0,10,%1").arg(row.bits)).font;
        EXPECT_EQ(font.bold(), row.bold);
        EXPECT_EQ(font.italic(), row.italic);
        EXPECT_EQ(font.underline(), row.underline);
        EXPECT_EQ(font.strikeOut(), row.strikeOut);
        EXPECT_EQ(font.pointSize(), 10);
        EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    }
}

TEST(StringToFontTest, WrittenFontsReadBackEqual)
{
    // Covers a colour with its top byte set, colour -1, character set 255 and size 1 next to the
    // two stock fonts.
    const LabelFont fonts[] = {
        MainWindowFont(),
        NewFontDefaults(),
        Font("Vantu", 24, fsBold, kArabicCharset, clBlack),
        Font("Tahoma", 72, fsItalic | fsUnderline, 0, static_cast<ColorValue>(0xFF00001Au)),
        Font("VantuNum", 1, 0, 255, -1),
    };
    for (const LabelFont& font : fonts) {
        const QString text = FontToString(font);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(StringToFont(text), font);
    }
}

} // namespace
} // namespace vantu::document
