/*
 * Converts between degrees and the Swedish grid by running UTM's unscaled projection on GRS 80 and
 * putting this grid's own scale and false easting around it.
 */
#include "app/gps/Sweref99TM.h"

#include "app/gps/UTM.h"

Sweref99TM::GridPoint Sweref99TM::fromLatLon(double latitude, double longitude)
{
    UTM::Pair xy{};
    UTM::MapLatLonToXY(UTM::DegToRad(latitude), UTM::DegToRad(longitude), UTM::DegToRad(CENTRAL_MERIDIAN), xy,
                       UTM::GRS80);
    // The projection gives east first, the grid point takes north first.
    return {xy[1] * SCALE, xy[0] * SCALE + FALSE_EASTING};
}

Sweref99TM::Geodetic Sweref99TM::toLatLon(double northing, double easting)
{
    UTM::Pair latlon{};
    UTM::MapXYToLatLon((easting - FALSE_EASTING) / SCALE, northing / SCALE, UTM::DegToRad(CENTRAL_MERIDIAN), latlon,
                       UTM::GRS80);
    return {UTM::RadToDeg(latlon[0]), UTM::RadToDeg(latlon[1])};
}
