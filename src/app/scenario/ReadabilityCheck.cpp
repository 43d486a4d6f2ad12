#include "ReadabilityCheck.h"

#include "AccessibilityCheck.h"

#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QPair>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {
// Rounding of scene geometry and of the font's own metrics: less than this is no overflow.
constexpr double kSlack = 1.0;
// Pixels this close (summed over the channels) to the text's colour are its letters.
constexpr int kNearText = 60;
// Less text than this in view (logical pixels a side) leaves too few pixels to judge a colour.
constexpr double kLeastSample = 3.0;

// How far a pixel lies from the text's colour, summed over the channels.
int distanceTo(QRgb p, const QColor &text)
{
    return std::abs(qRed(p) - text.red()) + std::abs(qGreen(p) - text.green()) + std::abs(qBlue(p) - text.blue());
}

bool isText(const QQuickItem *item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput");
}

// In the order the scene draws them: an item over its parent, siblings by their z.
void walk(QQuickItem *item, const std::function<void(QQuickItem *)> &visit)
{
    if (!item || !item->isVisible() || item->opacity() <= 0.01)
        return;
    visit(item);
    auto children = item->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    for (QQuickItem *child : std::as_const(children))
        walk(child, visit);
}

// A plain rectangle of one solid colour, drawn at full opacity: nothing beneath it shows.
bool hidesWhatIsBeneath(const QQuickItem *item)
{
    if (!item->inherits("QQuickRectangle") || item->property("color").value<QColor>().alpha() < 255
        || item->property("radius").toDouble() > 0 || item->property("gradient").value<QObject *>())
        return false;
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (i->opacity() < 1.0)
            return false;
    return true;
}

double shownOpacity(const QQuickItem *item)
{
    double opacity = 1.0;
    for (const QQuickItem *i = item; i; i = i->parentItem())
        opacity *= i->opacity();
    return opacity;
}

// A control a finger may press here now: shown, enabled, and taking presses.
bool pressableNow(const QQuickItem *item)
{
    if (!AccessibilityCheck::isControl(item) || !item->isEnabled() || !item->property("enabled").toBool())
        return false;
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() <= 0.01)
            return false;
    return true;
}

QString describe(const QQuickItem *item)
{
    const QString name = item->objectName();
    const QString kind = QString::fromLatin1(item->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
    QString text = item->property("text").toString().simplified();
    if (text.size() > 40)
        text = text.left(39) + QChar(0x2026);
    QString where;
    for (const QQuickItem *i = item->parentItem(); i && where.isEmpty(); i = i->parentItem())
        where = i->objectName();
    return QStringLiteral("%1%2 \"%3\"%4").arg(kind, name.isEmpty() ? QString() : QStringLiteral(" %1").arg(name), text,
                                             where.isEmpty() ? QString() : QStringLiteral(" in %1").arg(where));
}

QString hex(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

// Straight-alpha blend of a translucent colour over an opaque one, as the renderer draws it.
QColor blend(const QColor &over, double alpha, const QColor &under)
{
    const auto mix = [alpha](double a, double b) { return a * alpha + b * (1.0 - alpha); };
    return QColor::fromRgbF(float(mix(over.redF(), under.redF())), float(mix(over.greenF(), under.greenF())),
                            float(mix(over.blueF(), under.blueF())));
}

// The limits a text is held to: the window, and every item above it that clips, except along
// the direction a scrolling view moves its content (a row scrolled half out is not cut).
struct Bounds
{
    QRectF shown;       // what of the text can be seen at all
    QRectF horizontal;  // the text must lie within these left and right edges
    QRectF vertical;    // and within these top and bottom edges
};

Bounds boundsOf(const QQuickItem *item, const QQuickWindow *window)
{
    const QRectF screen(0, 0, window->width(), window->height());
    Bounds b{screen, screen, screen};
    bool scrollsAcross = false;
    bool scrollsDown = false;
    for (const QQuickItem *i = item->parentItem(); i; i = i->parentItem()) {
        if (i->inherits("QQuickFlickable")) {
            scrollsAcross = scrollsAcross || i->property("contentWidth").toDouble() > i->width() + kSlack;
            scrollsDown = scrollsDown || i->property("contentHeight").toDouble() > i->height() + kSlack;
        }
        if (!i->clip())
            continue;
        const QRectF area = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
        b.shown &= area;
        if (!scrollsAcross)
            b.horizontal &= area;
        if (!scrollsDown)
            b.vertical &= area;
    }
    // A text inside a scrolling view may lie beyond the window's edge along the way it scrolls.
    if (scrollsAcross)
        b.horizontal.setLeft(-1e9), b.horizontal.setRight(1e9);
    if (scrollsDown)
        b.vertical.setTop(-1e9), b.vertical.setBottom(1e9);
    return b;
}

void checkFit(QQuickItem *item, const QRectF &painted, const Bounds &bounds, QStringList &found)
{
    const bool plainText = item->inherits("QQuickText");
    const bool wraps = item->property("wrapMode").toInt() != 0;
    if (plainText && item->property("truncated").toBool()) {
        const int maximum = item->property("maximumLineCount").toInt();
        const bool lineLimited = maximum < std::numeric_limits<int>::max()
                                 && item->property("lineCount").toInt() >= maximum;
        found.append(QStringLiteral("%1 is cut: %2 at width %3")
                         .arg(describe(item),
                              lineLimited ? QStringLiteral("more than %1 lines").arg(maximum) : QStringLiteral("elided"))
                         .arg(item->width(), 0, 'f', 0));
        return;
    }
    // A line input scrolls what does not fit under the caret; only shown texts must fit.
    if (plainText || (item->inherits("QQuickTextEdit") && wraps)) {
        const double contentWidth = item->property("contentWidth").toDouble();
        if (contentWidth > item->width() + kSlack) {
            found.append(QStringLiteral("%1 runs past its width: %2 > %3%4")
                             .arg(describe(item))
                             .arg(contentWidth, 0, 'f', 0)
                             .arg(item->width(), 0, 'f', 0)
                             .arg(wraps ? QStringLiteral(" (a word longer than a line)") : QString()));
            return;
        }
        const double contentHeight = item->property("contentHeight").toDouble();
        if (contentHeight > item->height() + kSlack) {
            found.append(QStringLiteral("%1 runs past its height: %2 > %3")
                             .arg(describe(item))
                             .arg(contentHeight, 0, 'f', 0)
                             .arg(item->height(), 0, 'f', 0));
            return;
        }
    }
    const auto outside = [](double low, double high, double from, double to) {
        return low < from - kSlack || high > to + kSlack;
    };
    if (outside(painted.left(), painted.right(), bounds.horizontal.left(), bounds.horizontal.right())
        || outside(painted.top(), painted.bottom(), bounds.vertical.top(), bounds.vertical.bottom()))
        found.append(QStringLiteral("%1 is cut off at the edge: drawn at %2,%3 %4 × %5, shown within %6,%7 %8 × %9")
                         .arg(describe(item))
                         .arg(painted.x(), 0, 'f', 0).arg(painted.y(), 0, 'f', 0)
                         .arg(painted.width(), 0, 'f', 0).arg(painted.height(), 0, 'f', 0)
                         .arg(std::max(bounds.horizontal.left(), -1.0), 0, 'f', 0)
                         .arg(std::max(bounds.vertical.top(), -1.0), 0, 'f', 0)
                         .arg(std::min(bounds.horizontal.width(), 1e5), 0, 'f', 0)
                         .arg(std::min(bounds.vertical.height(), 1e5), 0, 'f', 0));
}

void checkContrast(QQuickItem *item, const QImage &image, const QRectF &visible, double unit, QStringList &found)
{
    if (visible.width() < kLeastSample || visible.height() < kLeastSample)
        return;
    // The grab holds device pixels; its own ratio is not always set, so it is measured.
    const double ratio = double(image.width()) / item->window()->width();
    const QRect pixels = QRectF(visible.x() * ratio, visible.y() * ratio, visible.width() * ratio, visible.height() * ratio)
                             .toAlignedRect() & image.rect();
    const QColor declared = item->property("color").value<QColor>();
    const QColor opaque = QColor(declared.rgb());
    const double alpha = declared.alphaF() * shownOpacity(item);
    const QColor background = ReadabilityCheck::backgroundOf(image, pixels, opaque);
    const QColor shown = alpha >= 1.0 ? opaque : blend(opaque, alpha, background);
    const double contrast = ReadabilityCheck::contrastRatio(shown, background);
    const QFont font = item->property("font").value<QFont>();
    const bool large = ReadabilityCheck::isLargeText(font, unit);
    const double least = large ? 3.0 : 4.5;
    if (contrast + 1e-9 < least)
        found.append(QStringLiteral("%1 is %2 on %3, %4:1, under %5:1%6")
                         .arg(describe(item), alpha < 1.0 ? QStringLiteral("%1 at %2%").arg(hex(opaque)).arg(std::lround(alpha * 100)) : hex(opaque),
                              hex(background))
                         .arg(contrast, 0, 'f', 2)
                         .arg(least, 0, 'f', 1)
                         .arg(large ? QStringLiteral(" (large text)") : QString()));
}
// The first control drawn over the text's shown letters that is not the text's own: not one it
// lies in (its button, its list row) and not the press area laid over a label it holds whole.
QQuickItem *controlOver(const QQuickItem *text, qsizetype index, const QRectF &letters,
                        const QList<QPair<qsizetype, QQuickItem *>> &controls)
{
    for (const auto &[drawnAfter, control] : controls) {
        if (drawnAfter <= index || control->isAncestorOf(text))
            continue;
        const QRectF area = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        // A line's box reaches above its letters and below them: a hit area that grazes its
        // top or bottom by less than a quarter of the font hides nothing of them.
        const QRectF both = area & letters;
        const QFont font = text->property("font").value<QFont>();
        const double graze = std::max(kSlack, (font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize()) / 4.0);
        if (both.width() <= graze || both.height() <= graze)
            continue;
        const bool ownLabel = area.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(letters)
                              && control->parentItem() && control->parentItem()->isAncestorOf(text);
        if (!ownLabel)
            return control;
    }
    return nullptr;
}

QString overlapLine(const QString &text, const QString &control, const QRectF &letters, const QRectF &controlArea)
{
    const QRectF both = letters & controlArea;
    return QStringLiteral("%1 lies under %2: letters at %3,%4 %5 × %6, %7 × %8 of them under the control at %9,%10 %11 × %12")
        .arg(text, control)
        .arg(letters.x(), 0, 'f', 0).arg(letters.y(), 0, 'f', 0)
        .arg(letters.width(), 0, 'f', 0).arg(letters.height(), 0, 'f', 0)
        .arg(both.width(), 0, 'f', 0).arg(both.height(), 0, 'f', 0)
        .arg(controlArea.x(), 0, 'f', 0).arg(controlArea.y(), 0, 'f', 0)
        .arg(controlArea.width(), 0, 'f', 0).arg(controlArea.height(), 0, 'f', 0);
}
} // namespace

double ReadabilityCheck::relativeLuminance(const QColor &colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double ReadabilityCheck::contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadabilityCheck::backgroundOf(const QImage &image, const QRect &area, const QColor &text)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRect r = area & rgb.rect();
    QHash<QRgb, qint64> colours;
    qint64 total = 0;
    qint64 nearText = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = line[x] | 0xff000000u;
            ++total;
            nearText += distanceTo(p, text) < kNearText ? 1 : 0;
            ++colours[p];
        }
    }
    if (total == 0)
        return text;
    // Letters fill no more than about half of the box they are laid in; far more pixels of the
    // text's colour mean the ground itself has (nearly) that colour, and the text is not seen.
    const bool onItsOwnColour = nearText * 10 > total * 9;
    // Four bits a channel: a soft gradient or a photo's grain still falls into a few bins; the
    // most frequent bin is the ground, and its most frequent colour the one to measure.
    const auto binOf = [](QRgb p) { return ((qRed(p) >> 4) << 8) | ((qGreen(p) >> 4) << 4) | (qBlue(p) >> 4); };
    QHash<int, qint64> bins;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
        const QRgb p = it.key();
        if (onItsOwnColour || distanceTo(p, text) >= kNearText)
            bins[binOf(p)] += it.value();
    }
    int bestBin = -1;
    for (auto it = bins.cbegin(); it != bins.cend(); ++it)
        if (bestBin < 0 || it.value() > bins.value(bestBin))
            bestBin = it.key();
    QRgb best = 0;
    qint64 bestCount = -1;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        if (binOf(it.key()) == bestBin && it.value() > bestCount)
            best = it.key(), bestCount = it.value();
    return QColor(best);
}

bool ReadabilityCheck::isLargeText(const QFont &font, double unit)
{
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    const double at160 = pixels / (unit > 0 ? unit : 1.0);
    return at160 >= 24.0 || (font.weight() >= QFont::Bold && at160 >= 18.66);
}

QStringList ReadabilityCheck::problems(QQuickWindow *window, double unit)
{
    QStringList found;
    if (!window)
        return found;
    QList<QQuickItem *> texts;
    QList<QPair<qsizetype, QQuickItem *>> covers; // each with the number of texts drawn before it
    QList<QPair<qsizetype, QQuickItem *>> controls; // the same
    bool modalOpen = false;
    walk(window->contentItem(), [&](QQuickItem *item) {
        modalOpen = modalOpen || item->inherits("QQuickPopupItem");
        if (isText(item) && !item->property("text").toString().trimmed().isEmpty())
            texts.append(item);
        else if (hidesWhatIsBeneath(item))
            covers.append({texts.size(), item});
        if (pressableNow(item))
            controls.append({texts.size(), item});
    });
    // A panel drawn over a text hides it from the visitor: a bar beneath an open comment box.
    const auto covered = [&](qsizetype index, const QRectF &visible) {
        for (const auto &[drawnAfter, cover] : std::as_const(covers))
            if (drawnAfter > index && cover->mapRectToScene(QRectF(0, 0, cover->width(), cover->height())).contains(visible))
                return true;
        return false;
    };
    if (texts.isEmpty())
        return found;
    const QImage image = window->grabWindow();
    for (qsizetype index = 0; index < texts.size(); ++index) {
        QQuickItem *item = texts.at(index);
        // Beneath an open message window everything is shaded and out of reach: only the
        // window's own texts are read then.
        if (modalOpen) {
            bool inPopup = false;
            for (const QQuickItem *i = item; i && !inPopup; i = i->parentItem())
                inPopup = i->inherits("QQuickPopupItem");
            if (!inPopup)
                continue;
        }
        const QRectF painted = item->mapRectToScene(item->boundingRect());
        const Bounds bounds = boundsOf(item, window);
        const QRectF visible = painted & bounds.shown;
        if (visible.isEmpty() || covered(index, visible))
            continue; // scrolled away, beyond the window or beneath a panel: not shown now
        checkFit(item, painted, bounds, found);
        if (QQuickItem *control = controlOver(item, index, visible, controls))
            found.append(overlapLine(describe(item), describe(control), visible,
                                                           control->mapRectToScene(QRectF(0, 0, control->width(), control->height()))));
        if (!image.isNull())
            checkContrast(item, image, visible, unit, found);
    }
    return found;
}
