#include "PhotoThumbItemRenderer.h"

#include "lib/util/ExifThumbnail.h"
#include "lib/util/ResourcePath.h"
#include "lib/util/StorageFile.h"
#include "lib/util/ThumbnailCache.h"

#include "app/component/BrokenPicture.h"
#include "app/model/vo/ImageInfoVo.h"
#include "app/skins/SkinStyle.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace {
// Pictures larger than this in either direction are not decoded at all.
constexpr int kMaximumDimension = 30000;

// The camera's own thumbnail out of the EXIF block at the start of the file, at `decoded`, when
// it shows the same picture at least that large: the same shape as the picture (a letterboxed
// or cropped one would change the tile), and no smaller than the tile needs (never blown up).
// A null image otherwise, and the picture itself is decoded.
QImage exifThumbnail(const QByteArray &head, const QSize &picture, const QSize &decoded)
{
    const QByteArray jpeg = ExifThumbnail::jpegOf(head);
    if (jpeg.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.width() < decoded.width() || size.height() < decoded.height() || size.width() > picture.width()
        || size.height() > picture.height())
        return {};
    const double shape = double(size.width()) * picture.height();
    const double pictureShape = double(picture.width()) * size.height();
    if (std::abs(shape - pictureShape) > 0.01 * pictureShape)
        return {};
    reader.setScaledSize(decoded);
    return reader.read();
}
} // namespace

PhotoThumbItemRenderer::PhotoThumbItemRenderer(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setOpaquePainting(true);
}

PhotoThumbItemRenderer::~PhotoThumbItemRenderer()
{
    cancelLoad();
}

void PhotoThumbItemRenderer::setImageModel(const QVariant &model)
{
    if (model == m_imageModel)
        return;
    cancelLoad();
    m_imageModel = model;
    m_loaded = false;
    setBroken(false);
    // What the load needs is taken now: the record may be freed once it leaves the list, while
    // this cell still waits for its frame.
    const ImageInfoVo *record = model.value<ImageInfoVo *>();
    m_path = record ? ResourcePath::of(shown(record->url())) : QString();
    // Bytes in memory stand in for a file that could not be written.
    m_bytes = record ? record->mediaPromise().value_or(QByteArray()) : QByteArray();
    m_orientation = record ? record->orientation() : 0;
    m_hasRecord = record != nullptr;
    drawPlaceholder();
    emit imageModelChanged();
    emit bitmapChanged();
    if (!record)
        return;
    if (m_firstTime) {
        m_firstTime = false;
        startLoad();
    } else {
        // A reused cell waits for the next frame, so a fast scroll does not queue a load for
        // every record it passes.
        m_loadPending = true;
        polish();
    }
}

void PhotoThumbItemRenderer::setSide(int side)
{
    if (side == m_side || side < 0)
        return;
    m_side = side;
    setImplicitSize(side, side);
    emit sideChanged();
    if (!m_bitmapReset || !m_loaded) {
        setBroken(false);
        drawPlaceholder();
    }
    // A square of another size needs the picture again at that size; a load that waited for
    // the size can start.
    if (m_hasRecord && (m_loaded || m_loadPending || m_loader)) {
        m_loaded = false;
        cancelLoad();
        m_loadPending = true;
        polish();
    }
}

void PhotoThumbItemRenderer::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    emit stateChanged();
    update();
}

void PhotoThumbItemRenderer::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit stateChanged();
    update();
}

void PhotoThumbItemRenderer::setBroken(bool broken)
{
    if (broken == m_broken)
        return;
    m_broken = broken;
    emit brokenChanged();
}

void PhotoThumbItemRenderer::drawPlaceholder()
{
    if (m_side <= 0)
        return;
    m_bitmap = QImage(m_side, m_side, QImage::Format_RGB32);
    m_bitmap.fill(Qt::black);
    m_bitmapReset = true;
    update();
}

void PhotoThumbItemRenderer::updatePolish()
{
    if (std::exchange(m_loadPending, false))
        startLoad();
}

void PhotoThumbItemRenderer::startLoad()
{
    cancelLoad();
    if (!m_hasRecord || m_side <= 0) {
        // Not measured yet: the load starts once the side is known.
        m_loadPending = m_hasRecord;
        return;
    }
    const QString path = m_path;
    const QByteArray bytes = m_bytes;
    const int side = pixelSide();
    m_loader = std::make_unique<QFutureWatcher<QImage>>();
    connect(m_loader.get(), &QFutureWatcher<QImage>::finished, this, &PhotoThumbItemRenderer::onLoaded);
    m_loader->setFuture(QtConcurrent::run([path, bytes, side] { return makeThumbnail(path, bytes, side); }));
}

int PhotoThumbItemRenderer::pixelSide() const
{
    // The screen's pixels: a square decoded at the item's own size would be blown up on a
    // phone's dense screen.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return std::max(1, int(std::ceil(m_side * ratio - 0.01)));
}

void PhotoThumbItemRenderer::cancelLoad()
{
    m_loadPending = false;
    if (!m_loader)
        return;
    disconnect(m_loader.get(), nullptr, this, nullptr);
    // A decode cannot be stopped midway: its result is dropped when it ends.
    QFutureWatcher<QImage> *watcher = m_loader.release();
    if (watcher->isFinished())
        watcher->deleteLater();
    else
        connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
}

void PhotoThumbItemRenderer::onLoaded()
{
    if (!m_loader)
        return;
    const QImage square = m_loader->result();
    m_loader.reset();
    if (square.isNull()) {
        // Nothing to show: a tile that says so, not a black square that looks like a load.
        m_bitmap = BrokenPicture::tile(m_side);
        setBroken(true);
        emit bitmapChanged();
        update();
        return;
    }
    if (square.width() != pixelSide()) {
        // Decoded before the cell reached its window (or for another screen): again, at its pixels.
        m_loadPending = true;
        polish();
        return;
    }
    m_bitmap = turned(square, m_orientation);
    m_loaded = true;
    emit bitmapChanged();
    update();
}

QRectF PhotoThumbItemRenderer::coverRect(const QSize &picture, int side)
{
    if (picture.isEmpty() || side <= 0)
        return {};
    const double scale = std::max(double(side) / picture.width(), double(side) / picture.height());
    return QRectF(0, 0, picture.width() * scale, picture.height() * scale);
}

QImage PhotoThumbItemRenderer::turned(const QImage &square, quint32 orientation)
{
    const int s = square.width();
    QTransform turn;
    switch (orientation) {
    case 6: // a quarter turn clockwise about the top-left corner, shifted right by s
        turn.translate(s, 0).rotate(90);
        break;
    case 8: // counter-clockwise, shifted down by s
        turn.translate(0, s).rotate(-90);
        break;
    case 3: // upside down, shifted right and down by s
        turn.translate(s, s).rotate(180);
        break;
    default:
        return square;
    }
    QImage out(square.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    p.setTransform(turn);
    p.drawImage(0, 0, square);
    return out;
}

QImage PhotoThumbItemRenderer::makeThumbnail(const QString &path, const QByteArray &bytes, int side)
{
    QBuffer buffer;
    QImageReader reader;
    QByteArray head;
    // Opened without waiting and only when it is a regular file of a kind the app may read: a
    // pipe under the record's name must not hold a worker for ever.
    std::unique_ptr<QIODevice> file = StorageFile::openForReading(path);
    if (file) {
        head = file->peek(ExifThumbnail::HEAD_BYTES);
        reader.setDevice(file.get());
    } else if (!bytes.isEmpty()) {
        head = bytes.left(ExifThumbnail::HEAD_BYTES);
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
    } else {
        return {};
    }
    // The picture is turned by the record's orientation, not by the file's own tag.
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isEmpty() || size.width() > kMaximumDimension || size.height() > kMaximumDimension)
        return {};
    const QRectF cover = coverRect(size, side);
    const QSize decoded(std::max(side, int(std::ceil(cover.width()))), std::max(side, int(std::ceil(cover.height()))));
    // A camera's thumbnail where it is large enough; else the square kept from an earlier
    // decode; else the picture, which a JPEG decodes straight at the reduced size (the DCT's
    // own scaling), and the square is kept for the next time.
    QImage picture = exifThumbnail(head, size, decoded);
    bool keep = false;
    if (picture.isNull() && file) {
        const QImage kept = ThumbnailCache::find(path, side);
        if (!kept.isNull())
            return kept;
        keep = true;
    }
    if (picture.isNull()) {
        reader.setScaledSize(decoded);
        picture = reader.read();
    }
    if (picture.isNull())
        return {};
    QImage square(side, side, QImage::Format_RGB32);
    square.fill(Qt::black);
    QPainter p(&square);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(QPointF(0, 0), cover.size()), picture);
    p.end();
    if (keep)
        ThumbnailCache::keep(path, side, square);
    return square;
}

void PhotoThumbItemRenderer::setWaiting(bool waiting)
{
    if (waiting == m_waiting)
        return;
    m_waiting = waiting;
    emit stateChanged();
    update();
}

QRectF PhotoThumbItemRenderer::waitingMarkRect(qreal side)
{
    const qreal diameter = std::max<qreal>(12, side / 5);
    const qreal inset = side / 20;
    return QRectF(side - inset - diameter, side - inset - diameter, diameter, diameter);
}

void PhotoThumbItemRenderer::drawWaitingMark(QPainter *painter) const
{
    // A white-ringed dark disc with an arrow pointing up: reads on light and dark pictures.
    const QRectF disc = waitingMarkRect(std::min(width(), height()));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor bar = SkinStyle::color(QStringLiteral(".fullScreenViewer"), QStringLiteral("barColor"));
    painter->setPen(QPen(Qt::white, std::max<qreal>(1, disc.width() / 12)));
    painter->setBrush(bar.isValid() ? bar : QColor(0x2f, 0x4f, 0x2b));
    painter->drawEllipse(disc);
    const QPointF c = disc.center();
    const qreal r = disc.width() / 2;
    QPen arrow(Qt::white, std::max<qreal>(1.5, r / 4), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter->setPen(arrow);
    painter->drawLine(QPointF(c.x(), c.y() + r * 0.45), QPointF(c.x(), c.y() - r * 0.45));
    painter->drawPolyline(QPolygonF({QPointF(c.x() - r * 0.35, c.y() - r * 0.1), QPointF(c.x(), c.y() - r * 0.45),
                                     QPointF(c.x() + r * 0.35, c.y() - r * 0.1)}));
    painter->restore();
}

void PhotoThumbItemRenderer::paint(QPainter *painter)
{
    if (!m_bitmap.isNull())
        painter->drawImage(QRectF(0, 0, width(), height()), m_bitmap);
    if (m_waiting)
        drawWaitingMark(painter);
    if (!m_pressed && !m_selected)
        return;
    const QRectF square(0, 0, width(), height());
    const QColor down = SkinStyle::color(STYLE_NAME, QStringLiteral("downColor"));
    QColor fill = m_pressed && down.isValid() ? down : SkinStyle::color(STYLE_NAME, QStringLiteral("selectionColor"));
    if (fill.isValid()) {
        fill.setAlphaF(HIGHLIGHT_OPACITY);
        painter->fillRect(square, fill);
    }
    QLinearGradient shade(square.topLeft(), square.bottomLeft());
    shade.setColorAt(0, QColor(0, 0, 0, 51));
    shade.setColorAt(1, QColor(0, 0, 0, 26));
    painter->fillRect(square, shade);
}
