/*
 * Paints the bar at the top of a view, borrows that view's navigation and action controls, and
 * works out where the title fits between them. Sizes come from a table by dpi and are divided by
 * the density factor. A change of size, view or control leads through placeNavigationContent() or
 * a control's signals to layOutTitle(), which publishes a new layout only when it differs. The
 * title's letters are not drawn in paint(): the layout is announced by signal for the scene to
 * use.
 */
#include "ActionBarSkin.h"

#include "SkinStyle.h"
#include "app/Vildra.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

ActionBarSkin::ActionBarSkin(QQuickItem *parent) : PaintedSkin(parent)
{
    if (const Vildra *app = Vildra::instance()) {
        m_dpi = app->applicationDpi();
        m_density = app->densityFactor();
    }
    // Gives the item its implicit height from the start, with the members' initial values when
    // there is no application object.
    updateSize();
}

ActionBarSkin::Metrics ActionBarSkin::metricsFor(int applicationDpi)
{
    // These sizes are before the division by the density factor, which the getters below do. Only
    // 320 and 240 have rows of their own; any other value, 160 for example, takes the default row.
    switch (applicationDpi) {
    case 320:
        return {2, 6, 86, 26};
    case 240:
        return {1, 3, 65, 20};
    default:
        return {1, 3, 43, 13};
    }
}

// Tries the placements in order of preference: centred at full size, moved aside at full size,
// shrunk pixel by pixel, then two lines at the floor size. Take a bar 320 wide with padding 12 and
// a left control ending at 80: the title may use 86 to 308. A width of 142 with the room added
// centres from 89 and fits. A width of 160 would start at 80, so it is moved to 86 and becomes
// Beside.
ActionBarSkin::TitleLayout ActionBarSkin::titleLayoutFor(const TitleSpace &space, int fullPixelSize, int floorPixelSize,
                                                        const std::function<qreal(int pixelSize)> &widthAt, qreal lineSpacing)
{
    // The letters keep half the bar's margin from a control's hit area, as the control keeps
    // from the bar's end.
    const qreal gap = space.padding / 2;
    // An end of 0 on the left, or a start at the bar's width on the right, means there is no
    // control on that side; the full padding then applies.
    const qreal left = space.leftControlEnd > 0 ? space.leftControlEnd + gap : space.padding;
    const qreal right = space.rightControlStart < space.barWidth ? space.rightControlStart - gap
                                                                 : space.barWidth - space.padding;
    const qreal free = std::max<qreal>(0, right - left);
    const qreal middle = space.barWidth / 2;
    // Room for the scene's own layout of the letters, which may come out a pixel wider than
    // the font's metrics say.
    constexpr qreal room = 2;
    // A title font already smaller than the floor is not enlarged, and the loop below runs at
    // least once.
    const int floor = std::min(floorPixelSize, fullPixelSize);

    const qreal full = widthAt(fullPixelSize) + room;
    // The box returned is the bar less its padding, not the text's own width, so replacing one
    // centred title by another yields an equal layout and no change signal.
    if (middle - full / 2 >= left && middle + full / 2 <= right)
        return {TitlePlacement::Centred, space.padding, std::max<qreal>(0, space.barWidth - 2 * space.padding), fullPixelSize, 1, 0};
    for (int size = fullPixelSize; size >= floor; --size) {
        // Requiring width <= free also keeps the clamp's upper bound, right - width, from falling
        // below left, as std::clamp demands.
        const qreal width = size == fullPixelSize ? full : widthAt(size) + room;
        if (width <= free)
            return {size == fullPixelSize ? TitlePlacement::Beside : TitlePlacement::Smaller,
                    std::clamp(middle - width / 2, left, right - width), width, size, 1, 0};
    }
    // Two lines share the bar's height: closer than the font's own spacing when it is too tall.
    return {TitlePlacement::TwoLines, left, free, floor, 2, std::min(lineSpacing, space.barHeight / 2)};
}

int ActionBarSkin::titleFloorPixelSize(int applicationDpi, double densityFactor)
{
    // Dpi and density factor work against each other: 240 dpi with a factor of 1.5 gives the
    // constant itself, 320 dpi with a factor of 1 gives twice it. A factor that is not positive
    // counts as 1.
    return int(std::lround(TITLE_FLOOR_AT_160_DPI * (applicationDpi / 160.0) / (densityFactor > 0 ? densityFactor : 1.0)));
}

void ActionBarSkin::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
    layOutTitle();
}

void ActionBarSkin::setTitleFont(const QFont &font)
{
    if (font == m_titleFont)
        return;
    m_titleFont = font;
    // The font has no signal of its own; a new font is announced as a title change.
    emit titleChanged();
    layOutTitle();
}

void ActionBarSkin::itemChange(ItemChange change, const ItemChangeData &value)
{
    PaintedSkin::itemChange(change, value);
    // Makes up for the layouts that layOutTitle() skipped while the bar was hidden.
    if (change == ItemVisibleHasChanged && value.boolValue)
        layOutTitle();
}

void ActionBarSkin::layOutTitle()
{
    // Measuring wakes the font system: a hidden bar, or one without a title (the first frame's),
    // waits until it has one to show.
    if (m_title.isEmpty() || !isVisible())
        return;
    // A control of zero width counts as absent, so the title is not kept away from something that
    // takes no room.
    const auto controlShown = [](const QQuickItem *item) { return item && item->isVisible() && item->width() > 0; };
    const TitleSpace space{width(), barHeight(), titlePadding(),
                           controlShown(m_navigation) ? m_navigation->x() + m_navigation->width() : 0,
                           controlShown(m_action) ? m_action->x() : width()};
    // pixelSize() is -1 for a font set in points; QFontInfo then supplies the size in pixels.
    const int full = m_titleFont.pixelSize() > 0 ? m_titleFont.pixelSize() : QFontInfo(m_titleFont).pixelSize();
    QFont font = m_titleFont;
    const int floor = titleFloorPixelSize(m_dpi, m_density);
    QFont atFloor = m_titleFont;
    // The same minimum as in titleLayoutFor(), so the line spacing is measured at the size that
    // two lines would really use.
    atFloor.setPixelSize(std::min(floor, full));
    const TitleLayout layout = titleLayoutFor(space, full, floor, [&](int size) {
        font.setPixelSize(size);
        return QFontMetricsF(font).horizontalAdvance(m_title);
    }, QFontMetricsF(atFloor).lineSpacing());
    // This runs on each move or resize of a control, often several times for one change; the
    // comparison keeps listeners from being told of a layout they already have.
    if (layout.placement == m_titleLayout.placement && layout.x == m_titleLayout.x && layout.width == m_titleLayout.width
        && layout.pixelSize == m_titleLayout.pixelSize && layout.lineCount == m_titleLayout.lineCount
        && layout.lineHeight == m_titleLayout.lineHeight)
        return;
    m_titleLayout = layout;
    emit titleLayoutChanged();
}

void ActionBarSkin::followSize(QQuickItem *control)
{
    // A control whose label changes (another language) changes the title's room.
    connect(control, &QQuickItem::widthChanged, this, &ActionBarSkin::layOutTitle);
    // placeNavigationContent() moves the controls itself and so comes back to layOutTitle()
    // through this signal. That ends there, as the title's layout does not move the controls.
    connect(control, &QQuickItem::xChanged, this, &ActionBarSkin::layOutTitle);
    connect(control, &QQuickItem::visibleChanged, this, &ActionBarSkin::layOutTitle);
}

void ActionBarSkin::setStyleName(const QString &name)
{
    if (name == m_styleName)
        return;
    m_styleName = name;
    emit styleChanged();
    update();
}

void ActionBarSkin::setApplicationDpi(int dpi)
{
    if (dpi == m_dpi || dpi <= 0)
        return;
    m_dpi = dpi;
    updateSize();
}

void ActionBarSkin::setDensityFactor(double factor)
{
    // The getters divide by this factor, so zero and negative values are refused and the old one
    // stays.
    if (factor == m_density || factor <= 0)
        return;
    m_density = factor;
    updateSize();
}

void ActionBarSkin::updateSize()
{
    // The shadow lies below the bar but inside the item, so it adds to the implicit height, while
    // the controls are centred on barHeight() alone.
    setImplicitHeight(barHeight() + (shadowVisible() ? shadowHeight() : 0));
    emit metricsChanged();
    placeNavigationContent();
    update();
}

qreal ActionBarSkin::barHeight() const
{
    return metricsFor(m_dpi).contentHeight / m_density;
}

qreal ActionBarSkin::borderSize() const
{
    return metricsFor(m_dpi).borderSize / m_density;
}

qreal ActionBarSkin::shadowHeight() const
{
    return metricsFor(m_dpi).shadowHeight / m_density;
}

qreal ActionBarSkin::titlePadding() const
{
    return metricsFor(m_dpi).titlePadding / m_density;
}

qreal ActionBarSkin::buttonGap() const
{
    // The style gives the gap for 160 dpi: a value of 4 at 320 dpi with a density factor of 1
    // becomes 8.
    return SkinStyle::number(m_styleName, QStringLiteral("buttonGap"), 0) * (m_dpi / 160.0) / m_density;
}

QColor ActionBarSkin::titleColor() const
{
    return SkinStyle::color(m_styleName, QStringLiteral("titleColor"), QColor(0xFF, 0xFF, 0xFF));
}

QColor ActionBarSkin::topColor() const
{
    return SkinStyle::color(m_styleName, QStringLiteral("graydientTop"), QColor(0x4a, 0x6b, 0x45));
}

QColor ActionBarSkin::bottomColor() const
{
    return SkinStyle::color(m_styleName, QStringLiteral("chromeColor"), QColor(0x2e, 0x46, 0x2b));
}

QLinearGradient ActionBarSkin::backgroundGradient() const
{
    // The change happens in a 6-pixel band from half the inner height down, so the upper half
    // is the top colour and the lower half the chrome colour.
    const qreal b = borderSize();
    const qreal inner = barHeight() - 2 * b;
    // This is always half the bar's height: with a height of 43 and a border of 1 it is 1 + 41 / 2
    // = 21.5, and at a density factor of 1 the band ends at 27.5.
    const qreal bandStart = b + inner / 2;
    const qreal bandEnd = bandStart + BAND_HEIGHT / m_density;
    QLinearGradient g(QPointF(0, bandStart), QPointF(0, bandEnd));
    g.setColorAt(0, topColor());
    g.setColorAt(1, bottomColor());
    // Pad spread continues the end colours beyond the band, which is what keeps the areas above
    // and below it flat.
    g.setSpread(QGradient::PadSpread);
    return g;
}

void ActionBarSkin::paint(QPainter *painter)
{
    const qreal w = width();
    const qreal h = paintedHeight();
    const qreal b = borderSize();
    // The border colour handed over as the default follows the bottom colour, so it darkens along
    // with the style's chrome.
    const QColor border = SkinStyle::color(m_styleName, QStringLiteral("borderColor"), bottomColor().darker(140));
    painter->fillRect(QRectF(0, 0, w, b), border);
    painter->fillRect(QRectF(0, b, w, h - 2 * b), backgroundGradient());
    painter->fillRect(QRectF(0, h - b, w, b), border);
    if (shadowVisible()) {
        QLinearGradient shadow(QPointF(0, h), QPointF(0, h + shadowHeight()));
        shadow.setColorAt(0, QColor(0, 0, 0, 90));
        shadow.setColorAt(1, QColor(0, 0, 0, 0));
        painter->fillRect(QRectF(0, h, w, shadowHeight()), shadow);
    }
}

void ActionBarSkin::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    PaintedSkin::geometryChange(newGeometry, oldGeometry);
    // The action control is placed from the right edge and the title is centred on the width, so
    // both depend on the new size.
    placeNavigationContent();
}

void ActionBarSkin::setView(QObject *view)
{
    if (view == m_view)
        return;
    // Without this, the previous view could still trigger takeNavigationContent() on the bar after
    // it was replaced.
    disconnect(m_viewConnection);
    m_view = view;
    // A view may offer its back button later than it becomes active.
    if (view) {
        // The view is a plain QObject, so its signal is looked up by name at run time. A view
        // without it is still accepted, and its controls are read once below.
        const int signal = view->metaObject()->indexOfSignal("navigationContentChanged()");
        // The lookup finds takeNavigationContent() only while it is known to the meta-object
        // system under exactly this signature; otherwise no connection is made.
        const int slot = metaObject()->indexOfMethod("takeNavigationContent()");
        if (signal >= 0 && slot >= 0)
            m_viewConnection = connect(view, view->metaObject()->method(signal), this, metaObject()->method(slot));
    }
    // Needed for a null view too: it hands the old controls back.
    takeNavigationContent();
    emit viewChanged();
}

void ActionBarSkin::takeNavigationContent()
{
    // Give the previous view's control back to its view, so it leaves with it.
    for (QQuickItem *control : {m_navigation.data(), m_action.data()})
        if (control)
            disconnect(control, nullptr, this, nullptr);
    // The control's signals were cut above first, because hiding it here would otherwise run
    // layOutTitle() halfway through the exchange.
    if (m_navigation) {
        m_navigation->setParentItem(m_navigationHome);
        m_navigation->setVisible(false);
    }
    if (m_action) {
        m_action->setParentItem(m_actionHome);
        m_action->setVisible(false);
    }
    m_navigation = nullptr;
    m_navigationHome = nullptr;
    m_action = nullptr;
    m_actionHome = nullptr;
    if (!m_view)
        return;
    if (auto *item = qvariant_cast<QQuickItem *>(m_view->property("navigationContent"))) {
        m_navigation = item;
        // Since a borrowed control went home above, this records the view's own item even when the
        // same control is offered again. Otherwise the bar would note itself as the home and never
        // give the control back.
        m_navigationHome = item->parentItem();
        item->setParentItem(this);
        item->setVisible(true);
        followSize(item);
    }
    // Read again together with the navigation control, on a change of view or on
    // navigationContentChanged().
    if (auto *item = qvariant_cast<QQuickItem *>(m_view->property("actionContent"))) {
        m_action = item;
        m_actionHome = item->parentItem();
        item->setParentItem(this);
        item->setVisible(true);
        followSize(item);
    }
    placeNavigationContent();
}

void ActionBarSkin::placeNavigationContent()
{
    if (m_navigation) {
        // A control that has not been given a size yet is placed by its implicit one.
        const qreal h = m_navigation->height() > 0 ? m_navigation->height() : m_navigation->implicitHeight();
        m_navigation->setPosition(QPointF(titlePadding() / 2, (barHeight() - h) / 2));
    }
    if (m_action) {
        const qreal h = m_action->height() > 0 ? m_action->height() : m_action->implicitHeight();
        const qreal w = m_action->width() > 0 ? m_action->width() : m_action->implicitWidth();
        // With a bar 320 wide, a title padding of 12 and a control 50 wide, x is 320 - 6 - 50 =
        // 264.
        m_action->setPosition(QPointF(width() - titlePadding() / 2 - w, (barHeight() - h) / 2));
    }
    // Comes last because the title's room is read from the positions just set.
    layOutTitle();
}
