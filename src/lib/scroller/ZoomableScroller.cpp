#include "ZoomableScroller.h"

#include "GroupContainer.h"
#include "lib/util/TimeScale.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWindow>
#include <QtQml/qqmlinfo.h>

#include <algorithm>
#include <cmath>

namespace {
// Empty by default, and now() then reads its own elapsed timer; setting an empty function brings
// that timer back.
std::function<qint64()> &clockOverride()
{
    static std::function<qint64()> clock;
    return clock;
}

constexpr double FLING_MIN_SPEED = 60; // scene pixels per second
constexpr double FLING_STOP_SPEED = 15;
constexpr double FLING_DECELERATION = 2500; // scene pixels per second²
constexpr int FRAME_MS = 16;
constexpr qint64 STALE_MOVE_MS = 100; // a drag that rested this long before release does not fling
} // namespace

ZoomableScroller::ZoomableScroller(QQuickItem *parent) : QQuickItem(parent)
{
    setClip(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    // Lets childMouseEventFilter() see input meant for the content's items, so a drag or a pinch
    // can begin on top of one.
    setFiltersChildMouseEvents(true);
    m_flingTimer.setInterval(FRAME_MS);
    connect(&m_flingTimer, &QTimer::timeout, this, &ZoomableScroller::flingStep);
}

ZoomableScroller::~ZoomableScroller()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void ZoomableScroller::setClock(std::function<qint64()> clock)
{
    clockOverride() = std::move(clock);
}

qint64 ZoomableScroller::now()
{
    if (clockOverride())
        return clockOverride()();
    static QElapsedTimer sinceStart = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return sinceStart.elapsed();
}

void ZoomableScroller::componentComplete()
{
    QQuickItem::componentComplete();
    // Every release anywhere in the app lets scrolling resume, so the filter sits on the
    // application, ahead of any item's handler.
    qApp->installEventFilter(this);
    const QList<QQuickItem *> children = childItems();
    m_target = children.isEmpty() ? nullptr : qobject_cast<GroupContainer *>(children.first());
    if (!m_target) {
        m_creationError = GROUP_REQUIRED;
        qmlWarning(this) << GROUP_REQUIRED;
        return;
    }
    // The middle moves with the content's size and scale.
    connect(m_target, &QQuickItem::widthChanged, this, &ZoomableScroller::placeTarget);
    connect(m_target, &QQuickItem::heightChanged, this, &ZoomableScroller::placeTarget);
    connect(m_target, &QQuickItem::scaleChanged, this, &ZoomableScroller::placeTarget);
    placeTarget();
}

GroupContainer *ZoomableScroller::scaleTarget() const
{
    return m_target;
}

// The content is not rescaled here; the new limit counts from the next pinch step or double tap.
void ZoomableScroller::setMinimumScale(double scale)
{
    if (qFuzzyCompare(scale, m_minimumScale))
        return;
    m_minimumScale = scale;
    emit limitsChanged();
}

void ZoomableScroller::setMaximumScale(double scale)
{
    if (qFuzzyCompare(scale, m_maximumScale))
        return;
    m_maximumScale = scale;
    emit limitsChanged();
}

// The position is stored unclamped. The gesture code sets both axes and then calls reset(), so
// scrollChanged() can briefly report a value outside the range.
void ZoomableScroller::setHorizontalScrollPosition(double position)
{
    if (position == m_scroll.x())
        return;
    m_scroll.setX(position);
    placeTarget();
    emit scrollChanged();
}

void ZoomableScroller::setVerticalScrollPosition(double position)
{
    if (position == m_scroll.y())
        return;
    m_scroll.setY(position);
    placeTarget();
    emit scrollChanged();
}

void ZoomableScroller::setCanScroll(bool canScroll)
{
    if (canScroll == m_canScroll)
        return;
    m_canScroll = canScroll;
    // Coasting would otherwise go on until the next flingStep() noticed the change.
    if (!canScroll)
        stopFling();
    emit canScrollChanged();
}

double ZoomableScroller::contentScale() const
{
    return m_target ? m_target->scale() : 1.0;
}

void ZoomableScroller::setContentScale(double scale)
{
    if (m_target)
        m_target->setScale(scale);
}

double ZoomableScroller::contentWidth() const
{
    return m_target ? m_target->width() * m_target->scale() : 0.0;
}

double ZoomableScroller::contentHeight() const
{
    return m_target ? m_target->height() * m_target->scale() : 0.0;
}

void ZoomableScroller::setCentresContent(bool centres)
{
    if (centres == m_centresContent)
        return;
    m_centresContent = centres;
    placeTarget();
}

QPointF ZoomableScroller::centringOffset() const
{
    if (!m_centresContent || !m_target)
        return {};
    return QPointF(std::max(0.0, (width() - contentWidth()) / 2), std::max(0.0, (height() - contentHeight()) / 2));
}

void ZoomableScroller::placeTarget()
{
    if (m_target)
        m_target->setPosition(centringOffset() - m_scroll);
}

void ZoomableScroller::reset()
{
    const double maxH = contentWidth() > width() ? contentWidth() - width() : 0.0;
    const double maxV = contentHeight() > height() ? contentHeight() - height() : 0.0;
    // Above the highest value first, then below zero, so a content smaller than the viewport ends at 0.
    setHorizontalScrollPosition(std::max(0.0, std::min(m_scroll.x(), maxH)));
    setVerticalScrollPosition(std::max(0.0, std::min(m_scroll.y(), maxV)));
    // The viewport's size may have moved the middle without moving the scroll.
    placeTarget();
}

QSizeF ZoomableScroller::stageSize() const
{
    if (const QQuickWindow *w = window())
        return QSizeF(w->width(), w->height());
    return size();
}

QPointF ZoomableScroller::toViewportContent(QPointF scenePos) const
{
    return mapFromScene(scenePos) + m_scroll - centringOffset();
}

void ZoomableScroller::touchDown(QPointF scenePos, qint64 timeMs)
{
    // The same touch-down delivered twice (as a touch and as the mouse press made from it, or
    // to a child and to the scroller) counts once.
    if (m_lastTapTime > 0 && timeMs == m_lastTapTime && m_primaryTouchPoint == scenePos)
        return;
    m_primaryTouchPoint = scenePos;
    // The first touch-down of the run has nothing before it to pair with.
    const bool doubleTap = m_lastTapTime > 0 && timeMs - m_lastTapTime <= DOUBLE_TAP_MS;
    if (doubleTap && m_target) {
        m_zoomChanged = true;
        m_doubleTap = true;
        m_originalScale = contentScale();
        m_scrollAtGesture = m_scroll;
        // A double tap toggles: content at scale 1 or more goes to the minimum, smaller content
        // goes to 1. The tapped point is taken in unscaled coordinates, which equal scroll
        // coordinates at scale 1, so updatePosition() can centre it directly. Zooming out uses (0,
        // 0), which ends at the top-left corner after the clamp.
        m_newScale = contentScale() >= 1 ? m_minimumScale : 1.0;
        m_originZoomPoint = m_newScale > m_minimumScale ? m_target->mapFromScene(scenePos) : QPointF(0, 0);
        requestCommit();
    }
    // Never 0 from here on, so that "no tap yet" stays distinct from a tap at time 0.
    m_lastTapTime = std::max<qint64>(timeMs, 1);
}

void ZoomableScroller::touchReleased()
{
    // Undoes the scroll lock set by pinchBegin(), after a delay. Passing this as context drops the
    // call if the scroller is destroyed first.
    QTimer::singleShot(TimeScale::ms(SCROLL_RESUME_MS), this, [this] { setCanScroll(true); });
}

void ZoomableScroller::pinchBegin(QPointF secondScenePos)
{
    if (!m_primaryTouchPoint || !m_target || m_pinching)
        return;
    m_pinching = true;
    m_originalScale = contentScale();
    m_newScale = m_originalScale;
    setCanScroll(false);
    m_pressed = m_dragging = false;
    m_secondTouchPoint = secondScenePos;
    m_scrollAtGesture = m_scroll;
    m_offsetAtGesture = centringOffset();
    m_originZoomPoint = (toViewportContent(*m_primaryTouchPoint) + toViewportContent(m_secondTouchPoint)) / 2;
    emit zoom(ZoomEvent(ZoomEvent::PHASE_BEGIN, m_newScale));
}

// Each factor is relative to the previous step and multiplies m_newScale, which may run ahead of
// the scale on screen until commit(). With limits 0.5 and 2, a factor of 1.5 at scale 1.6 gives
// 2.4, which is cut to 2. Factors that are zero, negative or not finite are dropped.
void ZoomableScroller::pinchUpdate(double horizontalFactor, double verticalFactor)
{
    if (!m_pinching)
        return;
    const double f = std::min(horizontalFactor, verticalFactor);
    if (!std::isfinite(f) || f <= 0)
        return;
    m_newScale = std::min(m_maximumScale, std::max(m_minimumScale, m_newScale * f));
    m_zoomChanged = true;
    requestCommit();
}

void ZoomableScroller::pinchEnd()
{
    if (!m_pinching)
        return;
    // The last update is applied before the end is announced, so "end" names the scale shown.
    if (m_commitPending)
        commitNow();
    m_pinching = false;
    // updatePosition() sends an "end" for each committed step; this further one marks the gesture
    // itself, even if the fingers never moved.
    emit zoom(ZoomEvent(ZoomEvent::PHASE_END, m_newScale));
    reset();
}

void ZoomableScroller::zoomAbout(QPointF scenePos, double factor)
{
    if (!m_target || m_pinching || !std::isfinite(factor) || factor <= 0)
        return;
    stopFling();
    m_originalScale = contentScale();
    m_newScale = m_originalScale;
    m_scrollAtGesture = m_scroll;
    m_offsetAtGesture = centringOffset();
    m_originZoomPoint = toViewportContent(scenePos);
    m_pinching = true;
    emit zoom(ZoomEvent(ZoomEvent::PHASE_BEGIN, m_newScale));
    pinchUpdate(factor, factor);
    pinchEnd();
}

void ZoomableScroller::requestCommit()
{
    if (m_commitPending)
        return;
    m_commitPending = true;
    const auto commitIfStillPending = [this] {
        if (m_commitPending)
            commit();
    };
    QMetaObject::invokeMethod(this, commitIfStillPending, Qt::QueuedConnection);
}

void ZoomableScroller::commitNow()
{
    if (m_commitPending)
        commit();
}

void ZoomableScroller::commit()
{
    m_commitPending = false;
    if (m_zoomChanged) {
        m_zoomChanged = false;
        if (m_target)
            m_target->setScale(m_newScale);
    }
    if (m_doubleTap) {
        m_doubleTap = false;
        // After the layout pass that follows the new scale, so that the clamp sees its size.
        const auto centre = [this] { updatePosition(Mode::Centre); };
        QMetaObject::invokeMethod(this, centre, Qt::QueuedConnection);
    } else {
        updatePosition(Mode::Pinch);
    }
}

void ZoomableScroller::updatePosition(Mode mode)
{
    if (mode == Mode::Centre) {
        const QSizeF stage = stageSize();
        setHorizontalScrollPosition(m_originZoomPoint.x() - stage.width() / 2);
        setVerticalScrollPosition(m_originZoomPoint.y() - stage.height() / 2);
    } else {
        const double r = m_originalScale != 0 ? contentScale() / m_originalScale : 1.0;
        // The content point under the fingers stays under them, also as the centring changes.
        const QPointF shift = centringOffset() - m_offsetAtGesture;
        setHorizontalScrollPosition(m_scrollAtGesture.x() - (m_originZoomPoint.x() - m_originZoomPoint.x() * r)
                                    + shift.x());
        setVerticalScrollPosition(m_scrollAtGesture.y() - (m_originZoomPoint.y() - m_originZoomPoint.y() * r)
                                  + shift.y());
    }
    reset();
    emit zoom(ZoomEvent(ZoomEvent::PHASE_END, m_newScale));
}

// Returns true and emits moved() only if the position really changed; at scroll 0, a drag of 10 to
// the right gives -10, is clamped back to 0 and returns false.
bool ZoomableScroller::dragBy(QPointF delta)
{
    if (!m_canScroll)
        return false;
    const QPointF before = m_scroll;
    setHorizontalScrollPosition(m_scroll.x() - delta.x());
    setVerticalScrollPosition(m_scroll.y() - delta.y());
    reset();
    if (m_scroll == before)
        return false;
    emit moved();
    return true;
}

bool ZoomableScroller::fling(QPointF velocity)
{
    if (!m_canScroll || std::hypot(velocity.x(), velocity.y()) < FLING_MIN_SPEED)
        return false;
    m_flingVelocity = velocity;
    m_flingClock.start();
    m_flingTimer.start();
    emit moved();
    return true;
}

void ZoomableScroller::stopFling()
{
    // Only a running fling is announced as ended, so callers may stop at will without a stray
    // flingEnded().
    if (!m_flingTimer.isActive())
        return;
    m_flingTimer.stop();
    emit flingEnded();
}

// Slows the fling by the time really elapsed, then moves by the reduced speed. At 1000 pixels per
// second and 16 ms frames it loses 40 per frame, so it stops after 25 frames, about 0.4 seconds
// and 192 pixels on.
void ZoomableScroller::flingStep()
{
    const double dt = std::max<qint64>(m_flingClock.restart(), 1) / 1000.0;
    const double speed = std::hypot(m_flingVelocity.x(), m_flingVelocity.y());
    const double slower = std::max(0.0, speed - FLING_DECELERATION * dt);
    m_flingVelocity *= speed > 0 ? slower / speed : 0.0;
    const QPointF before = m_scroll;
    setHorizontalScrollPosition(m_scroll.x() - m_flingVelocity.x() * dt);
    setVerticalScrollPosition(m_scroll.y() - m_flingVelocity.y() * dt);
    reset();
    // An edge stops the coasting along that axis.
    if (m_scroll.x() == before.x())
        m_flingVelocity.setX(0);
    if (m_scroll.y() == before.y())
        m_flingVelocity.setY(0);
    if (!m_canScroll || std::hypot(m_flingVelocity.x(), m_flingVelocity.y()) < FLING_STOP_SPEED)
        stopFling();
}

void ZoomableScroller::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Before completion m_target is not set, so the content would count as empty and a scroll
    // position given in QML would be clamped to 0.
    if (isComponentComplete())
        reset();
}

void ZoomableScroller::pointerPress(QPointF scenePos)
{
    stopFling();
    m_pressed = true;
    m_dragging = false;
    m_pressPos = m_lastPos = scenePos;
    m_velocity = QPointF();
    m_moveClock.start();
    touchDown(scenePos, now());
}

bool ZoomableScroller::pointerMove(QPointF scenePos, bool mayStartDrag)
{
    if (!m_pressed || m_pinching)
        return false;
    if (!m_dragging) {
        if (!mayStartDrag
            || (scenePos - m_pressPos).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
            return false;
        m_dragging = true;
    }
    const QPointF delta = scenePos - m_lastPos;
    const double dt = std::max<qint64>(m_moveClock.restart(), 1) / 1000.0;
    // Smoothed, so that one uneven step does not decide the fling.
    m_velocity = m_velocity * 0.3 + (delta / dt) * 0.7;
    m_lastPos = scenePos;
    dragBy(delta);
    return true;
}

void ZoomableScroller::pointerRelease(QPointF scenePos)
{
    if (m_dragging) {
        pointerMove(scenePos, true);
        fling(m_moveClock.elapsed() > STALE_MOVE_MS ? QPointF() : m_velocity);
    }
    m_pressed = m_dragging = false;
}

void ZoomableScroller::mousePressEvent(QMouseEvent *event)
{
    // A press that a child saw first (and left) has been counted already.
    if (!(m_pressed && event->scenePosition() == m_pressPos))
        pointerPress(event->scenePosition());
    event->accept();
}

void ZoomableScroller::mouseMoveEvent(QMouseEvent *event)
{
    pointerMove(event->scenePosition(), true);
    event->accept();
}

void ZoomableScroller::mouseReleaseEvent(QMouseEvent *event)
{
    pointerRelease(event->scenePosition());
    event->accept();
}

void ZoomableScroller::mouseUngrabEvent()
{
    // Losing the grab drops the drag without a fling.
    m_pressed = m_dragging = false;
}

void ZoomableScroller::touchUngrabEvent()
{
    m_pressed = m_dragging = false;
    pinchEnd();
}

bool ZoomableScroller::childMouseEventFilter(QQuickItem *item, QEvent *event)
{
    Q_UNUSED(item)
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // The child (a waypoint) gets its press; the scroller only notes the touch-down.
        pointerPress(static_cast<QMouseEvent *>(event)->scenePosition());
        return false;
    }
    case QEvent::MouseMove: {
        const bool wasDragging = m_dragging;
        if (pointerMove(static_cast<QMouseEvent *>(event)->scenePosition(), true)) {
            if (!wasDragging)
                grabMouse(); // the drag is the scroller's from here on; the child loses its press
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        // Read before pointerRelease() clears it. A release that ends a drag is withheld from the
        // child, so the drag does not count as a click there.
        const bool wasDragging = m_dragging;
        pointerRelease(static_cast<QMouseEvent *>(event)->scenePosition());
        return wasDragging;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto *touch = static_cast<QTouchEvent *>(event);
        handleTouch(touch);
        // One finger is the child's (a tap on a waypoint); a pinch is the scroller's.
        return m_pinching;
    }
    default:
        return false;
    }
}

void ZoomableScroller::touchEvent(QTouchEvent *event)
{
    handleTouch(event);
    event->accept();
}

void ZoomableScroller::handleTouch(QTouchEvent *event)
{
    handleTouchPoints(event);
    // The pinch's fingers are the scroller's until they lift, wherever they move.
    if (m_pinching || m_dragging)
        for (const QEventPoint &p : event->points())
            if (p.state() != QEventPoint::Released)
                event->setExclusiveGrabber(p, this);
}

void ZoomableScroller::handleTouchPoints(QTouchEvent *event)
{
    // The fingers are tracked by id across every touch event the scroller sees, whichever item
    // the event was for: a finger that landed on a waypoint still counts for a pinch. An event
    // seen twice (filtered for a child, then delivered here) changes nothing the second time.
    std::optional<QPointF> newest;
    QList<QPointF> landed; // the fingers that touched down in this event, in its order
    bool anyReleased = false;
    for (const QEventPoint &p : event->points()) {
        if (p.state() == QEventPoint::Released) {
            anyReleased = m_fingers.remove(p.id()) || anyReleased;
            continue;
        }
        const bool known = m_fingers.contains(p.id());
        if (p.state() != QEventPoint::Stationary || !known)
            m_fingers.insert(p.id(), p.scenePosition());
        if (!known) {
            newest = p.scenePosition();
            landed.append(p.scenePosition());
        }
    }
    QList<int> ids = m_fingers.keys();
    std::sort(ids.begin(), ids.end());
    if (m_pinching) {
        if (ids.size() >= 2) {
            const double d = QLineF(m_fingers.value(ids[0]), m_fingers.value(ids[1])).length();
            if (m_lastPinchDistance > 0 && d > 0)
                pinchUpdate(d / m_lastPinchDistance, d / m_lastPinchDistance);
            if (d > 0)
                m_lastPinchDistance = d;
        } else {
            pinchEnd();
        }
        return;
    }
    if (landed.size() >= 2) {
        // Two fingers landing together: the pinch's touch-down is theirs, not an earlier tap's.
        m_primaryTouchPoint = landed.at(0);
        pinchBegin(landed.at(1));
        m_lastPinchDistance = QLineF(m_fingers.value(ids[0]), m_fingers.value(ids[1])).length();
        return;
    }
    if (ids.size() >= 2) {
        const QPointF first = m_fingers.value(ids[0]);
        const QPointF second = newest && *newest != first ? *newest : m_fingers.value(ids[1]);
        if (!m_primaryTouchPoint)
            m_primaryTouchPoint = first;
        pinchBegin(second);
        m_lastPinchDistance = QLineF(first, second).length();
        return;
    }
    if (ids.size() == 1) {
        if (newest)
            pointerPress(*newest);
        else
            pointerMove(m_fingers.value(ids[0]), true);
        return;
    }
    if (anyReleased && !event->points().isEmpty())
        pointerRelease(event->points().first().scenePosition());
}

void ZoomableScroller::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y();
    // A purely horizontal turn is left for other items to handle.
    if (steps == 0) {
        event->ignore();
        return;
    }
    // One notch (120) zooms by a fifth, about the point under the pointer.
    zoomAbout(event->scenePosition(), std::pow(1.2, steps / 120.0));
    event->accept();
}

bool ZoomableScroller::eventFilter(QObject *watched, QEvent *event)
{
    // Counted once per release: at the window, where every pointer event arrives first.
    if (watched->isWindowType()) {
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonRelease || t == QEvent::TouchEnd || t == QEvent::TouchCancel)
            touchReleased();
        else if (t == QEvent::TouchUpdate) {
            // A finger lifted while others stay down arrives as an update, not as TouchEnd. One
            // call serves all fingers lifted in the same event.
            for (const QEventPoint &p : static_cast<QTouchEvent *>(event)->points())
                if (p.state() == QEventPoint::Released) {
                    touchReleased();
                    break;
                }
        }
    }
    // The filter only observes; the event still reaches its receiver.
    return QQuickItem::eventFilter(watched, event);
}
