/*
 * Paints one picture over the whole item, cutting the overhang equally from both sides. setFrame
 * stores it and asks for a repaint, which goes through drawCovering.
 */
#include "FrameDisplay.h"

#include <QPainter>

FrameDisplay::FrameDisplay(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setOpaquePainting(false);
}

void FrameDisplay::setFrame(const QImage &frame)
{
    m_frame = frame;
    update();
    emit frameChanged();
}

void FrameDisplay::paint(QPainter *painter)
{
    drawCovering(*painter, boundingRect(), m_frame);
}

void FrameDisplay::drawCovering(QPainter &painter, const QRectF &target, const QImage &frame)
{
    if (frame.isNull() || target.isEmpty())
        return;
    // The larger ratio covers: 400×300 on 200×200 takes 0.667, so the middle 300×300 is drawn,
    // starting at x 50.
    const qreal scale = qMax(target.width() / frame.width(), target.height() / frame.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    const QRectF source((frame.width() - shown.width()) / 2, (frame.height() - shown.height()) / 2, shown.width(),
                        shown.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame, source);
}
