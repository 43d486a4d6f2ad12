#pragma once

#include "app/model/NearestSite.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class SiteVo;

// What the map's small bar over the map says: the site to walk to, its distance and the
// direction to it from north, or that every site is visited. On the plain map that is the
// nearest unvisited site of those shown; on a tour's map the tour's next one in its own order
// (TourGuide), with its place in the tour ("3 of 6"). Hidden until a position has come.
// Each part says it changed only when it is different, so a fix that keeps the same texts lays
// nothing out again, and a new distance only the line that shows it. The shown distance moves in
// steps (DistanceText::stepped), so most steps of a walk change nothing on screen; the texts are
// made again only when what they say has changed.
class NextSiteModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the map screen")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool allVisited READ allVisited NOTIFY changed)
    Q_PROPERTY(QString siteName READ siteName NOTIFY changed)
    // Follows the fix by two degrees or more: a smaller turn moves the arrow's tip by less than a
    // pixel, and every turn draws the bar again.
    Q_PROPERTY(double bearing READ bearing NOTIFY bearingChanged)
    // The site's place in the tour, "3 of 6"; empty on the plain map.
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    // The line the bar shows; its distance changes every few steps, the rest seldom.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    // The same in words, for a screen reader: "Next site: Korphällen, 350 metres, south-west".
    // Apart from the shown texts: its whole metres change with nearly every step.
    Q_PROPERTY(QString spokenText READ spokenText NOTIFY spokenTextChanged)
public:
    // The chosen language's texts; each "%1"-style pattern is a key of the language table.
    struct Texts {
        QLocale locale;
        QString allVisited;   // "All sites visited"
        QString stop;         // "%1 of %2"
        QString stopSpoken;   // "stop %1 of %2"
        QString spoken;       // "Next site: %1, %2, %3" (name, distance, direction)
        QString metre;        // "1 metre"
        QString metres;       // "%1 metres"
        QString kilometres;   // "%1 kilometres"
        QStringList directions; // north, north-east, ... north-west: eight, clockwise
    };

    explicit NextSiteModel(QObject *parent = nullptr) : QObject(parent) {}

    void setTexts(const Texts &texts);
    // The sites the bar chooses among, in list order; `tourOrder` the tour's sites in the
    // tour's order, or empty on the plain map.
    void setCandidates(const QList<SiteVo *> &sites, const QList<SiteVo *> &tourOrder = {});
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
    double bearing() const { return m_shownBearing; }
    QString progressText() const { return m_progressText; }
    QString text() const { return m_text; }
    QString spokenText() const { return m_spoken; }
    SiteVo *site() const { return m_site; }
    double metres() const { return m_metres; }
    // The place in the tour (1-based) of the site named, and the tour's length; 0 without a tour.
    int stop() const { return m_stop; }
    int stops() const { return m_stops; }

    // A bearing as one of the eight directions of the texts (north for 337.5° to 22.5°).
    static int directionIndex(double bearing);
    // A distance in words: whole metres under a kilometre, else kilometres with one decimal.
    static QString spokenDistance(double metres, const Texts &texts);

    static constexpr double BEARING_STEP = 2.0; // degrees

signals:
    void changed();
    void bearingChanged();
    void textChanged();
    void spokenTextChanged();

private:
    // What the spoken line says, in numbers: it is made again only when one of them changes.
    struct SpokenKey {
        const SiteVo *site = nullptr;
        qint64 distance = -1;  // whole metres under a kilometre, else tenths of a kilometre + a bias
        int direction = -1;
        int stop = 0;
        bool operator!=(const SpokenKey &o) const
        {
            return site != o.site || distance != o.distance || direction != o.direction || stop != o.stop;
        }
    };
    QString makeText() const;
    QString makeSpokenText() const;
    SpokenKey spokenKey() const;

    Texts m_texts;
    // The texts changed (or the bar was hidden): everything is made again on the next refresh.
    bool m_stale = true;
    double m_shownMetres = qQNaN();
    const SiteVo *m_namedSite = nullptr;
    QString m_text;
    QString m_spoken;
    SpokenKey m_spokenKey;
    QList<QPointer<SiteVo>> m_candidates;
    QList<QPointer<SiteVo>> m_tour;
    double m_latitude = qQNaN();
    double m_longitude = qQNaN();
    bool m_shown = false;
    bool m_allVisited = false;
    QPointer<SiteVo> m_site;
    QString m_siteName;
    QString m_distanceText;
    QString m_progressText;
    double m_bearing = 0;
    double m_shownBearing = 0;
    double m_metres = 0;
    int m_stop = 0;
    int m_stops = 0;
};
