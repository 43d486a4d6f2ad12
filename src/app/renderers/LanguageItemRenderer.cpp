/*
 * Places a row's symbol at the left and top paddings and the title to its right, with the row's
 * height set by the symbol and the vertical paddings alone.
 */
#include "LanguageItemRenderer.h"

#include <QFontMetricsF>

LanguageItemRenderer::LanguageItemRenderer(QQuickItem *parent) : ItemRenderer(parent) {}

void LanguageItemRenderer::doLayout()
{
    const qreal pl = styleSize(QStringLiteral("paddingLeft"));
    const qreal pr = styleSize(QStringLiteral("paddingRight"));
    const qreal pt = styleSize(QStringLiteral("paddingTop"));
    const qreal pb = styleSize(QStringLiteral("paddingBottom"));
    const QSizeF icon = iconSize();
    m_iconRect = QRectF(QPointF(pl, pt), icon);

    const qreal contentWidth = width() - pl - pr;
    const qreal lineHeight = QFontMetricsF(titleFont()).height() + 5;
    // The left padding counts twice, once through m_iconRect.left(): with padding 10 and a symbol
    // 32 wide the title starts at 10 + 10 + 32 + 5 = 57.
    const qreal left = pl + m_iconRect.left() + icon.width() + 5;
    m_titleRect = QRectF(left, m_iconRect.center().y() - lineHeight / 2,
                         qMax<qreal>(0, contentWidth - icon.width() - 10), lineHeight);

    setImplicitHeight(m_iconRect.bottom() + pb);
}
