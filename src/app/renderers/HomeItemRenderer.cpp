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
    const QSizeF icon = iconSize();
    const QSizeF arrow = imageSize(m_arrowSource);

    const qreal textLeft = pl + icon.width() + pl;
    const qreal arrowLeft = contentWidth - pr;
    // The texts stop 5 pixels short of the arrow: with equal side paddings the plain width
    // would run a few pixels under it.
    const qreal textWidth = qMax<qreal>(0, qMin(contentWidth - icon.width() - arrow.width() - pl - 5,
                                                arrowLeft - 5 - textLeft));
    const qreal titleHeight = QFontMetricsF(titleFont()).height();
    const qreal descriptionHeight = textHeight(descriptionFont(), textWidth, m_description, true) + 5;
    // The texts as they show: the description's last 5 pixels are room, not ink.
    const qreal textBlock = titleHeight + descriptionHeight - 5;

    // Symbol, texts and arrow share one middle line, so a row reads as one line of things
    // whichever of symbol and texts is the taller; the row always holds its whole symbol.
    const qreal inner = qMax(textBlock, icon.height());
    const qreal middle = pt + inner / 2;
    setImplicitHeight(pt + inner + pb);
    m_iconRect = QRectF(QPointF(pl, middle - icon.height() / 2), icon);
    m_titleRect = QRectF(textLeft, middle - textBlock / 2, textWidth, titleHeight);
    m_descriptionRect = QRectF(textLeft, m_titleRect.bottom(), textWidth, descriptionHeight);
    m_arrowRect = QRectF(QPointF(arrowLeft, middle - arrow.height() / 2), arrow);
}
