#pragma once

#include "ItemRenderer.h"

#include <QVariantList>

class TourVo;

// A row of the tours list (the data is a TourVo): title, description, the small symbols of
// the tour's character, and on the right either the distance and time with the list arrow or,
// for a completed tour, the tick.
class TourItemRenderer : public ItemRenderer
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString description READ description NOTIFY rowDataChanged)
    Q_PROPERTY(QString distanceText READ distanceText NOTIFY rowDataChanged)
    Q_PROPERTY(bool completed READ completed NOTIFY laidOut)
    Q_PROPERTY(QUrl arrowSource READ arrowSource NOTIFY rowDataChanged)
    Q_PROPERTY(QUrl tickSource READ tickSource NOTIFY rowDataChanged)
    Q_PROPERTY(QVariantList icons READ icons NOTIFY laidOut)
    Q_PROPERTY(QRectF descriptionRect READ descriptionRect NOTIFY laidOut)
    Q_PROPERTY(QRectF distanceRect READ distanceRect NOTIFY laidOut)
    Q_PROPERTY(QRectF arrowRect READ arrowRect NOTIFY laidOut)
    Q_PROPERTY(QRectF tickRect READ tickRect NOTIFY laidOut)
    Q_PROPERTY(QFont descriptionFont READ descriptionFont NOTIFY laidOut)
    Q_PROPERTY(QFont distanceFont READ distanceFont NOTIFY laidOut)
    Q_PROPERTY(QColor descriptionColor READ descriptionColor CONSTANT)
    // How far a started tour has come, beside its symbols; empty for none.
    Q_PROPERTY(QString progressText READ progressText WRITE setProgressText NOTIFY laidOut)
    Q_PROPERTY(QRectF progressRect READ progressRect NOTIFY laidOut)
public:
    static inline const QColor DESCRIPTION_COLOR = QColor(0x39, 0x39, 0x39);

    explicit TourItemRenderer(QQuickItem *parent = nullptr);

    TourVo *tour() const { return m_tour; }
    QString description() const { return m_description; }
    // Distance above time; an empty distance leaves the first line empty.
    QString distanceText() const { return m_distanceText; }
    bool completed() const { return m_completed; }
    QUrl arrowSource() const { return m_arrowSource; }
    QUrl tickSource() const { return m_tickSource; }
    // One {source, rect} map per icon of the tour that the style knows, in the tour's order.
    QVariantList icons() const;
    QList<QRectF> iconRects() const { return m_iconRects; }
    QRectF descriptionRect() const { return m_descriptionRect; }
    QRectF distanceRect() const { return m_distanceRect; }
    QRectF arrowRect() const { return m_arrowRect; }
    QRectF tickRect() const { return m_tickRect; }
    QString progressText() const { return m_progressText; }
    void setProgressText(const QString &text);
    QRectF progressRect() const { return m_progressRect; }
    QFont descriptionFont() const { return ItemRenderer::descriptionFont(false); }
    QFont distanceFont() const { return ItemRenderer::descriptionFont(true); }
    QColor descriptionColor() const { return DESCRIPTION_COLOR; }

    // Looks at the tour's completed flag again: a change lays the row out with the mark.
    Q_INVOKABLE void refresh();

protected:
    void readData() override;
    bool canLayout() const override;
    void doLayout() override;
    int layoutKey() const override { return m_completed ? 1 : 0; }

private:
    TourVo *m_tour = nullptr;
    QString m_description;
    QString m_distanceText;
    bool m_completed = false;
    QUrl m_arrowSource;
    QUrl m_tickSource;
    QList<QUrl> m_iconSources;
    QList<QRectF> m_iconRects;
    QRectF m_descriptionRect;
    QRectF m_distanceRect;
    QRectF m_arrowRect;
    QRectF m_tickRect;
    QString m_progressText;
    QRectF m_progressRect;
};
