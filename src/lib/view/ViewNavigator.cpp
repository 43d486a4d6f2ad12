/*
 * Keeps a stack of screens made from QML files and moves between them. Each move becomes one call
 * of change(), with the number of entries to keep and perhaps a URL to put on top. It builds the
 * view it needs, trims the stack and slides or jumps; finishMove() then settles which views are
 * active, hidden or destroyed. An entry keeps its URL and data while its view is gone, so a later
 * pop can build it again. During a slide m_active still names the old view, not the top of the
 * stack.
 */
#include "ViewNavigator.h"

#include "lib/util/TimeScale.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

ViewNavigator::ViewNavigator(QQuickItem *parent) : QQuickItem(parent)
{
    setClip(true);
}

ViewNavigator::~ViewNavigator()
{
    // The group is made without a parent, so it is freed here if a slide is still running.
    delete m_animation;
}

void ViewNavigator::setFirstView(const QUrl &url)
{
    if (m_firstView == url)
        return;
    m_firstView = url;
    emit firstViewChanged();
    // Given after the navigator is complete (once the window has shown its first frame): made now.
    if (isComponentComplete() && m_entries.isEmpty() && m_firstView.isValid())
        change(0, &m_firstView, {}, NoSlide);
}

NavigatorView *ViewNavigator::topView() const
{
    return m_entries.isEmpty() ? nullptr : m_entries.constLast().view.data();
}

NavigatorView *ViewNavigator::viewAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).view.data() : nullptr;
}

QUrl ViewNavigator::urlAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).url : QUrl();
}

void ViewNavigator::setActionBarEnabled(bool enabled)
{
    if (m_actionBarEnabled == enabled)
        return;
    m_actionBarEnabled = enabled;
    emit actionBarEnabledChanged();
}

void ViewNavigator::setSlideDuration(int ms)
{
    if (m_slideDuration == ms)
        return;
    m_slideDuration = ms;
    emit slideDurationChanged();
}

void ViewNavigator::componentComplete()
{
    QQuickItem::componentComplete();
    // A URL set while the item was still being built was only stored by setFirstView(), so its
    // view is made here.
    if (m_firstView.isValid())
        change(0, &m_firstView, {}, NoSlide);
}

void ViewNavigator::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Views in m_discarded have left m_entries, so they keep their old size while they slide out.
    for (const Entry &e : std::as_const(m_entries))
        if (e.view)
            layoutView(e.view);
}

void ViewNavigator::layoutView(NavigatorView *view) const
{
    view->setSize(size());
    // During a slide the animations drive x; writing 0 here on a resize would make a view jump.
    if (!m_animation)
        view->setX(0);
}

NavigatorView *ViewNavigator::createView(const QUrl &url, const QVariant &data)
{
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return nullptr;
    QQmlComponent component(engine, url, QQmlComponent::PreferSynchronous);
    // Qt 6.4 crashes when asked to create from a component that failed to compile.
    if (!component.isReady()) {
        emit viewFailed(url, component.errorString());
        return nullptr;
    }
    // Passed as an initial property, so the view's completion handlers already find its data.
    QObject *object = component.createWithInitialProperties({{QStringLiteral("viewData"), data}}, qmlContext(this));
    auto *view = qobject_cast<NavigatorView *>(object);
    // A root object of another type is destroyed; when creation itself failed the pointer is null
    // and the delete does nothing.
    if (!view) {
        delete object;
        emit viewFailed(url, component.errorString());
        return nullptr;
    }
    view->setParentItem(this);
    layoutView(view);
    return view;
}

bool ViewNavigator::pushView(const QUrl &view, const QVariant &data, Direction direction)
{
    return change(int(m_entries.size()), &view, data, direction);
}

bool ViewNavigator::popView(Direction direction)
{
    return m_entries.size() > 1 && change(int(m_entries.size()) - 1, nullptr, {}, direction);
}

bool ViewNavigator::popAllAndPush(const QUrl &view, const QVariant &data, Direction direction)
{
    return change(0, &view, data, direction);
}

bool ViewNavigator::popToFirstAndPush(const QUrl &view, const QVariant &data, Direction direction)
{
    // From a depth of 3 this keeps 1 entry and ends at 2; on an empty stack it keeps 0 and acts as
    // a plain push.
    return change(qMin(1, int(m_entries.size())), &view, data, direction);
}

bool ViewNavigator::popToFirstView(Direction direction)
{
    return m_entries.size() > 1 && change(1, nullptr, {}, direction);
}

// Keeps the lowest `keep` entries, then adds `url` on top or, when it is null, reveals entry keep
// - 1. popToFirstView() at depth 4 passes 1 and null: three entries go and entry 0 shows. On false
// the stack is unchanged, though a running slide has already been brought to its end.
bool ViewNavigator::change(int keep, const QUrl *url, const QVariant &data, Direction direction)
{
    completeMove();
    NavigatorView *outgoing = m_active;

    // Make the view that will be on top first: when its file fails to load nothing moves.
    NavigatorView *created = nullptr;
    if (url) {
        created = createView(*url, data);
        if (!created)
            return false;
    } else if (keep <= 0 || keep > m_entries.size()) {
        return false;
    } else if (!m_entries[keep - 1].view) {
        // This view was destroyed while covered, so it is made anew from its entry, without the
        // state it had gathered.
        Entry &revealed = m_entries[keep - 1];
        revealed.view = createView(revealed.url, revealed.data);
        if (!revealed.view)
            return false;
    }

    // Entries above `keep` leave the stack; their views go when the slide has ended.
    const int before = int(m_entries.size());
    while (m_entries.size() > keep) {
        Entry e = m_entries.takeLast();
        if (e.view)
            m_discarded.append(e.view);
    }
    if (created)
        m_entries.append({*url, data, created});
    // Replacing the only view goes from 1 to 0 and back to 1, so no depth signal is sent.
    if (before != m_entries.size())
        emit depthChanged();

    Entry &top = m_entries.last();
    NavigatorView *incoming = top.view;
    if (incoming == outgoing)
        return true;
    // The old view stays active while it slides out, so its mediator (and what the view shows
    // through it) is still there until it has left the screen.
    m_outgoing = outgoing;
    incoming->setVisible(true);
    incoming->setZ(1);
    if (outgoing)
        outgoing->setZ(0);

    const int duration = TimeScale::ms(m_slideDuration);
    if (!outgoing || direction == NoSlide || duration <= 0) {
        incoming->setX(0);
        finishMove();
        return true;
    }

    const qreal w = width();
    // With Left and a width of 400 the new view runs from 400 to 0 and the old one from 0 to -400;
    // the other direction mirrors this.
    const qreal sign = direction == Left ? 1 : -1;
    m_animation = new QParallelAnimationGroup;
    auto *in = new QPropertyAnimation(incoming, "x");
    in->setStartValue(sign * w);
    in->setEndValue(0.0);
    auto *out = new QPropertyAnimation(outgoing, "x");
    out->setStartValue(0.0);
    out->setEndValue(-sign * w);
    for (auto *a : {in, out}) {
        a->setDuration(duration);
        a->setEasingCurve(QEasingCurve::OutCubic);
        m_animation->addAnimation(a);
    }
    connect(m_animation, &QAbstractAnimation::finished, this, &ViewNavigator::finishMove);
    emit movingChanged();
    m_animation->start();
    return true;
}

void ViewNavigator::completeMove()
{
    if (m_animation) {
        m_animation->setCurrentTime(m_animation->totalDuration());
        // setCurrentTime at the end emits finished(), which calls finishMove().
        if (m_animation)
            finishMove();
    }
}

void ViewNavigator::finishMove()
{
    const bool wasMoving = m_animation != nullptr;
    if (m_animation) {
        // Disconnected so that this group cannot call finishMove() again, and deleted later
        // because its own finished() signal may be what is running now.
        m_animation->disconnect(this);
        m_animation->deleteLater();
        m_animation = nullptr;
    }
    // A covered view with the Never policy is deactivated here, since the loop below only hides
    // it.
    if (m_outgoing && m_outgoing != topView())
        m_outgoing->setActive(false);

    // Views below the top keep their instance only when their policy says "never".
    for (int i = 0; i + 1 < m_entries.size(); ++i) {
        Entry &e = m_entries[i];
        if (!e.view)
            continue;
        if (e.view->destructionPolicy() == NavigatorView::Never) {
            e.view->setVisible(false);
            e.view->setX(0);
        } else {
            e.view->setActive(false);
            e.view->deleteLater();
            e.view = nullptr;
        }
    }
    for (const auto &v : std::as_const(m_discarded))
        if (v) {
            v->setActive(false);
            v->setVisible(false);
            v->deleteLater();
        }
    m_discarded.clear();
    m_outgoing = nullptr;

    NavigatorView *top = topView();
    if (top)
        top->setX(0);
    if (wasMoving)
        emit movingChanged();
    // The old view has been deactivated by now, so two views are not active together. The signal
    // comes last, so its listeners find the new view already active.
    if (m_active != top) {
        m_active = top;
        if (top)
            top->setActive(true);
        emit activeViewChanged();
    }
}
