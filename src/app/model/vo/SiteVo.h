#pragma once

#include "Text.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QStringList>
#include <QVariant>

#include <limits>
#include <memory>

class IIterator;

// A site of interest. The map's marker for the site listens to complete(), which every
// assignment of `completed` announces, even of the value it already has.
class SiteVo : public QObject
{
    Q_OBJECT
public:
    explicit SiteVo(QObject *parent = nullptr);
    ~SiteVo() override;

    double longitudeTop() const { return m_longitudeTop; }
    void setLongitudeTop(double value) { m_longitudeTop = value; }
    double lattitudeLeft() const { return m_lattitudeLeft; }
    void setLattitudeLeft(double value) { m_lattitudeLeft = value; }
    double longitudeBottom() const { return m_longitudeBottom; }
    void setLongitudeBottom(double value) { m_longitudeBottom = value; }
    double lattitudeRight() const { return m_lattitudeRight; }
    void setLattitudeRight(double value) { m_lattitudeRight = value; }

    bool completed() const { return m_completed; }
    // Stores the value first, so that listeners read the new state.
    void setCompleted(bool completed);
    bool visited() const { return m_visited; }
    void setVisited(bool visited) { m_visited = visited; }
    // When the visit was detected, milliseconds since the epoch; 0 when not known (a site
    // visited before the time was kept, or not visited).
    qint64 visitedAt() const { return m_visitedAt; }
    void setVisitedAt(qint64 ms) { m_visitedAt = ms > 0 ? ms : 0; }

    const Text &description() const { return m_description; }
    void setDescription(const Text &description) { m_description = description; }
    const Text &locationId() const { return m_locationId; }
    void setLocationId(const Text &locationId) { m_locationId = locationId; }
    // "geo", "vatten", "kultur" or "bio"; "avatar" for the visitor's own marker.
    const Text &theme() const { return m_theme; }
    void setTheme(const Text &theme) { m_theme = theme; }
    const Text &heading() const { return m_heading; }
    void setHeading(const Text &heading) { m_heading = heading; }
    const Text &subHeading() const { return m_subHeading; }
    void setSubHeading(const Text &subHeading) { m_subHeading = subHeading; }
    const QStringList &images() const { return m_images; }
    void setImages(const QStringList &images) { m_images = images; }
    const QStringList &images_thumb() const { return m_imagesThumb; }
    void setImages_thumb(const QStringList &thumbs) { m_imagesThumb = thumbs; }

    double east() const { return m_east; }
    void setEast(double east) { m_east = east; }
    double north() const { return m_north; }
    void setNorth(double north) { m_north = north; }

    // Position on the map picture, in picture pixels; set by the map screen.
    QPointF locationPoint() const { return m_locationPoint; }
    void setLocationPoint(const QPointF &point) { m_locationPoint = point; }

    // The site's entry in data.json: "visited", "completed" and "locationId", and "visitedAt"
    // when the time of the visit is known.
    QJsonObject getData() const;
    // Copies the position's first corner, the texts the screens show of a chosen site and the
    // two flags; everything else (subHeading, pictures, map position) starts afresh.
    std::unique_ptr<SiteVo> clone() const;
    // A new cursor over the site's own pictures list, shared with the record.
    std::unique_ptr<IIterator> getPicturesIterator() const;

signals:
    void complete();

private:
    double m_longitudeTop = 0;
    double m_lattitudeLeft = 0;
    double m_longitudeBottom = 0;
    double m_lattitudeRight = 0;
    bool m_completed = false;
    bool m_visited = false;
    qint64 m_visitedAt = 0;
    Text m_description = QString();
    Text m_locationId = QString();
    Text m_theme;
    Text m_heading;
    Text m_subHeading;
    QStringList m_images;
    QStringList m_imagesThumb;
    double m_east = std::numeric_limits<double>::quiet_NaN();
    double m_north = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<QList<QVariant>> m_pictures = std::make_shared<QList<QVariant>>();
    QPointF m_locationPoint;
};
