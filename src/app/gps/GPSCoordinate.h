#pragma once

#include "app/gps/PatternCaptures.h"

#include <QString>
#include <QVariantMap>

class GPSCoordinateSet;

// One latitude or longitude read from text: decimal degrees ("-10.25", "N 45.123"),
// degrees and decimal minutes ("N 45 30.5") or degrees, minutes and seconds
// ("45 30 00S"), with a hemisphere letter or a minus sign.
//
// parse() throws CoordinateFormatError for a text that matches no accepted pattern and
// then leaves the coordinate as it was: fields are assigned only after a full parse.
class GPSCoordinate
{
public:
    // Any type other than "lat" is a longitude.
    explicit GPSCoordinate(const QString &text, const QString &type = QStringLiteral("lat"));
    // Parses the part [start, start + length) of source; source is shared, not copied.
    GPSCoordinate(const QString &source, qsizetype start, qsizetype length, const QString &type);

    void parse(const QString &text, const QString &type);

    static double convertDDD(double d, double m, double s);

    double toDec() const;
    QString toDecString() const;
    QString toGPSString() const;
    QString toDMSString() const;

    // Moves by degrees and minutes (magnitudes: southern and western values move further
    // south or west). Minutes are rounded to three decimals and carried into the degrees
    // in both directions, so the written text always parses; going past zero degrees
    // crosses into the other hemisphere. Throws CoordinateFormatError for non-finite
    // input and leaves the coordinate unchanged then.
    void addGPS(double d, double m);
    // Sets whole degrees d and minutes m + f, keeping the hemisphere; same rules as addGPS.
    void formGPS(double d, double m, double f);

    QString getType() const { return m_type; }
    QString getDir() const;
    QString getSign() const;
    bool isNegative() const { return m_negative; }
    double getDeg() const { return m_deg; }
    double getDec() const { return m_dec; }
    double getMin() const { return m_min; }
    // The fraction of a minute, from 0 up to 1 (not seconds).
    double getSec() const { return m_sec; }
    double getWholeSec() const { return m_wholeSec; }
    QString unparsed() const;
    QVariantMap cset() const;

    struct Parsed;

private:
    friend class GPSCoordinateSet;
    // For a part already known to match only the decimal pattern, with these groups
    // (counted from the part's start); the set's fast road for the map's own texts.
    GPSCoordinate(const QString &source, qsizetype start, qsizetype length, const QString &type,
                  const PatternCaptures &decimal);

    void assign(const Parsed &p, const QString &source, qsizetype start, qsizetype length,
                const QString &type);
    void parsePart(const QString &source, qsizetype start, qsizetype length, const QString &type);
    void moveTo(double degrees, double minutes);

    QString m_type;
    char m_dir = 'N';
    bool m_negative = false;
    double m_deg = 0;
    double m_dec = 0;
    double m_min = 0;
    double m_sec = 0;
    double m_wholeSec = 0;
    // The text given to the last parse: a part of m_source, or all of it (length -1).
    QString m_source;
    qsizetype m_partStart = 0;
    qsizetype m_partLength = -1;
};
