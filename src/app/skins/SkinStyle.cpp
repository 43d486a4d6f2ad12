/*
 * Reads style values and converts them to colours, numbers, text or file paths. Each method looks
 * the value up in the shared style sheet by selector and property; color() passes it on to
 * parseColor(), which can also be used alone.
 */
#include "SkinStyle.h"
#include "lib/util/ResourcePath.h"

#include "lib/view/StyleSheet.h"

QColor SkinStyle::parseColor(const QVariant &value, const QColor &fallback)
{
    if (!value.isValid() || value.isNull())
        return fallback;
    if (value.typeId() == QMetaType::QString) {
        QString s = value.toString().trimmed();
        // QColor does not read the "0x" form, so "0x058FC0" becomes "#058FC0". Strings never reach
        // the numeric branch below, so a text of bare digits gives the fallback.
        if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            s = QLatin1Char('#') + s.mid(2);
        const QColor c = QColor::fromString(s);
        return c.isValid() ? c : fallback;
    }
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    // Only 24-bit values pass: 255 is pure blue. fromRgb() ignores the alpha bits, so the colour
    // is opaque although they are zero here.
    if (!ok || n < 0 || n > 0xFFFFFF)
        return fallback;
    return QColor::fromRgb(QRgb(n));
}

QColor SkinStyle::color(const QString &selector, const QString &property, const QColor &fallback)
{
    return parseColor(StyleSheet::instance()->getStyle(selector, property), fallback);
}

double SkinStyle::number(const QString &selector, const QString &property, double fallback)
{
    bool ok = false;
    const double n = StyleSheet::instance()->getStyle(selector, property).toDouble(&ok);
    return ok ? n : fallback;
}

QString SkinStyle::text(const QString &selector, const QString &property, const QString &fallback)
{
    const QVariant v = StyleSheet::instance()->getStyle(selector, property);
    // Only an unset property gives the fallback; one set to an empty text stays empty.
    return v.isValid() ? v.toString() : fallback;
}

QString SkinStyle::imagePath(const QString &selector, const QString &property)
{
    const QUrl url = StyleSheet::instance()->image(selector, property);
    if (url.isEmpty())
        return {};
    // "qrc:/assets/x.svg" → ":/assets/x.svg"
    return ResourcePath::of(url);
}
