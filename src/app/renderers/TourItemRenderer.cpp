/*
 * Turns a tour record into the texts, image sources and rectangles of one list row. readData()
 * copies what the row shows out of the record, and doLayout() places it from the style's paddings
 * and the measured texts and images. icons() then joins the sources of the one with the rectangles
 * of the other. Later changes of the completed flag or the progress text come in through refresh()
 * and setProgressText(), which ask for a new layout only when the value differs.
 */
#include "TourItemRenderer.h"

#include "app/model/vo/TourVo.h"
#include "lib/view/StyleSheet.h"

#include <QFontMetricsF>

TourItemRenderer::TourItemRenderer(QQuickItem *parent) : ItemRenderer(parent) {}

void TourItemRenderer::readData()
{
    m_tour = rowData().value<TourVo *>();
    // Cleared before the early return below, so a row without a tour offers no symbols even while
    // rectangles of an earlier layout remain.
    m_iconSources.clear();
    m_arrowSource = styleImage(QStringLiteral("arrow"));
    m_tickSource = styleImage(QStringLiteral("tick"));
    if (!m_tour) {
        m_title.clear();
        m_description.clear();
        m_distanceText.clear();
        m_completed = false;
        return;
    }
    m_title = shown(m_tour->title());
    m_description = shown(m_tour->description());
    m_distanceText = shown(m_tour->distance()) + QLatin1Char('\n') + shown(m_tour->time());
    m_completed = m_tour->completed();
    // Only the symbols the style sheet knows; the row shows exactly the current tour's.
    for (const QString &name : m_tour->icons())
        if (StyleSheet::instance()->hasStyle(styleName(), name))
            m_iconSources.append(styleImage(name));
}

bool TourItemRenderer::canLayout() const
{
    return m_tour != nullptr;
}

void TourItemRenderer::refresh()
{
    // Compared with the copy readData() took; the copy is updated before relayout() because
    // layoutKey() is computed from it.
    if (m_tour && m_tour->completed() != m_completed) {
        m_completed = m_tour->completed();
        relayout(false);
    }
}

void TourItemRenderer::setProgressText(const QString &text)
{
    if (text == m_progressText)
        return;
    m_progressText = text;
    relayout(true);
}

QVariantList TourItemRenderer::icons() const
{
    QVariantList out;
    // Sources change in readData() and rectangles only in doLayout(), so the two lists can differ
    // in length in between; the shorter one ends the loop.
    for (int i = 0; i < m_iconSources.size() && i < m_iconRects.size(); ++i)
        out.append(QVariantMap{{QStringLiteral("source"), m_iconSources.at(i)},
                               {QStringLiteral("rect"), m_iconRects.at(i)}});
    return out;
}

void TourItemRenderer::doLayout()
{
    const qreal pl = styleSize(QStringLiteral("paddingLeft"));
    const qreal pr = styleSize(QStringLiteral("paddingRight"));
    const qreal pt = styleSize(QStringLiteral("paddingTop"));
    const qreal pb = styleSize(QStringLiteral("paddingBottom"));
    const qreal contentWidth = width() - pl - pr;

    const QFont title = titleFont();
    m_titleRect = QRectF(pl, pt, qMax<qreal>(0, contentWidth), QFontMetricsF(title).height());
    setImplicitWidth(textWidth(title, m_title) + pl + pr);

    // The distance column is measured first: the description keeps clear of it.
    const QFont distance = distanceFont();
    const QFontMetricsF distanceMetrics(distance);
    // Without wrap or single-line flags the line break counts and nothing wraps: the box is as
    // wide as the longer line and two lines high.
    const QRectF distanceText = distanceMetrics.boundingRect(QRectF(0, 0, 1e6, 1e6), 0, m_distanceText);
    const QSizeF distanceSize(distanceText.width() + 5, distanceText.height() + 5);

    // With a width of 320 and paddings of 10, contentWidth is 300; a distance column 65 wide
    // leaves 225, so the description ends at 235 and the column starts at 245.
    const qreal descriptionWidth = qMax<qreal>(0, contentWidth - distanceSize.width() - pl);
    const qreal descriptionHeight = textHeight(descriptionFont(), descriptionWidth, m_description, true) + 5;
    m_descriptionRect = QRectF(pl, m_titleRect.bottom(), descriptionWidth, descriptionHeight);

    m_iconRects.clear();
    qreal x = pl;
    const qreal iconTop = m_descriptionRect.bottom() + 5;
    for (const QUrl &source : std::as_const(m_iconSources)) {
        const QRectF rect(QPointF(x, iconTop), imageSize(source));
        m_iconRects.append(rect);
        x = rect.right() + pl;
    }
    // Every built-in tour has a symbol; without one the description's bottom stands in.
    const qreal firstIconBottom = m_iconRects.isEmpty() ? iconTop : m_iconRects.first().bottom();
    // The last symbol's bottom carries the distance and the tick, while the first one's sets the
    // row's height.
    const qreal lastIconBottom = m_iconRects.isEmpty() ? iconTop : m_iconRects.last().bottom();

    const QSizeF arrow = imageSize(m_arrowSource);
    // The 5 added to the height is taken off again, so the arrow centres on the text itself: top
    // 30 and height 45 give 50.
    const qreal descriptionTextMiddle = m_descriptionRect.top() + (descriptionHeight - 5) / 2;
    m_arrowRect = QRectF(QPointF(contentWidth + pl - arrow.width(), descriptionTextMiddle - arrow.height() / 2), arrow);

    m_distanceRect = QRectF(QPointF(contentWidth + pl - distanceSize.width(), lastIconBottom - distanceSize.height()),
                            distanceSize);
    // The progress in the symbols' row, from after the last symbol to the distance column.
    const qreal progressLeft = m_iconRects.isEmpty() ? pl : m_iconRects.last().right() + pl;
    const qreal progressHeight = QFontMetricsF(descriptionFont()).height();
    const qreal rowMiddle = m_iconRects.isEmpty() ? iconTop : (m_iconRects.first().top() + lastIconBottom) / 2;
    // The width stops at zero when the symbols reach the distance column.
    m_progressRect = m_progressText.isEmpty()
        ? QRectF()
        : QRectF(progressLeft, rowMiddle - progressHeight / 2, qMax<qreal>(0, m_distanceRect.left() - pl - progressLeft), progressHeight);
    const QSizeF tick = imageSize(m_tickSource);
    m_tickRect = QRectF(QPointF(contentWidth - tick.width(), lastIconBottom - tick.height()), tick);

    setImplicitHeight(firstIconBottom + pb + 4 * unit());
}
