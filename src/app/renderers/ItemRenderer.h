#pragma once

#include <QColor>
#include <QFont>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The common part of the list rows: the row's style declaration, its data, the application's
// DPI and the rule that a row lays itself out again only when its size changed. Subclasses
// compute where their children go; the QML row binds its texts and images to those places.
// Sizes from the style sheet are written for 160 DPI; every place is in logical pixels.
class ItemRenderer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ItemRenderer is the base of the list rows")
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName NOTIFY styleNameChanged)
    Q_PROPERTY(QVariant rowData READ rowData WRITE setRowData NOTIFY rowDataChanged)
    Q_PROPERTY(int applicationDpi READ applicationDpi WRITE setApplicationDpi NOTIFY metricsChanged)
    Q_PROPERTY(double densityFactor READ densityFactor WRITE setDensityFactor NOTIFY metricsChanged)
    Q_PROPERTY(QString title READ title NOTIFY rowDataChanged)
    Q_PROPERTY(QUrl iconSource READ iconSource NOTIFY rowDataChanged)
    Q_PROPERTY(QRectF iconRect READ iconRect NOTIFY laidOut)
    Q_PROPERTY(QRectF titleRect READ titleRect NOTIFY laidOut)
    Q_PROPERTY(QFont titleFont READ titleFont NOTIFY laidOut)
    Q_PROPERTY(QColor textColor READ textColor CONSTANT)
public:
    static inline const QColor TEXT_COLOR = QColor(0x33, 0x33, 0x33);

    explicit ItemRenderer(QQuickItem *parent = nullptr);

    QString styleName() const { return m_styleName; }
    void setStyleName(const QString &name);
    QVariant rowData() const { return m_rowData; }
    void setRowData(const QVariant &data);
    int applicationDpi() const { return m_dpi; }
    void setApplicationDpi(int dpi);
    double densityFactor() const { return m_density; }
    void setDensityFactor(double factor);

    QString title() const { return m_title; }
    QUrl iconSource() const { return m_iconSource; }
    QRectF iconRect() const { return m_iconRect; }
    QRectF titleRect() const { return m_titleRect; }
    QFont titleFont() const;
    QColor textColor() const { return TEXT_COLOR; }

    // Logical pixels per pixel of the 160-DPI layout.
    double unit() const { return m_dpi / 160.0 / m_density; }
    // A number of the row's style (160-DPI pixels), in logical pixels.
    qreal styleSize(const QString &property, qreal fallback = 0) const;
    // The description and distance size in the device pixels of the application DPI: 12 at
    // 160, 18 at 240, 24 at 320; 0 at any other DPI, where the style's size applies.
    static int descriptionPixelSizeFor(int applicationDpi);
    // How often the row has laid itself out.
    int layoutCount() const { return m_layoutCount; }

    // Height of a text laid out at the width (word-wrapped when asked).
    static qreal textHeight(const QFont &font, qreal width, const QString &text, bool wrap);
    static qreal textWidth(const QFont &font, const QString &text);

signals:
    void styleNameChanged();
    void rowDataChanged();
    void metricsChanged();
    void laidOut();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void componentComplete() override;

    // Reads the data into the row's fields; the base reads `id` and `title` of a map.
    virtual void readData();
    // Whether everything a layout needs is there.
    virtual bool canLayout() const;
    // Places the children for the current size and sets the measured height.
    virtual void doLayout() = 0;
    // What, besides the size, makes a layout due again (the tour's completed flag).
    virtual int layoutKey() const { return 0; }

    // Runs doLayout() when the size (or the key) differs from the last layout's; `force` for a
    // change of data, style or DPI, which moves everything.
    void relayout(bool force);
    // The size of a style picture (its own size, 160-DPI pixels) in logical pixels.
    QSizeF imageSize(const QUrl &source) const;
    QUrl styleImage(const QString &property) const;
    // The row's symbol: the style's "iconSize" square when it gives one (160-DPI pixels), else
    // the picture's own size.
    QSizeF iconSize() const;
    QFont font(bool bold, qreal pixelSize) const;
    // The description font: the DPI table's size when it has one, else the style's "fontSize".
    QFont descriptionFont(bool bold) const;

    QString m_id;
    QString m_title;
    QUrl m_iconSource;
    QRectF m_iconRect;
    QRectF m_titleRect;

private:
    QString m_styleName;
    QVariant m_rowData;
    int m_dpi = 160;
    double m_density = 1.0;
    QSizeF m_laidOutSize;
    int m_laidOutKey = 0;
    bool m_everLaidOut = false;
    int m_layoutCount = 0;
};
