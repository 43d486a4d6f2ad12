#pragma once

#include "app/model/NearestSite.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class SiteVo;

// What the map's small bar over the map says: the nearest unvisited site of the sites shown,
// its distance and the direction to it from north, or that every site is visited. Hidden until
// a position has come.
class NextSiteModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the map screen")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool allVisited READ allVisited NOTIFY changed)
    Q_PROPERTY(QString siteName READ siteName NOTIFY changed)
    Q_PROPERTY(QString distanceText READ distanceText NOTIFY changed)
    Q_PROPERTY(double bearing READ bearing NOTIFY changed)
    // The whole line, for the screen reader.
    Q_PROPERTY(QString text READ text NOTIFY changed)
public:
    explicit NextSiteModel(QObject *parent = nullptr) : QObject(parent) {}

    // The texts of the chosen language: its number format and the all-visited line.
    void setLanguage(const QLocale &locale, const QString &allVisitedText);
    // The sites the bar chooses among, in list order.
    void setCandidates(const QList<SiteVo *> &sites);
    // A new position; NaN hides nothing once shown and changes nothing.
    void update(double latitude, double longitude);
    // Chooses again from the last position (a site was visited, or the candidates changed).
    void refresh();
    // Hidden again until the next position.
    void forget();

    bool shown() const { return m_shown; }
    bool allVisited() const { return m_allVisited; }
    QString siteName() const { return m_siteName; }
    QString distanceText() const { return m_distanceText; }
    double bearing() const { return m_bearing; }
    QString text() const;
    SiteVo *site() const { return m_site; }
    double metres() const { return m_metres; }

signals:
    void changed();

private:
    QLocale m_locale;
    QString m_allVisitedText;
    QList<QPointer<SiteVo>> m_candidates;
    double m_latitude = qQNaN();
    double m_longitude = qQNaN();
    bool m_shown = false;
    bool m_allVisited = false;
    QPointer<SiteVo> m_site;
    QString m_siteName;
    QString m_distanceText;
    double m_bearing = 0;
    double m_metres = 0;
};
