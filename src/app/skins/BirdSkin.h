#pragma once

#include "PaintedSkin.h"
#include "SkinImage.h"

#include <QtQml/qqmlregistration.h>

// A container whose children each cover its whole area, with the ".birdStyle" "birdImage"
// drawn behind them in its lower right corner, at the picture's own size in the app's unit
// (never larger than the container).
class BirdSkin : public PaintedSkin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal unit READ unit WRITE setUnit NOTIFY unitChanged)
public:
    static inline const QString STYLE_NAME = QStringLiteral(".birdStyle");

    // Where a bird of `birdSize` goes in a container of `size`: flush with the lower right
    // corner, scaled down to fit when the container is the smaller.
    static QRectF birdRectFor(const QSizeF &size, const QSizeF &birdSize);

    explicit BirdSkin(QQuickItem *parent = nullptr);

    qreal unit() const { return m_unit; }
    void setUnit(qreal unit);
    // The bird's rectangle inside this container now; empty without a picture.
    QRectF birdRect() const;

    // Spreads every child over the whole container (done on each polish).
    void layoutChildren();

    void paint(QPainter *painter) override;

signals:
    void unitChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void updatePolish() override;

private:
    qreal m_unit = 1.0;
    SkinImage m_bird;
};
