#include "HomeItemRenderer.h"

#include <QFontMetricsF>

HomeItemRenderer::HomeItemRenderer(QQuickItem *parent) : ItemRenderer(parent) {}

void HomeItemRenderer::readData()
{
    ItemRenderer::readData();
    m_description = rowData().toMap().value(QStringLiteral("description")).toString();
    m_arrowSource = styleImage(QStringLiteral("arrow"));
}

void HomeItemRenderer::doLayout()
{
    const qreal pl = styleSize(QStringLiteral("paddingLeft"));
    const qreal pr = styleSize(QStringLiteral("paddingRight"));
    const qreal pt = styleSize(QStringLiteral("paddingTop"));
    const qreal pb = styleSize(QStringLiteral("paddingBottom"));
    const qreal contentWidth = width() - pl - pr;
    const qreal contentHeight = height() - pt - pb;
    const QSizeF icon = iconSize();
    const QSizeF arrow = imageSize(m_arrowSource);

    m_iconRect = QRectF(QPointF(pl, pt + (contentHeight - icon.height()) / 2), icon);

    const qreal textLeft = m_iconRect.left() + icon.width() + pl;
    const qreal arrowLeft = contentWidth - pr;
    // The texts stop 5 pixels short of the arrow: with equal side paddings the plain width
    // would run a few pixels under it.
    const qreal textWidth = qMax<qreal>(0, qMin(contentWidth - icon.width() - arrow.width() - m_iconRect.left() - 5,
                                                arrowLeft - 5 - textLeft));
    m_titleRect = QRectF(textLeft, pt, textWidth, QFontMetricsF(titleFont()).height());

    const qreal descriptionHeight = textHeight(descriptionFont(), textWidth, m_description, true) + 5;
    m_descriptionRect = QRectF(textLeft, m_titleRect.bottom(), textWidth, descriptionHeight);

    // Measured height first: the arrow is placed against the description, which sits at the top.
    // The row always holds its whole symbol, even when the texts are shorter than it.
    setImplicitHeight(qMax(m_descriptionRect.top() + descriptionHeight - 5 + pb, pt + icon.height() + pb));
    m_arrowRect = QRectF(QPointF(arrowLeft, qMax<qreal>(0, (m_descriptionRect.bottom() - arrow.height()) / 2)), arrow);
}
