#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// The number texts used throughout the coordinate code: the shortest decimal text that
// reads back as the same double, plain from 1e-6 up to (not including) 1e21, exponent
// notation outside ("1e+21", "1.5e-7"), no decimal point for whole numbers, "NaN",
// "Infinity", "-Infinity". Negative zero is written "0".
class NumberText
{
public:
    static QString shortest(double value);
    // The same text by the general road alone (the scientific digits laid out), which
    // shortest() leaves for a faster one where both agree: for tests that hold them together.
    static QString shortestLaidOut(double value);
    static void appendShortest(QString &out, double value);
    // The shortest text into `buffer` (room for 32 characters at least); returns its length.
    static int writeShortest(double value, char *buffer);
    // The text the map forms from a position: latitude, one blank, longitude.
    static QString positionText(double latitude, double longitude);

    // Exactly `digits` decimals from the exact binary value, ties away from zero.
    // Magnitudes from 1e21 up fall back to shortest().
    static QString fixed(double value, int digits);

    // A decimal text as a number: surrounding white space ignored, empty gives 0, an
    // optional sign, digits with an optional fraction and exponent, or "Infinity";
    // anything else gives NaN.
    static double parse(QStringView text);

    // Digits (optionally with one '.') known to be ASCII, correctly rounded; `prefix` is put
    // in front (e.g. "0." or ".").
    static double parseDigits(QStringView digits, const char *prefix = "");

    // Both "I.F" and "0.F" from a text "I.F" of ASCII digits with its point at `point`.
    static void parseDecimal(QStringView number, qsizetype point, double &whole, double &fraction);
};
