#include "app/gps/StringUtil.h"

#include "app/gps/NumberText.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// The text of an argument: numbers in their shortest number text, absent as empty.
QString argumentText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (isNumeric(v))
        return NumberText::shortest(v.toDouble());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toString();
}

double argumentNumber(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::numeric_limits<double>::quiet_NaN();
    if (isNumeric(v))
        return v.toDouble();
    return NumberText::parse(argumentText(v));
}

// An optional sign and the digits right after it, from the start of the text.
std::optional<double> leadingInteger(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype digitsStart = i;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'))
        ++i;
    if (i == digitsStart)
        return std::nullopt;
    const double value = NumberText::parseDigits(QStringView(text).mid(digitsStart, i - digitsStart));
    return negative ? -value : value;
}

// Integer in base 2, 8 or 16. The radixes are powers of two, so the divisions are exact
// even for integers beyond 2^53.
QString inRadix(double value, int radix, bool upper)
{
    if (!std::isfinite(value))
        return NumberText::shortest(value);
    const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    double magnitude = std::fabs(value);
    QString out;
    do {
        const double digit = std::fmod(magnitude, radix);
        out.prepend(QLatin1Char(digits[int(digit)]));
        magnitude = (magnitude - digit) / radix;
    } while (magnitude >= 1.0);
    if (value < 0 && out != QLatin1String("0"))
        out.prepend(QLatin1Char('-'));
    return out;
}

double roundHalfUp(double v)
{
    const double f = std::floor(v);
    return v - f >= 0.5 ? f + 1.0 : f;
}

QString replacementFor(QChar conversion, const QVariant &argument, const QString &precision)
{
    switch (conversion.unicode()) {
    case 'b':
        return inRadix(leadingInteger(argumentText(argument)).value_or(0.0), 2, false);
    case 'o':
        return inRadix(leadingInteger(argumentText(argument)).value_or(0.0), 8, false);
    case 'x':
        return inRadix(leadingInteger(argumentText(argument)).value_or(0.0), 16, false);
    case 'X':
        return inRadix(leadingInteger(argumentText(argument)).value_or(0.0), 16, true);
    case 'c': {
        const auto code = leadingInteger(argumentText(argument));
        if (!code || *code < 0 || *code > 0x10FFFF)
            return QString();
        const char32_t ucs4 = char32_t(*code);
        return QString::fromUcs4(&ucs4, 1);
    }
    case 'd':
        return NumberText::shortest(leadingInteger(argumentText(argument)).value_or(0.0));
    case 'u':
        return NumberText::shortest(std::fabs(argumentNumber(argument)));
    case 'f': {
        const double x = argumentNumber(argument);
        if (precision.isEmpty())
            return NumberText::shortest(x);
        // Saturates: a precision past what a double holds only makes the scale infinite.
        int p = 0;
        for (qsizetype i = 1; i < precision.size(); ++i)
            p = std::min(p * 10 + (precision[i].unicode() - '0'), 9999);
        const double scale = std::pow(10.0, p);
        return NumberText::shortest(roundHalfUp(x * scale) / scale);
    }
    case 's':
        return argumentText(argument);
    default:
        return QString();
    }
}

} // namespace

QString StringUtil::trim(const QString &text)
{
    return text.trimmed();
}

QString StringUtil::sprintf()
{
    return QString();
}

QString StringUtil::sprintf(const QString &format, const QVariantList &arguments)
{
    static const QRegularExpression conversion(
        QStringLiteral("([^%]*)%('.|0|\\x20)?(-)?(\\d+)?(\\.\\d+)?(%|b|c|d|u|f|o|s|x|X)(.*)"));

    // Each pass replaces one conversion. The passes end: once the arguments are used up
    // no replacement holds a "%", so every pass removes one.
    QString text = format;
    qsizetype nextArgument = 0;
    for (;;) {
        const QRegularExpressionMatch m = conversion.match(text);
        if (!m.hasMatch())
            return text;
        const QChar type = m.capturedView(6).at(0);
        QString replacement;
        if (type == QLatin1Char('%')) {
            replacement = QStringLiteral("%");
        } else {
            const QVariant argument =
                nextArgument < arguments.size() ? arguments.at(nextArgument) : QVariant();
            ++nextArgument;
            replacement = replacementFor(type, argument, m.captured(5));
        }
        // Everything ahead of the conversion is kept, also ahead of where the match
        // starts (a "%" that began no conversion).
        QString next;
        next.reserve(m.capturedEnd(1) + replacement.size() + m.capturedLength(7));
        next.append(QStringView(text).left(m.capturedEnd(1)));
        next.append(replacement);
        next.append(m.capturedView(7));
        text = next;
    }
}
