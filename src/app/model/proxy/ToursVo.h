#pragma once

#include "OwnedRecordList.h"
#include "app/model/vo/TourVo.h"
#include "lib/hub/Proxy.h"

#include <QList>
#include <QVariant>

#include <memory>

class IIterator;

// All tours, in content order. The proxy owns the records; iterators share its list.
class ToursVo : public Proxy
{
    Q_OBJECT
public:
    static inline const QString NAME = QStringLiteral("ToursVo");

    // Takes ownership of the tours.
    explicit ToursVo(const QList<TourVo *> &tours = {}, const QString &name = NAME) : Proxy(name), m_tours(tours) {}

    QList<TourVo *> toursList() const { return m_tours.records(); }
    std::unique_ptr<IIterator> getToursIterator() const { return m_tours.iterator(); }

    // The first tour with this reward id, or none.
    TourVo *getTourVoByRewardId(const QString &rewardId) const;
    // The map window of the first tour with this id (the tour's own field), or none.
    MapInfoVo *getMapZoomPropertiesByTour(const QString &tourId) const;
    // Marks each tour completed when all its sites are, by the sites registered in the hub;
    // without them the tours keep their flags.
    void setVisited();

    // The list of records itself, as a QVariantList of TourVo pointers.
    QVariant getData() const override { return m_tours.data(); }

private:
    OwnedRecordList<TourVo> m_tours;
};
