#pragma once

#include "PaintedSkin.h"

#include <QMarginsF>
#include <QtQml/qqmlregistration.h>

// A panel: a rectangle in the ".groupsStyle" "backgroundColor" with a soft drop shadow in its
// "dropShadowColor", whose children it stacks vertically, each as wide as the panel's inside.
// This form pads the top; the variants pad other sides. Paddings are 5 pixels at 160 DPI.
class GroupsSkin : public PaintedSkin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int applicationDpi READ applicationDpi WRITE setApplicationDpi NOTIFY metricsChanged)
    Q_PROPERTY(double densityFactor READ densityFactor WRITE setDensityFactor NOTIFY metricsChanged)
    Q_PROPERTY(qreal padding READ padding NOTIFY metricsChanged)
    Q_PROPERTY(qreal shadowMargin READ shadowMargin NOTIFY metricsChanged)
public:
    static inline const QString STYLE_NAME = QStringLiteral(".groupsStyle");
    static constexpr int PADDING = 5;
    static constexpr int SHADOW_BLUR = 5;

    explicit GroupsSkin(QQuickItem *parent = nullptr);

    int applicationDpi() const { return m_dpi; }
    void setApplicationDpi(int dpi);
    double densityFactor() const { return m_density; }
    void setDensityFactor(double factor);

    // The panel padding in device pixels for a DPI: 5 × DPI / 160.
    static double paddingFor(int applicationDpi) { return PADDING * applicationDpi / 160.0; }
    // In logical pixels.
    qreal padding() const { return paddingFor(m_dpi) / m_density; }
    qreal shadowMargin() const { return SHADOW_BLUR * m_dpi / 160.0 / m_density; }
    // Space kept free inside the item on each side (logical pixels), the shadow's included.
    virtual QMarginsF contentMargins() const;
    // Space between two stacked children.
    virtual qreal gap() const { return 0; }
    // The panel's rectangle inside the item (the shadow lies around it).
    QRectF panelRect() const;

    void paint(QPainter *painter) override;

signals:
    void metricsChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    int m_dpi = 160;
    double m_density = 1.0;
};
