#pragma once
// The font of a barcode caption or a text element as documents store it: family, character
// set, colour, size in points and style bits, joined by commas ("Vantu,178,0,24,1").
#include "document/ColorText.h"

#include <QFont>
#include <QString>

namespace vantu::document {

// Character-set codes that matter to the program.
inline constexpr int kDefaultCharset = 1;
inline constexpr int kArabicCharset = 178;

// Style bits of the fifth field.
enum FontStyleBit : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// QFont carries family, size and style; the character set and the colour travel beside it.
struct LabelFont {
    QFont font;
    int charset = kDefaultCharset;
    ColorValue color = clWindowText;

    // Size in whole points (a font given in pixels is converted at 96 pixels per inch).
    int pointSize() const;
    int styleBits() const;
    void setStyleBits(int bits);
    bool operator==(const LabelFont& other) const;
};

// A font as a newly created font object starts: Tahoma, 8 points, default character set,
// window-text colour, no style.
LabelFont NewFontDefaults();
// The main window's font: Vantu, bold, 12 pixels high (9 points), Arabic character set,
// window-text colour. Unreadable font texts give this font.
LabelFont MainWindowFont();

// "family,charset,color,size,style"; numbers in decimal, the colour signed.
QString FontToString(const LabelFont& font);
// Never fails. An empty text or one without a comma gives MainWindowFont(). Otherwise the
// fields are read from the left into NewFontDefaults(): the family (when not blank), then the
// character set, colour and size, each only when a comma follows it, and the rest after the
// fourth comma as the style. Blank or non-integer fields leave their property as it was; so do
// a character set outside 0..255 and a size below 1.
LabelFont StringToFont(const QString& text);

} // namespace vantu::document
