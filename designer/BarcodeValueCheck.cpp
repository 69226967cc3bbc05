#include "designer/BarcodeValueCheck.h"

#include <array>

namespace vantu::designer {

namespace {

struct ValueRule {
    int MinLength = 0; // 0: any length
    int MaxLength = 0;
    QString LengthMessage;
    // Empty: every character is allowed.
    QString Allowed;
    QString Details;
};

QString Range(char from, char to)
{
    QString s;
    for (char c = from; c <= to; ++c)
        s += QLatin1Char(c);
    return s;
}

const std::array<ValueRule, 9>& Rules()
{
    static const QString upper = Range('A', 'Z');
    static const QString lower = Range('a', 'z');
    static const QString digits = Range('0', '9');
    static const QString digitDetails = QStringLiteral("کاراکترهای مجاز عبارتنداز :  [0-9] ");
    static const QString matrixDetails =
        QStringLiteral("کاراکترهای مجاز عبارتنداز : [A-Z] [0-9] {$ / + - * . %}");
    static const std::array<ValueRule, 9> rules = {{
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
    }};
    return rules;
}

} // namespace

QString BarcodeValueCheckInstruction()
{
    return QStringLiteral("اعتبارسنجی");
}

std::optional<BarcodeValueRefusal> CheckBarcodeValue(const QString& value, int index)
{
    if (value.isEmpty())
        return BarcodeValueRefusal{QStringLiteral("لطفا مقدار بارکد را مشخص نمایید."), {}};
    if (index < 1 || index >= int(Rules().size()))
        return std::nullopt;
    const ValueRule& rule = Rules()[std::size_t(index)];
    // The length is judged before the characters.
    if (rule.MinLength > 0 && (value.size() < rule.MinLength || value.size() > rule.MaxLength))
        return BarcodeValueRefusal{rule.LengthMessage, {}};
    // Compared as UTF-16 code units: every allowed character is ASCII, so digits and letters
    // of other scripts are refused.
    for (const QChar c : value) {
        if (!rule.Allowed.contains(c))
            return BarcodeValueRefusal{QStringLiteral("مقدار بارکد معتبر نیست."), rule.Details};
    }
    return std::nullopt;
}

bool ValidateBarcodeValue(const QString& value, int index, const BarcodeValueReporter& report)
{
    const std::optional<BarcodeValueRefusal> refusal = CheckBarcodeValue(value, index);
    if (!refusal)
        return true;
    if (report)
        report(BarcodeValueCheckInstruction(), refusal->Content, refusal->Details);
    return false;
}

} // namespace vantu::designer
