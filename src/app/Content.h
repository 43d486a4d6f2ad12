#pragma once

#include <QString>
#include <QVariantList>

// The park's built-in content: the map calibration, the tours and the sites, read from
// assets/content/content.json. Rows are maps of texts (numbers as decimal texts) and lists;
// they carry no visible text, only keys into the language tables.
class Content
{
public:
    static inline const QString PATH = QStringLiteral(":/assets/content/content.json");

    // The built-in tables, read once for the run. The lists are handed out as copies, so no
    // reader can change what the next one gets.
    static const Content &builtIn();

    // Reads the built-in tables anew.
    Content();
    // Reads the tables from another file; a missing or unreadable file gives empty tables.
    explicit Content(const QString &path);

    // Four rows: the calibrated area's south-west, north-west, south-east and north-east
    // corners, in that order, each with longitude, latitude, east and north.
    QVariantList mapCoordinateInfo() const { return m_mapCoordinateInfo; }
    QVariantList tours() const { return m_tours; }
    QVariantList sites() const { return m_sites; }

private:
    QVariantList m_mapCoordinateInfo;
    QVariantList m_tours;
    QVariantList m_sites;
};
