/*
 * Checks a barcode value typed into the inspector and turns each refusal into one Persian message
 * with optional details. CheckBarcodeValue refuses an empty value first. For GS1 values, and for
 * indexes from kFirstAddedIndex on, it applies the table's character and length rules and then
 * asks the barcode engine, whose exceptions EngineRefusal translates. Other indexes get only the
 * table rules. ValidateBarcodeValue wraps the check and passes any refusal to a caller-supplied
 * reporter.
 */
#include "designer/BarcodeValueCheck.h"

#include "barcode/aztec/vnAztec.h"
#include "barcode/core/vnErrors.h"
#include "barcode/gs1/vnGS1.h"
#include "barcode/linear/vnLinear.h"
#include "barcode/pdf417/vnPDF417.h"
#include "designer/Enum_Types_UNT.h"

#include <array>

namespace vantu::designer {

namespace {

// A MinLength of 0 turns the length check off, so MaxLength is read only when MinLength is
// positive.
struct ValueRule {
    int MinLength = 0; // 0: any length
    // Inclusive upper bound on the number of UTF-16 code units.
    int MaxLength = 0;
    // Shown alone, with empty details, when the length is out of range.
    QString LengthMessage;
    // Empty: every character is allowed.
    QString Allowed;
    // Second line of a character refusal, listing what is allowed.
    QString Details;
};

// Both ends are included, so Range('A', 'Z') gives all 26 letters and Range('0', '9') gives ten
// digits.
QString Range(char from, char to)
{
    QString s;
    for (char c = from; c <= to; ++c)
        s += QLatin1Char(c);
    return s;
}

// Indexed by the symbology's position in the inspector list. The statics are built on the first
// call, and every later call returns the same array. A default-constructed entry accepts every
// non-empty value.
const std::array<ValueRule, 16>& Rules()
{
    static const QString upper = Range('A', 'Z');
    static const QString lower = Range('a', 'z');
    static const QString digits = Range('0', '9');
    static const QString digitDetails = QStringLiteral("کاراکترهای مجاز عبارتنداز :  [0-9] ");
    static const QString matrixDetails =
        QStringLiteral("کاراکترهای مجاز عبارتنداز : [A-Z] [0-9] {$ / + - * . %}");
    static const std::array<ValueRule, 16> rules = {{
        // Code 128 takes any text.
        {},
        {0,
         0,
         {},
         upper + digits + QStringLiteral("$%+/"),
         QStringLiteral("کاراکترهای مجاز عبارتنداز : [A-Z] [0-9] {$ / + %}")},
        {0,
         0,
         {},
         upper + digits + QStringLiteral("$%+-./"),
         QStringLiteral("کاراکترهای مجاز عبارتنداز : [A-Z] [0-9] {- . $ / + %}")},
        {7, 8, QStringLiteral("تعداد ارقام بارکد باید 7 یا 8 عدد باشد"), digits, digitDetails},
        {12, 13, QStringLiteral("تعداد ارقام بارکد باید 12 یا 13 عدد باشد"), digits, digitDetails},
        {0,
         0,
         {},
         digits + QStringLiteral("$*+-./:abcdentABCDENT"),
         QStringLiteral("کاراکترهای مجاز عبارتنداز : [0-9] {-$:/.+* abcdetn ABCDETN}")},
        // The details name [A-Z] only, but lower-case letters are accepted.
        {0, 0, {}, upper + lower + digits + QStringLiteral("$%*+-./"), matrixDetails},
        {0, 0, {}, upper + lower + digits + QStringLiteral("$%*+-./"), matrixDetails},
        {14, 14, QStringLiteral("تعداد ارقام بارکد باید 14 عدد باشد"), digits, digitDetails},
        {11, 12, QStringLiteral("تعداد ارقام بارکد باید 11 یا 12 عدد باشد"), digits, digitDetails},
        {6, 8, QStringLiteral("تعداد ارقام بارکد باید 6، 7 یا 8 عدد باشد"), digits, digitDetails},
        // ISBN: the hyphens between the groups are allowed and not counted.
        {12, 17, QStringLiteral("تعداد ارقام شابک باید 12 یا 13 عدد باشد"),
         digits + QLatin1Char('-'), QStringLiteral("کاراکترهای مجاز عبارتنداز :  [0-9] {-}")},
        // GS1-128: the identifiers' own rules follow.
        {},
        {17, 18, QStringLiteral("تعداد ارقام بارکد باید 17 یا 18 عدد باشد"), digits, digitDetails},
        // PDF417 and Aztec take any text up to their capacity.
        {},
        {},
    }};
    return rules;
}

// At most one refusal is returned. Example: the {12, 13} rule with an 11-digit value gives the
// length message, while a 12-character value containing a letter passes the length test and is
// then refused on that letter.
std::optional<BarcodeValueRefusal> CheckCharactersAndLength(const QString& value,
                                                            const ValueRule& rule)
{
    // The length is judged before the characters.
    if (rule.MinLength > 0 && (value.size() < rule.MinLength || value.size() > rule.MaxLength))
        return BarcodeValueRefusal{rule.LengthMessage, {}};
    // Compared as UTF-16 code units: every allowed character is ASCII, so digits and letters
    // of other scripts are refused.
    for (const QChar c : value) {
        // An empty Allowed skips the test for every character.
        if (!rule.Allowed.isEmpty() && !rule.Allowed.contains(c))
            return BarcodeValueRefusal{QStringLiteral("مقدار بارکد معتبر نیست."), rule.Details};
    }
    return std::nullopt;
}

// Puts the engine's ErrorChar detail into the identifier label, so ErrorChar "01" gives a label
// ending in "(01)".
QString AIText(const barcode::vnBarcodeException& e)
{
    return QStringLiteral("شناسه کاربردی (%1)").arg(QString::fromStdString(e.details().ErrorChar));
}

// The engine's own rules (check digits, GS1 identifiers, capacity) in Persian words.
std::optional<BarcodeValueRefusal> EngineRefusal(const barcode::vnBarcodeException& e)
{
    using namespace barcode;
    // Each listed code maps to a fixed message, and any other code falls to the generic refusal.
    switch (e.code()) {
    case erMustBe:
        // For this code, ErrorChar carries the check digit the engine expected, and it is shown in
        // the details.
        return BarcodeValueRefusal{QStringLiteral("رقم کنترل بارکد درست نیست."),
                                   QStringLiteral("رقم کنترل باید %1 باشد.")
                                       .arg(QString::fromStdString(e.details().ErrorChar))};
    case erFirstCharMustBeZero:
        return BarcodeValueRefusal{QStringLiteral("بارکد UPC-E باید با رقم 0 آغاز شود."), {}};
    case erBadPrefix:
        return BarcodeValueRefusal{QStringLiteral("شابک باید با 978 یا 979 آغاز شود."), {}};
    case erBarcodeLengthInvalid:
        return BarcodeValueRefusal{QStringLiteral("تعداد ارقام بارکد معتبر نیست."), {}};
    case erGS1_AI_MustBeInteger:
        return BarcodeValueRefusal{
            QStringLiteral("مقدار GS1 باید با شناسه کاربردی در پرانتز آغاز شود، مانند (01)."), {}};
    case erGS1_AI_NotFound:
        return BarcodeValueRefusal{QStringLiteral("شناسه کاربردی GS1 شناخته نشد."), AIText(e)};
    case erGS1_BadValueLength:
        return BarcodeValueRefusal{QStringLiteral("طول مقدار شناسه GS1 معتبر نیست."), AIText(e)};
    case erGS1_ValueMustBeInteger:
        return BarcodeValueRefusal{QStringLiteral("مقدار این شناسه GS1 باید عدد باشد."), AIText(e)};
    case erGS1:
        // The parser gives the position of a wrong check digit.
        if (e.details().Idx > 0)
            return BarcodeValueRefusal{QStringLiteral("رقم کنترل شناسه GS1 درست نیست."), AIText(e)};
        return BarcodeValueRefusal{QStringLiteral("مقدار شناسه GS1 معتبر نیست."), AIText(e)};
    case erOutOfMaxCapacity:
        return BarcodeValueRefusal{
            QStringLiteral("مقدار بارکد برای این نوع بارکد بیش از اندازه طولانی است."), {}};
    default:
        return BarcodeValueRefusal{QStringLiteral("مقدار بارکد معتبر نیست."), {}};
    }
}

// Indexes outside SymbologyRows are accepted, as are symbologies that match none of the three
// branches. Only vnBarcodeException is caught; any other exception reaches the caller.
std::optional<BarcodeValueRefusal> CheckWithEngine(const QString& value, int index, bool gs1)
{
    using namespace barcode;
    if (index < 0 || index >= int(SymbologyRows().size()))
        return std::nullopt;
    const TvnBarcodeSymbology s = SymbologyRows()[std::size_t(index)].Symbology;
    const std::u16string text = value.toStdU16String();
    try {
        // The GS1 parse takes precedence when both the flag and the symbology allow it, so a
        // linear symbology is then not checked as linear.
        if (gs1 && TakesGS1Option(s)) {
            ParseGS1(text);
        } else if (index >= kFirstAddedIndex && IsLinearSymbology(s)) {
            // The value is first completed by BarcodeComplete and then checked, so the check digit
            // rules apply to the completed form.
            CheckBarCode(s, BarcodeComplete(s, text), kDesignerOptions);
        } else if (s == bcPDF417 || s == bcAztec) {
            // The grid is discarded; encoding is run only to see whether the engine throws, for
            // example on capacity.
            TvnMatrix grid;
            if (s == bcPDF417)
                EncodePDF417(value.toStdString(), 3.0, grid);
            else
                EncodeAztec(value.toStdString(), grid);
        }
    } catch (const vnBarcodeException& e) {
        return EngineRefusal(e);
    }
    return std::nullopt;
}

} // namespace

// Shared by every refusal, so each reported message has the same first line.
QString BarcodeValueCheckInstruction()
{
    return QStringLiteral("اعتبارسنجی");
}

std::optional<BarcodeValueRefusal> CheckBarcodeValue(const QString& value, int index, bool gs1)
{
    // Checked before any index test, so even index 0 and out-of-range indexes refuse an empty
    // value.
    if (value.isEmpty())
        return BarcodeValueRefusal{QStringLiteral("لطفا مقدار بارکد را مشخص نمایید."), {}};
    if (gs1 || index >= kFirstAddedIndex) {
        // The character and length rules first, as for the nine, then the engine's.
        if (index < int(Rules().size()) && index >= kFirstAddedIndex) {
            if (auto r = CheckCharactersAndLength(value, Rules()[std::size_t(index)]))
                return r;
        }
        return CheckWithEngine(value, index, gs1);
    }
    // Index 0 and indexes past the table accept any non-empty value.
    if (index < 1 || index >= int(Rules().size()))
        return std::nullopt;
    return CheckCharactersAndLength(value, Rules()[std::size_t(index)]);
}

// An empty reporter still yields false on refusal; the message is simply not shown.
bool ValidateBarcodeValue(const QString& value, int index, const BarcodeValueReporter& report,
                          bool gs1)
{
    const std::optional<BarcodeValueRefusal> refusal = CheckBarcodeValue(value, index, gs1);
    if (!refusal)
        return true;
    if (report)
        report(BarcodeValueCheckInstruction(), refusal->Content, refusal->Details);
    return false;
}

} // namespace vantu::designer
