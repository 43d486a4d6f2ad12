#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// One picture of a site's strip. Its data is an asset path; the picture is scaled uniformly to
// the row's width less its paddings (0 on the site screen). Until it has loaded it draws nothing
// and its scaled height is 0; a picture that cannot be read never loads.
class ImageItemRenderer : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString rowData READ rowData WRITE setRowData NOTIFY rowDataChanged)
    Q_PROPERTY(bool imageLoaded READ imageLoaded NOTIFY measured)
    Q_PROPERTY(qreal scaledHeight READ getMeasuredHeight NOTIFY measured)
public:
    explicit ImageItemRenderer(QQuickItem *parent = nullptr);

    QString rowData() const { return m_path; }
    void setRowData(const QString &path);
    bool imageLoaded() const { return m_imageLoaded; }
    // The scaled picture's height when loaded, else 0.
    qreal getMeasuredHeight() const;

    // The height of the picture at `path` scaled to `width`; 0 when it cannot be read. Reads
    // the file's header only.
    static qreal scaledHeightFor(const QString &path, qreal width);
    // An asset path ("assets/images/…") as the resource it is compiled into.
    static QString resourceOf(const QString &path);

    void paint(QPainter *painter) override;

signals:
    void rowDataChanged();
    void measured();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QString m_path;
    QImage m_image;
    bool m_imageLoaded = false;
};
