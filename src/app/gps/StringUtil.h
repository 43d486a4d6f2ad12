#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// Text helpers of the coordinate formatting.
class StringUtil
{
public:
    static QString trim(const QString &text);

    // A small printf: conversions %%, %b, %c, %d, %u, %f, %o, %s, %x, %X, each with an
    // optional pad flag ('x, 0 or a blank), "-", width and ".precision". Flags and width
    // are accepted and ignored ("%02d" of 5 gives "5"); "%.3f" rounds half up to three
    // decimals and writes the shortest number text (2.5, not 2.500). After each
    // replacement the scan starts again from the beginning, so a replacement holding
    // "%" and a conversion character is expanded by a later pass, and "%%d" becomes a
    // conversion. Arguments are taken in order; a missing one is absent ("%d" gives 0,
    // "%s" gives nothing). Integer conversions read an optional sign and the digits from
    // the start of the argument's text (2.7 gives 2), and give 0 when there are none;
    // "%c" of a code that is no character gives nothing. The text after the first line
    // break following a conversion is dropped: formats are single lines.
    static QString sprintf(const QString &format, const QVariantList &arguments);
    // Without any argument at all: nothing (a null text).
    static QString sprintf();
};
