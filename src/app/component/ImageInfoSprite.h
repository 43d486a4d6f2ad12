#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The page dots under a picture strip: one filled circle per picture, the selected one in the
// ".imageInfo" "selectedColor", the others in its "backgroundColor". Circle i's centre lies
// i × (2 × radius + gap) right of the first; radius and gap are the style's whole non-negative
// pixel counts (anything else counts as 0), at 160 DPI, times `unit`.
class ImageInfoSprite : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY changed)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY changed)
    Q_PROPERTY(double unit READ unit WRITE setUnit NOTIFY changed)
public:
    static inline const QString STYLE_NAME = QStringLiteral(".imageInfo");

    explicit ImageInfoSprite(QQuickItem *parent = nullptr);

    int count() const { return m_count; }
    void setCount(int count);
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    double unit() const { return m_unit; }
    void setUnit(double unit);

    // The style's pixel count: a whole non-negative number, or 0.
    static int wholePixels(const QVariant &value);
    int radius() const;
    int gap() const;
    // Centre of circle i, in the 160-DPI pixels of the style, the first circle's centre at 0.
    QPointF centreOf(int index) const;
    QColor colorOf(int index) const;

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    void measure();

    int m_count = 0;
    int m_selectedIndex = 0;
    double m_unit = 1;
};
