#include "AccessibilityCheck.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>

namespace {
bool shownAndEnabled(const QQuickItem *item)
{
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() <= 0.01)
            return false;
    // A MouseArea's own "enabled" stops its presses without touching the item's.
    return item->isEnabled() && item->property("enabled").toBool();
}

QString describe(const QQuickItem *item)
{
    const QString name = item->objectName();
    const QString kind = QString::fromLatin1(item->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
    QString where;
    for (const QQuickItem *i = item->parentItem(); i && where.isEmpty(); i = i->parentItem())
        where = i->objectName();
    return QStringLiteral("%1%2%3").arg(kind, name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name),
                                        where.isEmpty() ? QString() : QStringLiteral(" in \"%1\"").arg(where));
}

void walk(QQuickItem *item, const std::function<void(QQuickItem *)> &visit)
{
    if (!item || !item->isVisible() || item->opacity() <= 0.01)
        return;
    visit(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        walk(child, visit);
}

QString accessibleName(QObject *object)
{
    // Only items that declare an Accessible attachment have an interface; the rest answer none.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}
} // namespace

bool AccessibilityCheck::isControl(const QQuickItem *item)
{
    // Rows take their taps through a pointer handler, which is no item of its own.
    bool handled = false;
    for (const QObject *child : item->children())
        handled = handled || (child->inherits("QQuickPointerHandler") && child->property("enabled").toBool());
    if (!handled && item->acceptedMouseButtons() == Qt::NoButton && !item->acceptTouchEvents())
        return false;
    // Surfaces that scroll, zoom or catch every press beneath an overlay are no controls: they
    // say so with the property "touchSurface" or by being a scrolling view.
    if (item->inherits("QQuickFlickable") || item->property("touchSurface").toBool())
        return false;
    // A modal window's shade and frame catch presses only to hold them off what lies beneath.
    if (item->inherits("QQuickOverlay") || item->inherits("QQuickPopupItem")
        || (item->parentItem() && item->parentItem()->inherits("QQuickOverlay")))
        return false;
    // A Text takes the left button only to follow links it may hold; it is read, not pressed.
    if (item->inherits("QQuickText"))
        return false;
    return true;
}

bool AccessibilityCheck::isScreenReaderButton(const QQuickItem *item)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(const_cast<QQuickItem *>(item));
    return iface && iface->role() == QAccessible::Button && item->acceptedMouseButtons() == Qt::NoButton
        && !item->acceptTouchEvents();
}

QString AccessibilityCheck::spokenName(QQuickItem *item)
{
    // A screen reader passes over items without an accessible interface of their own: the press
    // area of a row belongs to the nearest item above it that has one.
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (QAccessible::queryAccessibleInterface(i))
            return accessibleName(i);
    return {};
}

QStringList AccessibilityCheck::problems(QQuickWindow *window, double minimumTarget)
{
    QStringList found;
    if (!window)
        return found;
    const QRectF screen(0, 0, window->width(), window->height());
    walk(window->contentItem(), [&](QQuickItem *item) {
        const bool control = isControl(item);
        if ((!control && !isScreenReaderButton(item)) || !shownAndEnabled(item))
            return;
        const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (!area.intersects(screen))
            return;
        const QString name = spokenName(item);
        if (name.isEmpty())
            found.append(QStringLiteral("%1 has no name for a screen reader").arg(describe(item)));
        else if (name.size() < 2) // a lone letter ("i") says nothing of what the control does
            found.append(QStringLiteral("%1 is named only \"%2\"").arg(describe(item), name));
        // A hit area may reach past the screen's edge; what counts is its full size.
        if (control && (area.width() + 0.5 < minimumTarget || area.height() + 0.5 < minimumTarget))
            found.append(QStringLiteral("%1 is %2 × %3, under %4 a side")
                             .arg(describe(item)).arg(area.width(), 0, 'f', 0).arg(area.height(), 0, 'f', 0)
                             .arg(minimumTarget));
    });
    return found;
}
