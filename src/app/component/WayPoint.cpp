#include "WayPoint.h"

#include "WayPointLayer.h"
#include "app/model/vo/SiteVo.h"
#include "app/skins/SkinImage.h"
#include "app/skins/SkinStyle.h"
#include "lib/view/StyleSheet.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QHash>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

#include <algorithm>
#include <cmath>

WayPoint::WayPoint(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    // Scaling keeps the origin, the centre, in place.
    setTransformOrigin(QQuickItem::Center);
    // Presses go to the layer, which picks the marker.
    setAcceptedMouseButtons(Qt::NoButton);
    // The map rescales its markers at the end of every zoom.
    connect(this, &QQuickItem::scaleChanged, this, [this] {
        if (drawnByLayer())
            parentItem()->update();
    });
}

void WayPoint::redraw()
{
    if (drawnByLayer())
        parentItem()->update();
    else
        update();
}

void WayPoint::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The avatar moves with every fix: only its own node changes.
    if (drawnByLayer())
        parentItem()->update();
}

void WayPoint::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if ((change == ItemVisibleHasChanged || change == ItemOpacityHasChanged) && drawnByLayer())
        parentItem()->update();
}

WayPoint::~WayPoint() = default;

void WayPoint::setModel(SiteVo *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &SiteVo::complete, this, &WayPoint::onComplete);
    nameForScreenReader();
    // A site marker and the avatar are drawn by different nodes.
    if (qobject_cast<WayPointLayer *>(parentItem()))
        parentItem()->update();
    update();
}

void WayPoint::nameForScreenReader()
{
    // Markers are made in C++: their Accessible attachment is reached through the map's context.
    QQmlContext *context = parentItem() ? qmlContext(parentItem()) : nullptr;
    if (!context || !m_model || isAvatar())
        return;
    QQmlProperty(this, QStringLiteral("Accessible.role"), context).write(int(QAccessible::Button));
    QQmlProperty name(this, QStringLiteral("Accessible.name"), context);
    name.write(m_model->heading().value_or(QString()));
    // The attached object says when a screen reader presses the marker.
    if (QObject *attached = name.object(); attached && attached != this && !m_accessibleWired) {
        m_accessibleWired = connect(attached, SIGNAL(pressAction()), this, SLOT(onAccessiblePress()));
    }
}

void WayPoint::onAccessiblePress()
{
    if (takesPresses() && isVisible() && isEnabled())
        emit pressedByScreenReader(this);
}

bool WayPoint::isAvatar() const
{
    return m_model && m_model->theme().value_or(QString()) == AVATAR_THEME;
}

void WayPoint::setTouchSize(double size)
{
    // The new size may enlarge the item, so it is placed again to keep its centre on the location.
    m_touchSize = size;
    resetPosition();
}

void WayPoint::draw()
{
    // A style or theme without a picture leaves the marker without a symbol: placed, but
    // showing nothing and offering nothing to tap.
    const bool completed = m_model && m_model->completed();
    // Completion wins over the theme: a theme "x" gives "icon_x" until the record is completed,
    // then "icon_complete".
    setIcon(completed ? QStringLiteral("icon_complete")
                      : QStringLiteral("icon_") + (m_model ? m_model->theme().value_or(QString()) : QString()));
    placeAtLocation();
}

namespace {
// Keeps the grey picture's texture apart from the coloured one, since sharedTexture() looks them
// up by path.
const QString GREY_SUFFIX = QStringLiteral("#grey");

// The symbol's grey copy, once per picture: each pixel's lightness, its alpha kept.
QImage greyImage(const QString &path, const QImage &source)
{
    static QHash<QString, QImage> cache;
    const auto it = cache.constFind(path);
    if (it != cache.cend())
        return *it;
    // Straight alpha while the pixels are changed, so that qGray sees the colour itself; it is
    // premultiplied again afterwards for drawing.
    QImage grey = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int g = qGray(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    grey = grey.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cache.insert(path, grey);
    return grey;
}
} // namespace

void WayPoint::setGreyed(bool greyed)
{
    if (greyed == m_greyed)
        return;
    m_greyed = greyed;
    const QString path = m_iconPath.endsWith(GREY_SUFFIX) ? m_iconPath.chopped(GREY_SUFFIX.size()) : m_iconPath;
    if (path.isEmpty())
        return;
    const QImage own = iconImage(path);
    m_iconPath = greyed ? path + GREY_SUFFIX : path;
    m_iconImage = greyed ? greyImage(path, own) : own;
    m_iconChanged = true;
    redraw();
    emit iconChanged();
}

void WayPoint::setIcon(const QString &property)
{
    const QString path = SkinStyle::imagePath(m_styleName, property);
    m_iconPath = path.isEmpty() || !m_greyed ? path : path + GREY_SUFFIX;
    m_iconImage = path.isEmpty() ? QImage() : (m_greyed ? greyImage(path, iconImage(path)) : iconImage(path));
    m_iconChanged = true;
    resetPosition();
    redraw();
    emit iconChanged();
}

void WayPoint::onComplete()
{
    // Clearing the flag leaves the symbol as it is.
    if (m_model && m_model->completed())
        setIcon(QStringLiteral("icon_complete"));
}

void WayPoint::resetPosition()
{
    // Room for the press disc (its radius is the symbol's width) and for a whole touch target.
    const QSizeF icon = m_iconImage.size();
    // A 20 by 30 symbol with a touch size of 44 gives max(40, 60, 44) = 60. Without a symbol the
    // touch size alone decides.
    const double side = std::max({icon.width() * 2, icon.height() * 2, m_touchSize});
    setSize(QSizeF(side, side));
    placeAtLocation();
}

MarkerHitTest::Target WayPoint::touchTarget() const
{
    const QSizeF icon = m_iconImage.size();
    const double side = std::max({m_touchSize, icon.width(), icon.height()});
    return {getLocationPoint(), side / 2 * scale()};
}

void WayPoint::placeAtLocation()
{
    const QPointF origin = getLocationPoint();
    // The position is the item's top left corner: a location of (100, 100) and a side of 60 give
    // (70, 70).
    setPosition(origin - QPointF(width() / 2, height() / 2));
}

QPointF WayPoint::getLocationPoint() const
{
    return m_model ? m_model->locationPoint() : QPointF();
}

QImage WayPoint::iconImage(const QString &path)
{
    // A picture that fails to load is cached as a null image too, so it is tried once and the
    // marker stays without a symbol.
    static QHash<QString, QImage> cache;
    const auto it = cache.constFind(path);
    if (it != cache.cend())
        return *it;
    const SkinImage picture(path);
    QImage image;
    if (!picture.isNull()) {
        const QSize size = picture.size().toSize();
        // At least one pixel each way, since a size rounded to zero would make a null image that
        // cannot be painted on.
        image = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        picture.draw(&painter, QRectF(QPointF(0, 0), picture.size()));
    }
    cache.insert(path, image);
    return image;
}

namespace {
// One texture per picture and window, shared by every marker that shows it; dropped with the
// window's scene graph, after its nodes.
QSGTexture *sharedTexture(QQuickWindow *window, const QString &key, const QImage &image)
{
    static QHash<QQuickWindow *, QHash<QString, QSGTexture *>> textures;
    // The window's entry is made on first use, and with it the connections that clear it. After
    // the scene graph is invalidated the entry is gone, so the next call makes fresh textures.
    auto it = textures.find(window);
    if (it == textures.end()) {
        it = textures.insert(window, {});
        auto drop = [window] {
            qDeleteAll(textures.value(window));
            textures.remove(window);
        };
        // Direct, so that the textures are deleted in the thread that emits the signal, while
        // their graphics resources can still be released.
        QObject::connect(window, &QQuickWindow::sceneGraphInvalidated, window, drop, Qt::DirectConnection);
        QObject::connect(window, &QObject::destroyed, [window] { textures.remove(window); });
    }
    QSGTexture *&texture = (*it)[key];
    if (!texture) {
        texture = window->createTextureFromImage(image);
        texture->setFiltering(QSGTexture::Linear);
    }
    return texture;
}

} // namespace

QImage WayPoint::discImage(int diameter)
{
    static QHash<int, QImage> cache;
    const auto it = cache.constFind(diameter);
    if (it != cache.cend())
        return *it;
    QImage image(QSize(diameter, diameter).expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor disc = QColor::fromRgb(QRgb(HIGHLIGHT_COLOR));
    disc.setAlphaF(HIGHLIGHT_OPACITY);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(0, 0, diameter, diameter));
    cache.insert(diameter, image);
    return image;
}

bool WayPoint::drawnByLayer() const
{
    return !isAvatar() && qobject_cast<const WayPointLayer *>(parentItem());
}

namespace {
QString discKey(int diameter)
{
    return QStringLiteral("disc:%1").arg(diameter);
}

int discDiameter(const QSizeF &icon)
{
    return int(std::ceil(icon.width() * 2));
}
} // namespace

MarkerSprite WayPoint::sprite() const
{
    MarkerSprite sprite;
    // As the scene graph places an item's node: at its position, scaled about its origin.
    if (x() != 0. || y() != 0.)
        sprite.toLayer.translate(float(x()), float(y()));
    if (scale() != 1.) {
        const QPointF origin = transformOriginPoint();
        sprite.toLayer.translate(float(origin.x()), float(origin.y()));
        sprite.toLayer.scale(float(scale()), float(scale()));
        sprite.toLayer.translate(float(-origin.x()), float(-origin.y()));
    }
    const QPointF centre(width() / 2, height() / 2);
    const QSizeF icon = m_iconImage.size();
    sprite.symbolKey = m_iconPath;
    sprite.symbol = m_iconImage;
    sprite.symbolRect = QRectF(centre - QPointF(icon.width() / 2, icon.height() / 2), icon);
    if (m_pressed) {
        const int diameter = discDiameter(icon);
        sprite.discKey = discKey(diameter);
        sprite.disc = discImage(diameter);
        sprite.discRect = QRectF(centre - QPointF(icon.width(), icon.width()), QSizeF(icon.width() * 2, icon.width() * 2));
    }
    return sprite;
}

QSGNode *WayPoint::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // The root holds the disc (beneath) and the symbol, made together and kept: a new symbol or
    // the press changes their textures and rectangles, never the tree. A node added later under
    // a subtree the renderer has already placed is drawn by the software renderer without its
    // parents' transform, at the window's corner, until something above it moves.
    QSGNode *root = old;
    if (m_iconImage.isNull() || !window() || drawnByLayer()) {
        delete root;
        return nullptr;
    }
    if (!root) {
        root = new QSGNode;
        for (int i = 0; i < 2; ++i) {
            QSGImageNode *node = window()->createImageNode();
            node->setFiltering(QSGTexture::Linear);
            root->appendChildNode(node);
        }
        m_iconChanged = true;
    }
    auto *disc = static_cast<QSGImageNode *>(root->firstChild());
    auto *symbol = static_cast<QSGImageNode *>(root->lastChild());
    const QPointF centre(width() / 2, height() / 2);
    const QSizeF icon = m_iconImage.size();
    if (m_iconChanged) {
        symbol->setTexture(sharedTexture(window(), m_iconPath, m_iconImage));
        const int diameter = discDiameter(icon);
        disc->setTexture(sharedTexture(window(), discKey(diameter), discImage(diameter)));
        m_iconChanged = false;
    }
    symbol->setRect(QRectF(centre - QPointF(icon.width() / 2, icon.height() / 2), icon));
    // An empty rectangle draws nothing: the disc shows only while pressed.
    disc->setRect(m_pressed ? QRectF(centre - QPointF(icon.width(), icon.width()), QSizeF(icon.width() * 2, icon.width() * 2))
                            : QRectF());
    return root;
}

void WayPoint::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    redraw();
    emit pressedChanged();
}
