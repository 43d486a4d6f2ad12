/*
 * Works out whether an item, or an area of it, can be seen, in scene coordinates. Both public
 * checks first cut the rectangle by the window and the clipping ancestors, and report at once if
 * too little is left. Otherwise they walk the window's item tree, numbering the shown items, and
 * look for a control numbered after the checked item that overlaps it. An empty string means
 * nothing was found wrong.
 */
#include "CoverCheck.h"

#include "AccessibilityCheck.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <functional>

namespace {
// Overlaps and cut edges of up to half a pixel are taken as rounding, not as faults.
constexpr double kSlack = 0.5;

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QString describe(const QQuickItem *item)
{
    const QString name = item->objectName();
    if (!name.isEmpty())
        return QStringLiteral("\"%1\"").arg(name);
    // A bare press area names the control it fills.
    const QQuickItem *parent = item->parentItem();
    if (parent && !parent->objectName().isEmpty())
        return QStringLiteral("\"%1\"'s %2").arg(parent->objectName(), QString::fromLatin1(item->metaObject()->className()));
    return QString::fromLatin1(item->metaObject()->className());
}

// Every shown, enabled control in paint order, each with its place in that order.
void controlsInPaintOrder(QQuickItem *item, qsizetype *counter, const QQuickItem *mark, qsizetype *markIndex,
                          QList<QPair<qsizetype, QQuickItem *>> &found)
{
    // Returning here drops the whole subtree, since children share their parent's invisibility and
    // opacity.
    if (!item || !item->isVisible() || item->opacity() <= 0.01)
        return;
    // Items that are no controls take a number too, so the marked item can be compared with the
    // controls whatever it is.
    const qsizetype index = (*counter)++;
    if (item == mark)
        *markIndex = index;
    if (item->isEnabled() && AccessibilityCheck::isControl(item))
        found.append({index, item});
    auto children = item->childItems();
    // The sort must be stable: siblings of equal z keep their child order, which decides which one
    // lies on top.
    std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    for (QQuickItem *child : std::as_const(children))
        controlsInPaintOrder(child, counter, mark, markIndex, found);
}

// The first control drawn after `item`, neither inside it nor holding it, over `shown`.
QString firstCover(QQuickWindow *window, QQuickItem *item, const QRectF &shown)
{
    qsizetype counter = 0;
    qsizetype index = -1;
    QList<QPair<qsizetype, QQuickItem *>> controls;
    controlsInPaintOrder(window->contentItem(), &counter, item, &index, controls);
    for (const auto &[drawnAfter, control] : std::as_const(controls)) {
        // A button's own press area or the row holding the item is part of it, not a cover.
        if (drawnAfter <= index || control == item || control->isAncestorOf(item) || item->isAncestorOf(control))
            continue;
        // The control is cut by its own clipping items first, so a row scrolled out of its list
        // covers nothing.
        const QRectF both = sceneRect(control) & CoverCheck::shownBounds(control) & shown;
        if (both.width() > kSlack && both.height() > kSlack)
            return QStringLiteral("%1 lies over %2 at %3,%4 %5 × %6")
                .arg(describe(control), describe(item))
                .arg(both.x(), 0, 'f', 0)
                .arg(both.y(), 0, 'f', 0)
                .arg(both.width(), 0, 'f', 0)
                .arg(both.height(), 0, 'f', 0);
    }
    return {};
}
} // namespace

QRectF CoverCheck::shownBounds(const QQuickItem *item)
{
    // An item in no window gets an empty rectangle, so nothing of it counts as shown.
    QRectF bounds(0, 0, item->window() ? item->window()->width() : 0, item->window() ? item->window()->height() : 0);
    for (const QQuickItem *above = item->parentItem(); above; above = above->parentItem())
        if (above->clip())
            bounds &= sceneRect(above);
    return bounds;
}

QString CoverCheck::shownWhole(QQuickWindow *window, QQuickItem *item)
{
    if (!window || !item || !item->isVisible())
        return QStringLiteral("nothing shown to check");
    const QRectF whole = sceneRect(item);
    const QRectF shown = whole & shownBounds(item);
    // A 100 wide item at x -10 shows 90, less than 99.5, and is cut off; at x -0.4 it shows 99.6
    // and passes.
    if (shown.width() < whole.width() - kSlack || shown.height() < whole.height() - kSlack)
        return QStringLiteral("%1 is cut off: %2,%3 %4 × %5 of it is seen within %6,%7 %8 × %9")
            .arg(describe(item))
            .arg(whole.x(), 0, 'f', 0)
            .arg(whole.y(), 0, 'f', 0)
            .arg(whole.width(), 0, 'f', 0)
            .arg(whole.height(), 0, 'f', 0)
            .arg(shown.x(), 0, 'f', 0)
            .arg(shown.y(), 0, 'f', 0)
            .arg(std::max(0.0, shown.width()), 0, 'f', 0)
            .arg(std::max(0.0, shown.height()), 0, 'f', 0);
    return firstCover(window, item, whole);
}

QString CoverCheck::uncovered(QQuickWindow *window, QQuickItem *item, const QRectF &area)
{
    if (!window || !item || !item->isVisible())
        return QStringLiteral("nothing shown to check");
    // An area reaching past the item is trimmed: 40 wide from x 80 in a 100 wide item leaves 20 to
    // check.
    const QRectF shown = item->mapRectToScene(area) & sceneRect(item) & shownBounds(item);
    if (shown.width() <= kSlack || shown.height() <= kSlack)
        return QStringLiteral("%1's area %2,%3 %4 × %5 is not on the screen")
            .arg(describe(item))
            .arg(area.x())
            .arg(area.y())
            .arg(area.width())
            .arg(area.height());
    return firstCover(window, item, shown);
}
