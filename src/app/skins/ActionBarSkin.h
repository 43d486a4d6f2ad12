#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The look of the action bar at the top of the screens: a vertical gradient from the style's
// "graydientTop" to "chromeColor" that changes within a 6-pixel band at half the bar's height,
// a border line, and a shadow under the bar. The item is the bar's height plus the shadow's.
// It also holds the active view's navigation control (its back button), which a view offers
// as a `navigationContent` item property, and its action control at the right end, offered as
// `actionContent`.
class ActionBarSkin : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName NOTIFY styleChanged)
    Q_PROPERTY(int applicationDpi READ applicationDpi WRITE setApplicationDpi NOTIFY metricsChanged)
    Q_PROPERTY(double densityFactor READ densityFactor WRITE setDensityFactor NOTIFY metricsChanged)
    Q_PROPERTY(qreal barHeight READ barHeight NOTIFY metricsChanged)
    Q_PROPERTY(qreal titlePadding READ titlePadding NOTIFY metricsChanged)
    Q_PROPERTY(qreal buttonGap READ buttonGap NOTIFY styleChanged)
    Q_PROPERTY(QColor titleColor READ titleColor NOTIFY styleChanged)
    Q_PROPERTY(QObject *view READ view WRITE setView NOTIFY viewChanged)
public:
    // Sizes in device pixels per application DPI.
    struct Metrics {
        int borderSize;
        int shadowHeight;
        int contentHeight;
        int titlePadding;
    };
    static Metrics metricsFor(int applicationDpi);
    static constexpr int BAND_HEIGHT = 6;
    static inline const QString DEFAULT_STYLE = QStringLiteral(".actionBar");

    explicit ActionBarSkin(QQuickItem *parent = nullptr);

    QString styleName() const { return m_styleName; }
    void setStyleName(const QString &name);
    int applicationDpi() const { return m_dpi; }
    void setApplicationDpi(int dpi);
    double densityFactor() const { return m_density; }
    void setDensityFactor(double factor);

    // In logical pixels.
    qreal barHeight() const;
    qreal borderSize() const;
    qreal shadowHeight() const;
    qreal titlePadding() const;
    qreal buttonGap() const;
    QColor titleColor() const;

    QObject *view() const { return m_view; }
    void setView(QObject *view);

    // The background's gradient over the bar's area inside the borders (logical pixels).
    virtual QLinearGradient backgroundGradient() const;
    virtual bool shadowVisible() const { return true; }
    // The height the background is drawn over: the bar's own.
    virtual qreal paintedHeight() const { return barHeight(); }

    void paint(QPainter *painter) override;

signals:
    void styleChanged();
    void metricsChanged();
    void viewChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    QColor topColor() const;
    QColor bottomColor() const;
    // Sizes the item for the DPI; a subclass without a shadow calls it again once made.
    void updateSize();

private slots:
    void takeNavigationContent();

private:
    void placeNavigationContent();

    QString m_styleName = DEFAULT_STYLE;
    int m_dpi = 160;
    double m_density = 1.0;
    QPointer<QObject> m_view;
    QPointer<QQuickItem> m_navigation;
    QPointer<QQuickItem> m_navigationHome;
    QPointer<QQuickItem> m_action;
    QPointer<QQuickItem> m_actionHome;
    QMetaObject::Connection m_viewConnection;
};
