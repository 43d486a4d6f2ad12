#include "WayPoint.h"

#include "app/model/vo/SiteVo.h"
#include "app/skins/SkinStyle.h"
#include "lib/view/StyleSheet.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

WayPoint::WayPoint(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Scaling keeps the origin, the centre, in place.
    setTransformOrigin(QQuickItem::Center);
    setAcceptedMouseButtons(Qt::LeftButton);
}

WayPoint::~WayPoint() = default;

void WayPoint::setModel(SiteVo *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &SiteVo::complete, this, &WayPoint::onComplete);
}

bool WayPoint::isAvatar() const
{
    return m_model && m_model->theme().value_or(QString()) == AVATAR_THEME;
}

void WayPoint::setTouchSize(double size)
{
    m_touchSize = size;
    resetPosition();
}

void WayPoint::draw()
{
    // A style or theme without a picture leaves the marker without a symbol: placed, but
    // showing nothing and offering nothing to tap.
    const bool completed = m_model && m_model->completed();
    setIcon(completed ? QStringLiteral("icon_complete")
                      : QStringLiteral("icon_") + (m_model ? m_model->theme().value_or(QString()) : QString()));
    placeAtLocation();
}

void WayPoint::setIcon(const QString &property)
{
    const QString path = SkinStyle::imagePath(m_styleName, property);
    m_icon = path.isEmpty() ? SkinImage() : SkinImage(path);
    resetPosition();
    update();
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
    const QSizeF icon = m_icon.isNull() ? QSizeF() : m_icon.size();
    const double side = std::max({icon.width() * 2, icon.height() * 2, m_touchSize});
    setSize(QSizeF(side, side));
    placeAtLocation();
}

void WayPoint::placeAtLocation()
{
    const QPointF origin = getLocationPoint();
    setPosition(origin - QPointF(width() / 2, height() / 2));
}

QPointF WayPoint::getLocationPoint() const
{
    return m_model ? m_model->locationPoint() : QPointF();
}

void WayPoint::paint(QPainter *painter)
{
    if (m_icon.isNull())
        return;
    const QPointF centre(width() / 2, height() / 2);
    const QSizeF icon = m_icon.size();
    if (m_pressed) {
        QColor disc = QColor::fromRgb(QRgb(HIGHLIGHT_COLOR));
        disc.setAlphaF(HIGHLIGHT_OPACITY);
        painter->setPen(Qt::NoPen);
        painter->setBrush(disc);
        painter->drawEllipse(centre, icon.width(), icon.width());
    }
    m_icon.draw(painter, QRectF(centre - QPointF(icon.width() / 2, icon.height() / 2), icon));
}

void WayPoint::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    update();
    emit pressedChanged();
}

void WayPoint::mousePressEvent(QMouseEvent *event)
{
    // A marker without a symbol shows nothing and offers nothing to press.
    if (m_icon.isNull() || isAvatar()) {
        event->ignore();
        return;
    }
    setPressed(true);
    event->accept();
}

void WayPoint::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    setPressed(false);
    event->accept();
    if (wasPressed && contains(event->position()))
        emit tapped(this);
}

void WayPoint::mouseUngrabEvent()
{
    // The scroller took the touch for a drag: no tap.
    setPressed(false);
}
