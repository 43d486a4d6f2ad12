#pragma once

#include <QImage>
#include <QMatrix4x4>
#include <QRectF>
#include <QString>

// What one site marker shows, as its layer draws it: the symbol and, while pressed, the disc
// beneath it, each a picture placed in a rectangle of the marker's own units, and the marker's
// transform into the layer (its position and its scale about its centre). Pictures with the
// same key are the same pixels.
struct MarkerSprite
{
    QMatrix4x4 toLayer;
    QString symbolKey;
    QImage symbol;
    QRectF symbolRect;
    QString discKey; // empty while not pressed
    QImage disc;
    QRectF discRect;
};
