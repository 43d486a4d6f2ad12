#include "AccessibilityCheck.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include <algorithm>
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

bool AccessibilityCheck::madeOfTexts(const QString &name, const QStringList &texts)
{
    // Longest first, so that a text holding a shorter one goes whole. A text is taken only at
    // word edges: "av" must not hide inside an English word.
    QStringList sorted = texts;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    // A filled placeholder, once the texts are gone: a number ("100", "1,5", "1 000") or nothing.
    // It never takes the punctuation of the text around it.
    const QString filled = QStringLiteral("\\s*(?:\\d+(?:[.,\\s]\\d+)*)?\\s*");
    QString rest = name;
    const auto strip = [&rest](const QString &pattern) {
        const QString before = rest;
        rest.replace(QRegularExpression(QStringLiteral("(?<!\\w)") + pattern + QStringLiteral("(?!\\w)"),
                                        QRegularExpression::UseUnicodePropertiesOption),
                     QStringLiteral(" "));
        return rest != before;
    };
    QStringList templates;
    for (const QString &text : std::as_const(sorted)) {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (!trimmed.contains(placeholder)) {
            strip(QRegularExpression::escape(trimmed));
            continue;
        }
        // A text of placeholders alone ("%1, %2") says no word of its own.
        static const QRegularExpression letter(QStringLiteral("\\p{L}"), QRegularExpression::UseUnicodePropertiesOption);
        if (!QString(trimmed).remove(placeholder).contains(letter))
            continue;
        QString pattern;
        int from = 0;
        for (auto m = placeholder.globalMatch(trimmed); m.hasNext();) {
            const auto match = m.next();
            pattern += QRegularExpression::escape(trimmed.mid(from, match.capturedStart() - from)) + filled;
            from = match.capturedEnd();
        }
        templates.append(pattern + QRegularExpression::escape(trimmed.mid(from)));
    }
    // What fills a placeholder is a number or a text gone already, or a text made from another
    // template ("%1 meter" inside "Nästa plats: %1, %2, %3"): strip until nothing more goes.
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const QString &pattern : std::as_const(templates))
            stripped = strip(pattern) || stripped;
    }
    static const QRegularExpression joins(QStringLiteral("^[\\d\\s\\p{P}\\p{S}]*$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return joins.match(rest).hasMatch();
}

QStringList AccessibilityCheck::problems(QQuickWindow *window, double minimumTarget, const QStringList &texts)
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
        else if (!texts.isEmpty() && !madeOfTexts(name, texts))
            found.append(QStringLiteral("%1 is named \"%2\", which is not in the language's table").arg(describe(item), name));
        // A hit area may reach past the screen's edge; what counts is its full size.
        if (control && (area.width() + 0.5 < minimumTarget || area.height() + 0.5 < minimumTarget))
            found.append(QStringLiteral("%1 is %2 × %3, under %4 a side")
                             .arg(describe(item)).arg(area.width(), 0, 'f', 0).arg(area.height(), 0, 'f', 0)
                             .arg(minimumTarget));
    });
    return found;
}
