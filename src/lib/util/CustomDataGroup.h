#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A row container that can be locked: while `locked` is set, every change of its horizontal
// scroll position is ignored, so nothing but its owner (after unlocking) can move it.
class CustomDataGroup : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool locked READ locked WRITE setLocked NOTIFY lockedChanged)
    Q_PROPERTY(qreal horizontalScrollPosition READ horizontalScrollPosition WRITE setHorizontalScrollPosition NOTIFY
                   horizontalScrollPositionChanged)
public:
    explicit CustomDataGroup(QQuickItem *parent = nullptr);

    bool locked() const { return m_locked; }
    void setLocked(bool locked);
    qreal horizontalScrollPosition() const { return m_position; }
    void setHorizontalScrollPosition(qreal position);

signals:
    void lockedChanged();
    void horizontalScrollPositionChanged();

private:
    bool m_locked = false;
    qreal m_position = 0;
};
