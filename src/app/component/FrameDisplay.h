#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A display area for one picture, drawn to cover the whole area (cropped, never stretched):
// the camera's live picture, or the still taken from it.
class FrameDisplay : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY frameChanged)
public:
    explicit FrameDisplay(QQuickItem *parent = nullptr);

    void setFrame(const QImage &frame);
    void clear() { setFrame(QImage()); }
    const QImage &frame() const { return m_frame; }
    bool hasFrame() const { return !m_frame.isNull(); }

    void paint(QPainter *painter) override;
    // Draws `frame` over `target` as this display shows it.
    static void drawCovering(QPainter &painter, const QRectF &target, const QImage &frame);

signals:
    void frameChanged();

private:
    QImage m_frame;
};
