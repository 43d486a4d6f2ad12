#pragma once

#include <QString>

// The text the map forms from a position (the same as NumberText::positionText: latitude, one
// blank, longitude), with what forming it already tells: whether both numbers have the plain
// decimal shape "-?D{1,3}.D{2,}", and then each half's place and each number's sign, whole
// degrees and fraction, read as the coordinate text's own reading reads them. The map makes one
// for every position update; this way the text is not scanned again.
class PositionText
{
public:
    struct Number
    {
        // The half as the decimal pair's pattern takes it: the latitude with the blank after it.
        qsizetype start = 0;
        qsizetype length = 0;
        bool negative = false;
        double wholeDegrees = 0; // the digits before the point
        double fraction = 0; // "0." and the digits after the point, as NumberText::parseFraction reads them
    };

    static PositionText form(double latitude, double longitude);

    QString text;
    // Both numbers are plain decimals; when false, only the text and the places mean anything.
    bool plain = false;
    Number latitude;
    Number longitude;
};
