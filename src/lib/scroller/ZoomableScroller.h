#pragma once

#include "ZoomEvent.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class GroupContainer;

// A touch scroller whose content can also be zoomed. The scroller is its own viewport: it clips,
// and its first child item, which must be a GroupContainer, is the content. Drags and flings
// scroll the content; a two-finger pinch (or, on the desktop, the mouse wheel) scales it about
// the point under the fingers; two touch-downs within 500 ms zoom out fully from 100 % or
// closer, and to 100 % from further out. Every committed scale is announced with zoom().
//
// Scroll positions are in the viewport's content coordinates: a viewport point p shows the
// content's scaled point p + (horizontalScrollPosition, verticalScrollPosition) - centringOffset().
class ZoomableScroller : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double minimumScale READ minimumScale WRITE setMinimumScale NOTIFY limitsChanged)
    Q_PROPERTY(double maximumScale READ maximumScale WRITE setMaximumScale NOTIFY limitsChanged)
    Q_PROPERTY(double horizontalScrollPosition READ horizontalScrollPosition WRITE setHorizontalScrollPosition NOTIFY
                   scrollChanged)
    Q_PROPERTY(
        double verticalScrollPosition READ verticalScrollPosition WRITE setVerticalScrollPosition NOTIFY scrollChanged)
    Q_PROPERTY(double contentScale READ contentScale NOTIFY zoom)
    Q_PROPERTY(bool canScroll READ canScroll WRITE setCanScroll NOTIFY canScrollChanged)
    Q_PROPERTY(QString creationError READ creationError CONSTANT)
public:
    static inline const QString EVENT_MOVED = QStringLiteral("EVENT_MOVED");
    static inline const QString GROUP_REQUIRED
        = QStringLiteral("For this scroller to work, the first child of the viewport must be a Group. Scale is applied "
                         "to that group only");
    static constexpr int DOUBLE_TAP_MS = 500;
    static constexpr int SCROLL_RESUME_MS = 20;

    explicit ZoomableScroller(QQuickItem *parent = nullptr);
    ~ZoomableScroller() override;

    double minimumScale() const { return m_minimumScale; }
    void setMinimumScale(double scale);
    double maximumScale() const { return m_maximumScale; }
    void setMaximumScale(double scale);

    double horizontalScrollPosition() const { return m_scroll.x(); }
    void setHorizontalScrollPosition(double position);
    double verticalScrollPosition() const { return m_scroll.y(); }
    void setVerticalScrollPosition(double position);

    bool canScroll() const { return m_canScroll; }
    void setCanScroll(bool canScroll);

    // When set, a content narrower or lower than the viewport sits in its middle along that
    // direction (a picture in a viewer); otherwise at the top left (a map). Scroll positions
    // stay 0 along such a direction.
    bool centresContent() const { return m_centresContent; }
    void setCentresContent(bool centres);
    // Where the content's top-left corner sits in the viewport when scrolled to (0, 0).
    QPointF centringOffset() const;

    GroupContainer *scaleTarget() const;
    // The target's scale; 1 without a target.
    double contentScale() const;
    // Sets the target's scale directly, without an announcement (owners setting a start scale).
    void setContentScale(double scale);
    double contentWidth() const;
    double contentHeight() const;
    QString creationError() const { return m_creationError; }
    QPointF originZoomPoint() const { return m_originZoomPoint; }

    // Clamps both scroll positions into the content.
    Q_INVOKABLE void reset();

    // The gesture steps, as the event handlers call them (tests drive them directly). Times are
    // milliseconds of a monotonic clock; positions are scene positions.
    void touchDown(QPointF scenePos, qint64 timeMs);
    void touchReleased();
    void pinchBegin(QPointF secondScenePos);
    void pinchUpdate(double horizontalFactor, double verticalFactor);
    void pinchEnd();
    bool pinching() const { return m_pinching; }
    // One drag step by a scene distance; false when nothing moved (scrolling off, or at an edge).
    bool dragBy(QPointF delta);
    // The end of a drag with its velocity (scene pixels per second); false when suppressed.
    bool fling(QPointF velocity);
    bool flinging() const { return m_flingTimer.isActive(); }
    // Wheel zoom about a scene point: one pinch of one update.
    void zoomAbout(QPointF scenePos, double factor);
    // Runs a pending commit now instead of at the next turn of the event loop.
    void commitNow();

    // The clock the touch handlers read; tests put their own in.
    static void setClock(std::function<qint64()> clock);

signals:
    void limitsChanged();
    void scrollChanged();
    void canScrollChanged();
    void zoom(const ZoomEvent &event);
    // EVENT_MOVED: after every drag step and when a fling that moves the content starts.
    void moved();
    // A fling's coasting has ended.
    void flingEnded();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Mode { Pinch, Centre };
    static qint64 now();
    void requestCommit();
    void commit();
    void updatePosition(Mode mode);
    void placeTarget();
    void stopFling();
    void flingStep();
    QSizeF stageSize() const;
    QPointF toViewportContent(QPointF scenePos) const;
    // Pointer handling shared by mouse and one-finger touch.
    void pointerPress(QPointF scenePos);
    bool pointerMove(QPointF scenePos, bool mayStartDrag);
    void pointerRelease(QPointF scenePos);
    void handleTouch(QTouchEvent *event);
    void handleTouchPoints(QTouchEvent *event);

    double m_minimumScale = 0.5;
    double m_maximumScale = 5;
    QPointF m_originZoomPoint;
    double m_newScale = 1;
    bool m_zoomChanged = false;
    bool m_doubleTap = false;
    qint64 m_lastTapTime = 0;
    bool m_canScroll = false;
    QPointer<GroupContainer> m_target;
    std::optional<QPointF> m_primaryTouchPoint;
    QPointF m_secondTouchPoint;
    double m_originalScale = 1;
    QPointF m_scrollAtGesture;
    QPointF m_scroll;
    QString m_creationError;
    bool m_pinching = false;
    bool m_commitPending = false;
    bool m_centresContent = false;
    QPointF m_offsetAtGesture;

    // Drag state.
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPos;
    QPointF m_lastPos;
    QPointF m_velocity;
    QElapsedTimer m_moveClock;
    // Fling state.
    QTimer m_flingTimer;
    QElapsedTimer m_flingClock;
    QPointF m_flingVelocity;
    // Pinch by touch.
    double m_lastPinchDistance = 0;
    QHash<int, QPointF> m_fingers; // scene positions of the fingers down, by touch id
};
