/*
 * Holds the state of one screen and tells listeners when it changes. Each setter stores the new
 * value before emitting, so handlers read the new state, and all but setViewData() stay silent
 * when nothing changed.
 */
#include "NavigatorView.h"

NavigatorView::NavigatorView(QQuickItem *parent) : QQuickItem(parent)
{
    // A view paints nothing itself: the window's background shows through.
    setFlag(ItemHasContents, false);
}

void NavigatorView::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
    if (active)
        emit activated();
    else
        emit deactivated();
}

void NavigatorView::setViewData(const QVariant &data)
{
    m_viewData = data;
    emit viewDataChanged();
}

void NavigatorView::setDestructionPolicy(DestructionPolicy policy)
{
    if (m_policy == policy)
        return;
    m_policy = policy;
    emit destructionPolicyChanged();
}

void NavigatorView::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void NavigatorView::setActionBarVisible(bool visible)
{
    if (m_actionBarVisible == visible)
        return;
    m_actionBarVisible = visible;
    emit actionBarVisibleChanged();
}

void NavigatorView::setBottomInset(qreal inset)
{
    // qFuzzyCompare scales its tolerance by the smaller value, so nothing but 0 would match 0;
    // adding 1 to both makes 0 and 1e-13 count as equal.
    if (qFuzzyCompare(inset + 1, m_bottomInset + 1))
        return;
    m_bottomInset = inset;
    emit bottomInsetChanged();
}
