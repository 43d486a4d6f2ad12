#pragma once

#include "NavigatorView.h"

#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QParallelAnimationGroup;

// The stack of screens. Each entry remembers the view's file and data; the instance of an
// entry that is not on top lives only while its view's policy is "never", and is made again
// from its file and data when it comes back. Every change is one slide from the old active
// view to the new one; when the slide ends the old view becomes inactive, then the new one active.
class ViewNavigator : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl firstView READ firstView WRITE setFirstView NOTIFY firstViewChanged)
    Q_PROPERTY(NavigatorView *activeView READ activeView NOTIFY activeViewChanged)
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
    Q_PROPERTY(bool moving READ isMoving NOTIFY movingChanged)
    Q_PROPERTY(bool actionBarEnabled READ actionBarEnabled WRITE setActionBarEnabled NOTIFY actionBarEnabledChanged)
    Q_PROPERTY(int slideDuration READ slideDuration WRITE setSlideDuration NOTIFY slideDurationChanged)
public:
    // Left: the new view comes in from the right (going forward). Right: it comes from the left.
    enum Direction { Left, Right, NoSlide };
    Q_ENUM(Direction)

    explicit ViewNavigator(QQuickItem *parent = nullptr);
    ~ViewNavigator() override;

    QUrl firstView() const { return m_firstView; }
    void setFirstView(const QUrl &url);

    NavigatorView *activeView() const { return m_active; }
    // The view on top, even while it is still sliding in.
    NavigatorView *topView() const;
    int depth() const { return int(m_entries.size()); }
    NavigatorView *viewAt(int index) const;
    QUrl urlAt(int index) const;
    bool isMoving() const { return m_animation != nullptr; }

    bool actionBarEnabled() const { return m_actionBarEnabled; }
    void setActionBarEnabled(bool enabled);

    int slideDuration() const { return m_slideDuration; }
    void setSlideDuration(int ms);

    Q_INVOKABLE bool pushView(const QUrl &view, const QVariant &data = {}, Direction direction = Left);
    Q_INVOKABLE bool popView(Direction direction = Right);
    // Each answers whether the navigator moved; a view file that cannot be made, or a pop with
    // nothing beneath, leaves everything as it was.
    // Clears the stack (all of it, or down to the first view) and pushes, as one move.
    Q_INVOKABLE bool popAllAndPush(const QUrl &view, const QVariant &data = {}, Direction direction = Left);
    Q_INVOKABLE bool popToFirstAndPush(const QUrl &view, const QVariant &data = {}, Direction direction = Left);
    Q_INVOKABLE bool popToFirstView(Direction direction = Right);

    // Ends a running slide at once (tests, and a new move asked for while one runs).
    void completeMove();

signals:
    void firstViewChanged();
    void activeViewChanged();
    void depthChanged();
    void movingChanged();
    void actionBarEnabledChanged();
    void slideDurationChanged();
    // A view file that failed to load; the navigator stays where it was.
    void viewFailed(const QUrl &url, const QString &errors);

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    struct Entry {
        QUrl url;
        QVariant data;
        QPointer<NavigatorView> view;
    };

    NavigatorView *createView(const QUrl &url, const QVariant &data);
    // Keeps `keep` entries from the bottom, then pushes the new one (if any), and slides.
    bool change(int keep, const QUrl *url, const QVariant &data, Direction direction);
    void finishMove();
    void layoutView(NavigatorView *view) const;

    QUrl m_firstView;
    QList<Entry> m_entries;
    QPointer<NavigatorView> m_active;
    QPointer<NavigatorView> m_outgoing;
    QList<QPointer<NavigatorView>> m_discarded;
    QParallelAnimationGroup *m_animation = nullptr;
    bool m_actionBarEnabled = true;
    int m_slideDuration = 300;
};
