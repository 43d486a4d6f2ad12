/*
 * Does the shared work of a list row: reads its data and style, turns 160-DPI sizes into logical
 * pixels and decides when doLayout() runs. A change of data, style, DPI or density forces a
 * layout, while a resize asks for one that is skipped if size and key are unchanged. The change
 * signals go out before the layout, and laidOut() after it tells bindings to read the new places.
 */
#include "ItemRenderer.h"

#include "lib/util/ResourcePath.h"

#include "app/Fonts.h"
#include "app/Vildra.h"
#include "app/skins/SkinImage.h"
#include "app/skins/SkinStyle.h"
#include "lib/view/StyleSheet.h"

#include <QFontMetricsF>

ItemRenderer::ItemRenderer(QQuickItem *parent) : QQuickItem(parent)
{
    // Without an application object the defaults stay, 160 DPI and density 1, which make unit() 1.
    if (const Vildra *app = Vildra::instance()) {
        m_dpi = app->applicationDpi();
        m_density = app->densityFactor();
    }
}

void ItemRenderer::setStyleName(const QString &name)
{
    if (name == m_styleName)
        return;
    m_styleName = name;
    // The symbol comes from the style, so the data is read again although it has not changed.
    readData();
    emit styleNameChanged();
    emit rowDataChanged();
    relayout(true);
}

void ItemRenderer::setRowData(const QVariant &data)
{
    m_rowData = data;
    readData();
    emit rowDataChanged();
    relayout(true);
}

void ItemRenderer::setApplicationDpi(int dpi)
{
    if (dpi == m_dpi || dpi <= 0)
        return;
    m_dpi = dpi;
    emit metricsChanged();
    relayout(true);
}

void ItemRenderer::setDensityFactor(double factor)
{
    // Zero must stay out because unit() and descriptionFont() divide by the density.
    if (factor == m_density || factor <= 0)
        return;
    m_density = factor;
    emit metricsChanged();
    relayout(true);
}

QFont ItemRenderer::titleFont() const
{
    return font(true, styleSize(QStringLiteral("fontSize"), 16));
}

qreal ItemRenderer::styleSize(const QString &property, qreal fallback) const
{
    // At 320 DPI with density 2, unit() is 320 / 160 / 2 = 1, so a style size of 10 stays 10; with
    // density 1 it becomes 20.
    return SkinStyle::number(m_styleName, property, fallback) * unit();
}

int ItemRenderer::descriptionPixelSizeFor(int applicationDpi)
{
    switch (applicationDpi) {
    case 160: return 12;
    case 240: return 18;
    case 320: return 24;
    default: return 0;
    }
}

qreal ItemRenderer::textHeight(const QFont &font, qreal width, const QString &text, bool wrap)
{
    const QFontMetricsF metrics(font);
    if (text.isEmpty())
        return metrics.height();
    const int flags = wrap ? Qt::TextWordWrap : 0;
    return metrics.boundingRect(QRectF(0, 0, qMax<qreal>(1, width), 1e6), flags, text).height();
}

qreal ItemRenderer::textWidth(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, 1e6, 1e6), 0, text).width();
}

void ItemRenderer::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        relayout(false);
}

void ItemRenderer::componentComplete()
{
    QQuickItem::componentComplete();
    relayout(true);
}

void ItemRenderer::readData()
{
    const QVariantMap map = m_rowData.toMap();
    m_id = map.value(QStringLiteral("id")).toString();
    m_title = map.value(QStringLiteral("title")).toString();
    // Without an id there is no symbol, and the base canLayout() then keeps the row from being
    // laid out.
    m_iconSource = m_id.isEmpty() ? QUrl() : styleImage(QStringLiteral("icon") + m_id);
}

bool ItemRenderer::canLayout() const
{
    return m_rowData.isValid() && !m_iconSource.isEmpty();
}

void ItemRenderer::relayout(bool force)
{
    // Not held back until the row is complete: its bindings are set before its pictures and
    // texts complete, so they load once, at the places and sizes laid out here, not first at
    // none and then again.
    if (!canLayout())
        return;
    const QSizeF now = size();
    if (!force && m_everLaidOut && now == m_laidOutSize && layoutKey() == m_laidOutKey)
        return;
    // Setting the implicit height in here can resize the row, and geometryChange() then calls
    // relayout(false) before this call has returned.
    doLayout();
    // The measured height may have changed the size; what counts is the size laid out for.
    m_laidOutSize = size();
    m_laidOutKey = layoutKey();
    m_everLaidOut = true;
    ++m_layoutCount;
    emit laidOut();
}

QSizeF ItemRenderer::imageSize(const QUrl &source) const
{
    if (source.isEmpty())
        return {};
    return SkinImage::sizeOf(ResourcePath::of(source)) * unit();
}

QSizeF ItemRenderer::iconSize() const
{
    const qreal side = styleSize(QStringLiteral("iconSize"));
    return side > 0 ? QSizeF(side, side) : imageSize(m_iconSource);
}

QUrl ItemRenderer::styleImage(const QString &property) const
{
    return StyleSheet::instance()->image(m_styleName, property);
}

QFont ItemRenderer::font(bool bold, qreal pixelSize) const
{
    QFont f(Fonts::GOTHAM);
    f.setWeight(bold ? QFont::Bold : QFont::Medium);
    // A font's pixel size must be a whole number above 0, so 12.4 becomes 12 and 0 becomes 1.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    return f;
}

QFont ItemRenderer::descriptionFont(bool bold) const
{
    // At 320 DPI and density 2 the table's 24 becomes 12 logical pixels; at 480 DPI the table
    // gives 0 and the style's size is used.
    const int table = descriptionPixelSizeFor(m_dpi);
    // The table gives device pixels; the style's size is written for 160 DPI.
    return font(bold, table > 0 ? table / m_density : styleSize(QStringLiteral("descriptionFontSize"), 12));
}
