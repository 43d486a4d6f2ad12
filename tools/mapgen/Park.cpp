/*
 * Reads the content and geography files into a Park and turns positions into map pixels on the
 * way. The map size and the calibration rows come first, because each later conversion uses the
 * calibration. Tours are joined from both files by their id. An unreadable file or a missing
 * calibration ends the load with false and a message, while fields missing further on become empty
 * or zero.
 */
#include "Park.h"

#include "app/gps/UTM.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Accepts only a JSON object at the top; a parse error gives a null document, which fails the same
// test. On failure out is left as it was.
static bool readJson(const QString &file, QJsonObject *out, QString *error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(file);
        return false;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (!doc.isObject()) {
        *error = QStringLiteral("%1: %2").arg(file, pe.errorString());
        return false;
    }
    *out = doc.object();
    return true;
}

// Takes a number stored either as a JSON number or as text: "12.5" and 12.5 both give 12.5.
// Missing values and text that is no number give 0.
static double number(const QJsonValue &v)
{
    return v.isString() ? v.toString().toDouble() : v.toDouble();
}

// Valid only once calibration is set, which load does before its first use.
QPointF Park::toPixel(double latitude, double longitude) const
{
    const UTM::Position p = UTM::dec2utm(latitude, longitude);
    return calibration.toPixel(p.easting, p.northing);
}

bool Park::load(const QString &contentFile, const QString &geographyFile, QString *error)
{
    QJsonObject content, geo;
    if (!readJson(contentFile, &content, error) || !readJson(geographyFile, &geo, error))
        return false;

    const QJsonObject map = geo.value(QStringLiteral("map")).toObject();
    mapSize = QSize(map.value(QStringLiteral("width")).toInt(), map.value(QStringLiteral("height")).toInt());
    metresPerPixel = map.value(QStringLiteral("metresPerPixel")).toDouble(5);

    // The calibration rows: the second is stored as bottomLeft (the area's north-west
    // corner), the third as topRight (its south-east corner).
    const QJsonArray rows = content.value(QStringLiteral("mapCoordinateInfo")).toArray();
    // A missing map object gives a size of 0 x 0, which counts as empty and is caught here, before
    // the calibration is built from it.
    if (rows.size() != 4 || mapSize.isEmpty()) {
        *error = QStringLiteral("no calibration or map size");
        return false;
    }
    const QJsonObject bl = rows.at(1).toObject(), tr = rows.at(2).toObject();
    calibration = MapCalibration::forMap(mapSize.width(), mapSize.height(),
                                         QPointF(number(bl.value(QStringLiteral("east"))), number(bl.value(QStringLiteral("north")))),
                                         QPointF(number(tr.value(QStringLiteral("east"))), number(tr.value(QStringLiteral("north")))));

    // Each point is a pair in the order latitude, longitude. A value that is no array gives an
    // empty polygon.
    auto line = [this](const QJsonValue &v) {
        QPolygonF out;
        for (const QJsonValue &p : v.toArray()) {
            const QJsonArray ll = p.toArray();
            out << toPixel(ll.at(0).toDouble(), ll.at(1).toDouble());
        }
        return out;
    };
    // Turns one array of the geography file into features. With the key "point" the polygon holds
    // a single point, so users read points[0]; with another key it holds the full line or ring.
    // Without a valueKey the value stays 0.
    auto features = [&](const char *key, const char *pointsKey, const char *valueKey) {
        QVector<Feature> out;
        for (const QJsonValue &v : geo.value(QLatin1String(key)).toArray()) {
            const QJsonObject o = v.toObject();
            Feature f;
            f.kind = o.value(QStringLiteral("kind")).toString();
            f.name = o.value(QStringLiteral("name")).toString();
            if (qstrcmp(pointsKey, "point") == 0) {
                const QJsonArray ll = o.value(QStringLiteral("point")).toArray();
                f.points << toPixel(ll.at(0).toDouble(), ll.at(1).toDouble());
            } else {
                f.points = line(o.value(QLatin1String(pointsKey)));
            }
            if (valueKey)
                f.value = o.value(QLatin1String(valueKey)).toDouble();
            if (o.contains(QStringLiteral("islands")))
                for (const QJsonValue &i : o.value(QStringLiteral("islands")).toArray()) {
                    // Islands are objects that carry their ring under "shore", while the pools
                    // below are bare lists of points. Both end up in inner.
                    f.inner << line(i.toObject().value(QStringLiteral("shore")));
                }
            if (o.contains(QStringLiteral("pools")))
                for (const QJsonValue &i : o.value(QStringLiteral("pools")).toArray())
                    f.inner << line(i);
            // A contour ring is named after its hill, so that the relief can match rings with the
            // spot height of the same name.
            if (qstrcmp(key, "contours") == 0)
                f.name = o.value(QStringLiteral("hill")).toString();
            // Appended for each parking place, even when it has no outline, so inner[0] may be an
            // empty polygon.
            if (qstrcmp(key, "parking") == 0)
                f.inner << line(o.value(QStringLiteral("outline")));
            out << f;
        }
        return out;
    };
    parkName = geo.value(QStringLiteral("park")).toObject().value(QStringLiteral("name")).toString();
    boundary = line(geo.value(QStringLiteral("park")).toObject().value(QStringLiteral("boundary")));
    lakes = features("lakes", "shore", "level");
    streams = features("streams", "line", "widthMetres");
    wetlands = features("wetlands", "outline", nullptr);
    openLand = features("openLand", "outline", nullptr);
    rock = features("rock", "outline", nullptr);
    cliffs = features("cliffs", "line", "heightMetres");
    contours = features("contours", "ring", "height");
    spotHeights = features("spotHeights", "point", "height");
    forest = features("forest", "outline", nullptr);
    paths = features("paths", "line", nullptr);
    roads = features("roads", "line", nullptr);
    parking = features("parking", "point", nullptr);
    buildings = features("buildings", "point", nullptr);
    places = features("places", "point", nullptr);

    // The windows are in the content file, the routes in the geography file. They are collected by
    // tour id first; a tour without a match gets an empty window.
    QHash<QString, QRectF> windows;
    for (const QJsonValue &v : content.value(QStringLiteral("tours")).toArray()) {
        const QJsonObject m = v.toObject().value(QStringLiteral("mapInfo")).toObject();
        windows.insert(v.toObject().value(QStringLiteral("tourId")).toString(),
                       QRectF(number(m.value(QStringLiteral("x"))), number(m.value(QStringLiteral("y"))),
                              number(m.value(QStringLiteral("width"))), number(m.value(QStringLiteral("height")))));
    }
    for (const QJsonValue &v : geo.value(QStringLiteral("tours")).toArray()) {
        const QJsonObject o = v.toObject();
        Tour t;
        t.tourId = o.value(QStringLiteral("tourId")).toString();
        t.overlay = o.value(QStringLiteral("overlay")).toString();
        for (const QJsonValue &s : o.value(QStringLiteral("siteIds")).toArray())
            t.siteIds << s.toString();
        t.route = line(o.value(QStringLiteral("route")));
        t.lengthMetres = o.value(QStringLiteral("lengthMetres")).toDouble();
        t.window = windows.value(t.tourId);
        // Tours, and the sites below, are appended, whereas the feature lists are replaced. Load
        // therefore expects a fresh Park.
        tours << t;
    }
    for (const QJsonValue &v : content.value(QStringLiteral("sites")).toArray()) {
        const QJsonObject o = v.toObject();
        Site s;
        s.id = o.value(QStringLiteral("locationId")).toString();
        s.theme = o.value(QStringLiteral("theme")).toString();
        s.east = number(o.value(QStringLiteral("east")));
        s.north = number(o.value(QStringLiteral("north")));
        s.latitude = number(o.value(QStringLiteral("lattitudeLeft")));
        s.longitude = number(o.value(QStringLiteral("longitudeTop")));
        s.pixel = calibration.toPixel(s.east, s.north);
        s.pixelFromLatLon = toPixel(s.latitude, s.longitude);
        for (const QJsonValue &i : o.value(QStringLiteral("images")).toArray())
            s.images << i.toString();
        for (const QJsonValue &i : o.value(QStringLiteral("images_thumb")).toArray())
            s.thumbs << i.toString();
        sites << s;
    }
    return true;
}

// Returns the first match or null. The pointer leads into sites, so it holds only until that
// vector changes.
const Site *Park::site(const QString &id) const
{
    for (const Site &s : sites)
        if (s.id == id)
            return &s;
    return nullptr;
}

// Kind and name must both match, since places of different kinds may share a name. Returns null
// when there is none.
const Feature *Park::place(const QString &kind, const QString &name) const
{
    for (const Feature &f : places)
        if (f.kind == kind && f.name == name)
            return &f;
    return nullptr;
}
