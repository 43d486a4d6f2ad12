#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ImageInfoVo;

// One cell of the gallery: the record's picture as an opaque square of side `side`, decoded at
// the reduced size it is drawn at in the screen's pixels (never the whole picture), scaled to cover the square from
// its top-left corner and turned by the record's EXIF orientation. A black square stands in
// until the picture is there; one that cannot be shown gets the broken-picture tile. The first load of a cell
// starts at once; a cell given another record (the grid reuses cells) loads on the next frame.
class PhotoThumbItemRenderer : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant imageModel READ imageModel WRITE setImageModel NOTIFY imageModelChanged)
    Q_PROPERTY(int side READ side WRITE setSide NOTIFY sideChanged)
    Q_PROPERTY(bool pressed READ isPressed WRITE setPressed NOTIFY stateChanged)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY bitmapChanged)
    // The picture cannot be shown (no file the app may open, or not a picture): the cell
    // shows the broken-picture tile.
    Q_PROPERTY(bool broken READ isBroken NOTIFY brokenChanged)
    // The picture waits to be sent: a small mark in the lower right corner.
    Q_PROPERTY(bool waiting READ isWaiting WRITE setWaiting NOTIFY stateChanged)
public:
    static inline const QString STYLE_NAME = QStringLiteral(".photoThumb");
    static constexpr double HIGHLIGHT_OPACITY = 0.1;

    explicit PhotoThumbItemRenderer(QQuickItem *parent = nullptr);
    ~PhotoThumbItemRenderer() override;

    QVariant imageModel() const { return m_imageModel; }
    void setImageModel(const QVariant &model);
    int side() const { return m_side; }
    void setSide(int side);
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isLoaded() const { return m_loaded; }
    bool isBroken() const { return m_broken; }
    bool isWaiting() const { return m_waiting; }
    void setWaiting(bool waiting);
    // The waiting mark's circle in a square of this side: a fifth of it (at least 12 px), one
    // twentieth in from the lower right corner.
    static QRectF waitingMarkRect(qreal side);

    // The square as it is drawn: the placeholder or the turned picture.
    QImage bitmap() const { return m_bitmap; }

    // Where a picture of this size is drawn to cover a square of this side: from (0, 0), scaled
    // by max(side / width, side / height).
    static QRectF coverRect(const QSize &picture, int side);
    // The turned square of an EXIF orientation (3, 6 and 8 turn; others do not).
    static QImage turned(const QImage &square, quint32 orientation);
    // Reads and decodes the picture at the reduced size that covers the square; a null image
    // when it cannot be read. Safe off the UI thread.
    static QImage makeThumbnail(const QString &path, const QByteArray &bytes, int side);

    void paint(QPainter *painter) override;

signals:
    void imageModelChanged();
    void sideChanged();
    void stateChanged();
    void bitmapChanged();
    void brokenChanged();

protected:
    void updatePolish() override;

private:
    void drawPlaceholder();
    void setBroken(bool broken);
    void drawWaitingMark(QPainter *painter) const;
    void startLoad();
    void cancelLoad();
    int pixelSide() const;
    void onLoaded();

    QVariant m_imageModel;
    int m_side = 0;
    bool m_pressed = false;
    bool m_selected = false;
    bool m_waiting = false;
    bool m_loaded = false;
    bool m_broken = false;
    bool m_firstTime = true;
    bool m_bitmapReset = false;
    bool m_loadPending = false;
    bool m_hasRecord = false;
    QString m_path;
    QByteArray m_bytes;
    quint32 m_orientation = 0;
    QImage m_bitmap;
    std::unique_ptr<QFutureWatcher<QImage>> m_loader;
};
