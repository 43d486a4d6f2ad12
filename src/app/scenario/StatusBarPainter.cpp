/*
 * Draws an imitation status bar directly onto the screenshot, replacing the pixels at its top. All
 * positions are in the window's logical pixels, and one painter scale maps them to the image, so
 * the bar fits screenshots of any pixel density.
 */
#include "StatusBarPainter.h"

#include "app/Vildra.h"

#include <QFont>
#include <QImage>
#include <QPainter>

void StatusBarPainter::paint(QImage &screenshot, const Vildra *app, int windowWidth)
{
    // A safeTop() of zero means there is no status bar to show, so the picture stays untouched.
    if (!app || app->safeTop() <= 0 || screenshot.isNull())
        return;
    const qreal w = qMax(1, windowWidth);
    // A 1080-pixel image of a 360-pixel window gives a scale of 3. The minimum of 1 above keeps
    // this division valid.
    const qreal scale = screenshot.width() / w;
    const qreal h = app->safeTop();
    const bool iphone = app->deviceName() == QLatin1String("iphone");
    QPainter p(&screenshot);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // Android draws its bar on a band of its own; an iPhone's floats over the app's colour.
    const QColor ink = iphone ? QColor(0x1d, 0x24, 0x1c) : QColor(Qt::white);
    if (!iphone)
        p.fillRect(QRectF(0, 0, w, h), QColor(0x2a, 0x33, 0x28));
    QFont font(QStringLiteral("gotham"));
    font.setPixelSize(int(h * 0.6));
    font.setBold(true);
    p.setFont(font);
    p.setPen(ink);
    const QRectF bar(8, 0, w - 16, h);
    p.drawText(bar, (iphone ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, QStringLiteral("9:41"));
    // The battery at the right edge, the signal bars before it.
    const qreal bh = h * 0.45;
    const QRectF battery(w - 8 - bh * 2.2, (h - bh) / 2, bh * 2, bh);
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(battery, 2, 2);
    p.fillRect(battery.adjusted(2, 2, -bh * 0.6, -2), ink);
    for (int i = 0; i < 4; ++i) {
        const qreal barH = bh * (i + 1) / 4.0;
        // The bars share the battery's bottom edge and grow by a quarter of its height each; the
        // last ends 12 pixels before the battery.
        p.fillRect(QRectF(battery.left() - 30 + i * 5, (h + bh) / 2 - barH, 3, barH), ink);
    }
}
