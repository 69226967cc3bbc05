/*
 * Moves values between the property inspector and the label model. Sheet and ShowSheet copy the
 * page and grid items to and from PageSettings, and the paper rules then cap margins and box sizes
 * from the paper's height and width. Fill writes one element's fields into its category, with
 * sizes and font converted to the zoom shown. Apply goes the other way: it takes the item the user
 * changed, returns an updated copy of the element or none, and rewrites dependent items such as
 * the barcode text and the GS1 box.
 */
#include "designer/InspectorBinder.h"

#include "barcode/vnBarcodeComp.h"
#include "designer/Enum_Types_UNT.h"
#include "designer/PixelMMConverter.h"
#include "document/ColorText.h"
#include "render/LabelRenderer.h"

namespace vantu::designer {

namespace {

using document::ElementKind;

// A colour as the colour item writes it: a colour name ("clRed") or a number ("$0000FF"),
// or a colour of Qt's own notation ("#ff0000", "red"). None when it is none of them.
std::optional<document::ColorValue> ColorOfText(const QString& text)
{
    // The document's notation is tried first, so only texts it cannot read fall back to Qt's
    // parsing, whose result is converted to the document's colour value.
    if (const auto value = document::TryStringToColor(text.trimmed()))
        return value;
    const QColor c = QColor::fromString(text.trimmed());
    if (!c.isValid())
        return std::nullopt;
    return document::FromQColor(c);
}

// A number outside 0 to kSymbologyCount−1 is never cast to the enumeration, and the value comes
// back unchanged.
QString EngineValue(int symbology, const QString& value)
{
    if (symbology < 0 || symbology >= barcode::kSymbologyCount)
        return value;
    return barcode::CompleteBarcodeValue(static_cast<barcode::TvnBarcodeSymbology>(symbology),
                                         value);
}

// Buttons of the alignment items and the alignments they stand for, as documents store them.
constexpr int kHorizontalOfButton[3] = {1, 2, 0}; // right, centre, left
constexpr int kVerticalOfButton[3] = {0, 2, 1};   // top, middle, bottom
// Each pair is inverse. Stored horizontal 0 (left) gives button 2, and button 2 gives 0 again.
// Stored vertical 1 (bottom) gives button 2. Changing one table without its partner makes Fill and
// Apply disagree.
constexpr int kButtonOfHorizontal[3] = {2, 0, 1}; // left, right, centre
constexpr int kButtonOfVertical[3] = {0, 2, 1};   // top, bottom, middle
// What a QR Code or Data Matrix takes when GS1 is ticked over a value that is not GS1.
constexpr QStringView kGS1Sample = u"(01)09501101530003(10)AB12";

} // namespace

// zoom is only copied. A paper item whose caption matches no paper has index −1, which is read as
// paper 0.
document::PageSettings TInspectorBinder::Sheet(int zoom) const
{
    document::PageSettings f;
    const auto value = [this](const char* name) { return Item(name)->Value(); };
    f.zoom = zoom;
    f.type = std::max(Item("PaperSize_CMB")->ItemIndex(), 0);
    f.width = value("PaperWidth_EDT");
    f.height = value("PaperHeight_EDT");
    f.leftMargin = value("LeftMargin_EDT");
    f.topMargin = value("TopMargin_EDT");
    f.rightMargin = value("RightMargin_EDT");
    f.bottomMargin = value("BottomMargin_EDT");
    f.col = value("Col_EDT");
    f.row = value("Row_EDT");
    f.top = value("Top_EDT");
    f.left = value("Left_EDT");
    f.boxWidth = value("BoxWidth_EDT");
    f.boxHeight = value("BoxHeight_EDT");
    f.printBorder = Item("Border_CHK")->AsBoolean();
    return f;
}

// ApplyPaperRules is not run here because it would overwrite the stored height and width with the
// paper's. The rule calls come last so the margin and box maxima follow the values just written.
void TInspectorBinder::ShowSheet(const document::PageSettings& p)
{
    in_.SetItemIndex(Item("PaperSize_CMB"), p.type);
    in_.SetValue(QStringLiteral("PaperHeight_EDT"), p.height);
    in_.SetValue(QStringLiteral("PaperWidth_EDT"), p.width);
    in_.SetValue(QStringLiteral("LeftMargin_EDT"), p.leftMargin);
    in_.SetValue(QStringLiteral("RightMargin_EDT"), p.rightMargin);
    in_.SetValue(QStringLiteral("TopMargin_EDT"), p.topMargin);
    in_.SetValue(QStringLiteral("BottomMargin_EDT"), p.bottomMargin);
    in_.SetValue(QStringLiteral("Col_EDT"), p.col);
    in_.SetValue(QStringLiteral("Row_EDT"), p.row);
    in_.SetValue(QStringLiteral("Top_EDT"), p.top);
    in_.SetValue(QStringLiteral("Left_EDT"), p.left);
    in_.SetValue(QStringLiteral("BoxWidth_EDT"), p.boxWidth);
    in_.SetValue(QStringLiteral("BoxHeight_EDT"), p.boxHeight);
    in_.SetBoolean(Item("Border_CHK"), p.printBorder);
    ApplyPaperHeightRules();
    ApplyPaperWidthRules();
}

// An index out of range changes nothing. Otherwise the paper's size is written in. A custom paper
// opens height and width for editing, and any other paper locks both, except that a roll opens the
// width. A roll also hides the height and row items and fixes one row.
void TInspectorBinder::ApplyPaperRules(int index)
{
    const auto& papers = PaperSizes();
    if (index < 0 || index >= int(papers.size()))
        return;
    const TPaper& paper = papers[std::size_t(index)];
    TInspectorItem* height = Item("PaperHeight_EDT");
    TInspectorItem* width = Item("PaperWidth_EDT");
    in_.SetIntValue(height, paper.Height);
    in_.SetIntValue(width, paper.Width);
    const bool custom = index == kCustomPaperIndex;
    const bool roll = index == kRollPaperIndex;
    in_.SetItemEnabled(height, custom);
    in_.SetItemEnabled(width, custom || roll);
    in_.SetItemVisible(height, !roll);
    in_.SetItemVisible(Item("Row_EDT"), !roll);
    if (roll)
        in_.SetValue(Item("Row_EDT"), QStringLiteral("1"));
    // The paper's height and width rules follow, as for values typed into them.
    ApplyPaperHeightRules();
    ApplyPaperWidthRules();
    in_.SetMaxValue(Item("BoxWidth_EDT"), paper.Width);
    in_.SetMaxValue(Item("BoxHeight_EDT"), paper.Height);
}

// Integer halves: a height of 297 caps the top and bottom margins at 148 and the box height at
// 297. Since a maximum of 0 means none, a height of 0 or 1 leaves the margins uncapped.
void TInspectorBinder::ApplyPaperHeightRules()
{
    const int h = Item("PaperHeight_EDT")->AsInteger();
    in_.SetMaxValue(Item("TopMargin_EDT"), h / 2);
    in_.SetMaxValue(Item("BottomMargin_EDT"), h / 2);
    in_.SetMaxValue(Item("BoxHeight_EDT"), h);
}

void TInspectorBinder::ApplyPaperWidthRules()
{
    const int w = Item("PaperWidth_EDT")->AsInteger();
    in_.SetMaxValue(Item("LeftMargin_EDT"), w / 2);
    in_.SetMaxValue(Item("RightMargin_EDT"), w / 2);
    in_.SetMaxValue(Item("BoxWidth_EDT"), w);
}

// The box is unticked whenever the symbology does not take GS1, even if the element's option is
// set.
void TInspectorBinder::ShowGS1Item(const document::LabelElement& e)
{
    const bool offered =
        barcode::TakesGS1Option(static_cast<barcode::TvnBarcodeSymbology>(e.symbology));
    TInspectorItem* gs1 = Item("Barcode_GS1_CHK");
    in_.SetValue(gs1, offered && e.gs1 ? QStringLiteral("1") : QStringLiteral("0"));
    in_.SetItemVisible(gs1, offered);
}

// An index out of range, including −1 for no pick, leaves the value item's description and length
// limit as they were.
void TInspectorBinder::ApplySymbologyHints(int index)
{
    const auto& rows = SymbologyRows();
    if (index < 0 || index >= int(rows.size()))
        return;
    TInspectorItem* value = Item("BarcodeText_EDT");
    value->Description = rows[std::size_t(index)].Description;
    value->MaxLength = rows[std::size_t(index)].MaxLength;
}

QString TInspectorBinder::FontDisplayText(const QFont& font)
{
    QString styles;
    if (font.bold())
        styles += QStringLiteral("Bold,");
    if (font.italic())
        styles += QStringLiteral("Italic,");
    if (font.underline())
        styles += QStringLiteral("Underline,");
    if (font.strikeOut())
        styles += QStringLiteral("StrikeOut,");
    // Drops the comma after the last style. With no styles the string stays empty, giving e.g.
    // "Arial,8,[]".
    styles.chop(1);
    return QStringLiteral("%1,%2,[%3]").arg(font.family()).arg(font.pointSize()).arg(styles);
}

void TInspectorBinder::Fill(const document::LabelElement& e, int zoom)
{
    // DisplayedMM_* truncate pixels to millimetres and then divide by zoom. At about 3.78 pixels
    // per mm, 151 pixels at zoom 2 gives 39 mm, then 19.
    const QRect shown = render::ViewGeometry(e, zoom);
    const auto set = [this](const QString& name, const QString& value) {
        in_.SetValue(name, value);
    };
    const auto position = [&](const QString& prefix) {
        set(prefix + QStringLiteral("_Left_EDT"), QString::number(DisplayedMM_H(shown.x(), zoom)));
        set(prefix + QStringLiteral("_Top_EDT"), QString::number(DisplayedMM_W(shown.y(), zoom)));
        set(prefix + QStringLiteral("_Height_EDT"),
            QString::number(DisplayedMM_W(shown.height(), zoom)));
        set(prefix + QStringLiteral("_Width_EDT"),
            QString::number(DisplayedMM_H(shown.width(), zoom)));
    };
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    // The font as the surface shows it: its size at the zoom shown.
    QFont font = e.font.font;
    font.setPointSize(render::ViewPointSize(e.font.pointSize(), zoom));
    const QColor fontColor = document::ToQColor(e.font.color, Qt::black);
    switch (e.kind) {
    case ElementKind::Text:
        set(QStringLiteral("Text_Caption_EDT"), e.text);
        // Angles are stored in degrees and listed in quarter turns, so 270 picks item 3. The
        // alignments are clamped to 0..2 so no stored value indexes past the tables.
        in_.SetItemIndex(Item("Text_Angel_CMB"), e.angle / 90);
        set(QStringLiteral("Text_Border_CHK"), flag(e.border));
        set(QStringLiteral("Text_Tranparency_CHK"), flag(e.transparent));
        // The colour item follows the selection too, so that it never shows another text's
        // colour.
        set(QStringLiteral("Text_Color_EDT"), document::ColorToString(e.backColor));
        set(QStringLiteral("Text_Lock_CHK"), flag(e.locked));
        set(QStringLiteral("Text_Alignment_BTN"),
            QString::number(kButtonOfHorizontal[std::clamp(e.hAlignment, 0, 2)]));
        set(QStringLiteral("Text_VertAlignment_BTN"),
            QString::number(kButtonOfVertical[std::clamp(e.vAlignment, 0, 2)]));
        position(QStringLiteral("Text"));
        set(QStringLiteral("Text_Font_EDT"), FontDisplayText(font));
        in_.SetValueFont(Item("Text_Font_EDT"), font, fontColor);
        break;
    case ElementKind::Barcode: {
        position(QStringLiteral("Barcode"));
        TInspectorItem* type = Item("BarcodeType_CMB");
        // A symbology missing from the list leaves the type item on its previous pick. The hints
        // are therefore read back from the item, not from index.
        const int index =
            SymbologyListIndex(static_cast<barcode::TvnBarcodeSymbology>(e.symbology));
        if (index >= 0)
            in_.SetItemIndex(type, index);
        in_.SetItemIndex(Item("BarcodeAngel_CMB"), e.angle / 90);
        ApplySymbologyHints(type->ItemIndex());
        set(QStringLiteral("BarcodeText_EDT"), e.value);
        set(QStringLiteral("Barcode_ShowText_CKH"), flag(e.showText));
        ShowGS1Item(e);
        set(QStringLiteral("Barcode_Font_EDT"), FontDisplayText(font));
        in_.SetValueFont(Item("Barcode_Font_EDT"), font, fontColor);
        set(QStringLiteral("Barcode_Lock_CHK"), flag(e.locked));
        break;
    }
    case ElementKind::Picture:
        position(QStringLiteral("Image"));
        set(QStringLiteral("ImageChange_BTN"), e.src);
        set(QStringLiteral("Image_Lock_CHK"), flag(e.locked));
        break;
    case ElementKind::None:
        break;
    }
}

// Works on a copy. The item is matched by name and by the element's kind, so an item of another
// category gives none, and the caller keeps the old element. The three lock items apply to any
// kind, and a check box counts as ticked only for exactly "1".
std::optional<document::LabelElement> TInspectorBinder::Apply(const TInspectorItem& item,
                                                              const QString& value,
                                                              document::LabelElement e,
                                                              const BarcodeValueReporter& check)
{
    const bool code = e.kind == ElementKind::Barcode;
    const bool text = e.kind == ElementKind::Text;
    const QString& name = item.Name;
    const bool ticked = value == QLatin1String("1");
    const auto is = [&name](const char* n) { return name == QLatin1String(n); };

    // The combo's value is its caption, looked up in Items. A caption matching no row leaves the
    // element as it was, yet the text item is still rewritten.
    if (is("BarcodeType_CMB") && code) {
        const int index = item.Items.indexOf(value);
        if (index >= 0) {
            const TSymbologyRow& row = SymbologyRows()[std::size_t(index)];
            e.symbology = row.Symbology;
            // A change of symbology always puts the sample in, as the symbol reports it back.
            e.value = EngineValue(e.symbology, row.Sample);
            // Reset so that ShowGS1Item unticks the box for the new symbology.
            e.gs1 = false;
        }
        in_.SetValue(QStringLiteral("BarcodeText_EDT"), e.value);
        ApplySymbologyHints(index);
        ShowGS1Item(e);
    } else if (is("Barcode_GS1_CHK") && code) {
        if (!barcode::TakesGS1Option(static_cast<barcode::TvnBarcodeSymbology>(e.symbology)))
            return std::nullopt;
        e.gs1 = ticked;
        // Each way the value must suit the symbol: a value the other rules refuse gives way
        // to a sample of them.
        const int index = Item("BarcodeType_CMB")->ItemIndex();
        // The replacement is the fixed GS1 sample when ticked, otherwise the sample of the current
        // type's row.
        if (CheckBarcodeValue(e.value, index, e.gs1))
            e.value = e.gs1 ? kGS1Sample.toString() : SymbologyRows()[std::size_t(index)].Sample;
        in_.SetValue(QStringLiteral("BarcodeText_EDT"), e.value);
    } else if (is("Barcode_ShowText_CKH") && code) {
        e.showText = ticked;
    } else if (is("BarcodeText_EDT") && code) {
        // Validated against the type item's current row and the element's GS1 option. An accepted
        // text is stored in its completed form.
        const bool accepted =
            ValidateBarcodeValue(value, Item("BarcodeType_CMB")->ItemIndex(), check, e.gs1);
        if (accepted)
            e.value = EngineValue(e.symbology, value);
        // A refused text gives way to the value the symbol kept.
        in_.SetValue(QStringLiteral("BarcodeText_EDT"), e.value);
        if (!accepted)
            return std::nullopt;
    } else if (is("Barcode_Lock_CHK") || is("Text_Lock_CHK") || is("Image_Lock_CHK")) {
        e.locked = ticked;
    } else if (is("Text_Caption_EDT") && text) {
        e.text = value;
    } else if (is("Text_Border_CHK") && text) {
        e.border = ticked;
    } else if (is("Text_Color_EDT") && text) {
        // An empty text is refused without parsing. A text neither notation reads is refused too,
        // so the old colour stays.
        const auto color = value.isEmpty() ? std::nullopt : ColorOfText(value);
        if (!color)
            return std::nullopt;
        e.backColor = *color;
    } else if (is("Text_Tranparency_CHK") && text) {
        e.transparent = ticked;
    } else if (is("Text_Alignment_BTN") && text) {
        // toInt() gives 0 for text that is not a number, which selects button 0.
        const int button = value.toInt();
        if (button < 0 || button > 2)
            return std::nullopt;
        e.hAlignment = kHorizontalOfButton[button];
    } else if (is("Text_VertAlignment_BTN") && text) {
        const int button = value.toInt();
        if (button < 0 || button > 2)
            return std::nullopt;
        e.vAlignment = kVerticalOfButton[button];
    } else {
        return std::nullopt;
    }
    return e;
}

} // namespace vantu::designer
