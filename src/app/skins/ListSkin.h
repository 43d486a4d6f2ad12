#pragma once

#include "PaintedSkin.h"

#include <QtQml/qqmlregistration.h>

// The background of a list: the style's "contentBackgroundColor" at "contentBackgroundAlpha"
// (inset by a pixel when "borderVisible") and, when "borderVisible", a 1-pixel "borderColor"
// border at "borderAlpha". The rows themselves are the list's; the skin asks for at least the
// minimum width and shows half opaque while disabled.
class ListSkin : public PaintedSkin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName NOTIFY styleNameChanged)
    // How far the rows stay inside the list on each side, so that they leave its border showing.
    Q_PROPERTY(qreal contentInset READ contentInset NOTIFY styleNameChanged)
public:
    static constexpr int MINIMUM_WIDTH = 112;
    static constexpr int MINIMUM_ROWS = 5;

    explicit ListSkin(QQuickItem *parent = nullptr);

    QString styleName() const { return m_styleName; }
    void setStyleName(const QString &name);

    bool borderVisible() const;
    qreal contentInset() const { return insetFor(borderVisible()); }
    static qreal insetFor(bool borderVisible) { return borderVisible ? 1 : 0; }
    // The content background's rectangle, which is also where the rows go.
    static QRectF contentRect(const QRectF &area, bool borderVisible);

    void paint(QPainter *painter) override;

signals:
    void styleNameChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    QString m_styleName;
};
