#pragma once

#include "PaintedSkin.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The look of the action bar at the top of the screens: a vertical gradient from the style's
// "graydientTop" to "chromeColor" that changes within a 6-pixel band at half the bar's height,
// a border line, and a shadow under the bar. The item is the bar's height plus the shadow's.
// It also holds the active view's navigation control (its back button), which a view offers
// as a `navigationContent` item property, and its action control at the right end, offered as
// `actionContent`. It lays out the title (`title` in `titleFont`) so that no control hides it:
// see titleLayoutFor.
class ActionBarSkin : public PaintedSkin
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
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    // The title's font at its full size; the size shown is titlePixelSize.
    Q_PROPERTY(QFont titleFont READ titleFont WRITE setTitleFont NOTIFY titleChanged)
    Q_PROPERTY(qreal titleX READ titleX NOTIFY titleLayoutChanged)
    Q_PROPERTY(qreal titleWidth READ titleWidth NOTIFY titleLayoutChanged)
    Q_PROPERTY(int titlePixelSize READ titlePixelSize NOTIFY titleLayoutChanged)
    Q_PROPERTY(int titleLineCount READ titleLineCount NOTIFY titleLayoutChanged)
    Q_PROPERTY(qreal titleLineHeight READ titleLineHeight NOTIFY titleLayoutChanged)
public:
    // Where the title goes. Centred over the whole bar when it fits there clear of the controls;
    // else as near the middle as the free space between the navigation control and the action
    // control allows; else at the largest size down to the floor that fits that space; else in
    // two lines at the floor size.
    enum class TitlePlacement { Centred, Beside, Smaller, TwoLines };
    struct TitleLayout {
        TitlePlacement placement;
        qreal x;      // the title's box, in the bar's logical pixels
        qreal width;
        int pixelSize;
        int lineCount;
        qreal lineHeight; // a line's height in two lines, so both fit the bar; 0: the font's own
    };
    struct TitleSpace {
        qreal barWidth;
        qreal barHeight;
        qreal padding;         // the bar's own margin at each end
        qreal leftControlEnd;  // right edge of the navigation control's hit area; 0: none
        qreal rightControlStart; // left edge of the action control's hit area; barWidth: none
    };
    // widthAt: the title's width on one line at a pixel size; lineSpacing: the font's own line
    // height at the floor size. Sizes are logical pixels.
    static TitleLayout titleLayoutFor(const TitleSpace &space, int fullPixelSize, int floorPixelSize,
                                      const std::function<qreal(int pixelSize)> &widthAt, qreal lineSpacing);
    // The least title size: 16 px at 160 DPI, in logical pixels at this DPI and density.
    static int titleFloorPixelSize(int applicationDpi, double densityFactor);
    static constexpr int TITLE_FLOOR_AT_160_DPI = 16;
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

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QFont titleFont() const { return m_titleFont; }
    void setTitleFont(const QFont &font);
    qreal titleX() const { return m_titleLayout.x; }
    qreal titleWidth() const { return m_titleLayout.width; }
    int titlePixelSize() const { return m_titleLayout.pixelSize; }
    int titleLineCount() const { return m_titleLayout.lineCount; }
    qreal titleLineHeight() const { return m_titleLayout.lineHeight; }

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
    void titleChanged();
    void titleLayoutChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QColor topColor() const;
    QColor bottomColor() const;
    // Sizes the item for the DPI; a subclass without a shadow calls it again once made.
    void updateSize();

private slots:
    void takeNavigationContent();
    void layOutTitle();

private:
    void placeNavigationContent();
    void followSize(QQuickItem *control);

    QString m_styleName = DEFAULT_STYLE;
    int m_dpi = 160;
    double m_density = 1.0;
    QPointer<QObject> m_view;
    QPointer<QQuickItem> m_navigation;
    QPointer<QQuickItem> m_navigationHome;
    QPointer<QQuickItem> m_action;
    QPointer<QQuickItem> m_actionHome;
    QMetaObject::Connection m_viewConnection;
    QString m_title;
    QFont m_titleFont;
    TitleLayout m_titleLayout{TitlePlacement::Centred, 0, 0, 0, 1, 0};
};
