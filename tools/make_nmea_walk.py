#!/usr/bin/env python3
"""Writes a walk as an NMEA log: one GPRMC and one GPGGA sentence per point, 1 s apart.

usage: make_nmea_walk.py [--speed KNOTS] [--start 2024-06-01T10:00:00] [--altitude M] OUT LAT,LON [LAT,LON ...]

The replaying source paces itself by the sentences' times, so the walk plays at one point a
second. Latitudes and longitudes are decimal degrees (north and east positive).
"""
import argparse
import datetime
import math
import re
import sys


def checksum(body):
    value = 0
    for ch in body.encode('ascii'):
        value ^= ch
    return '%02X' % value


def sentence(body):
    return '$%s*%s' % (body, checksum(body))


def angle(value, degree_digits, positive, negative):
    """ddmm.mmmm (or dddmm.mmmm) and the hemisphere letter."""
    hemisphere = positive if value >= 0 else negative
    value = abs(value)
    degrees = int(value)
    minutes = round((value - degrees) * 60, 4)
    if minutes >= 60:  # rounding carried into the next degree
        degrees += 1
        minutes -= 60
    return '%0*d%07.4f' % (degree_digits, degrees, minutes), hemisphere


def bearing(a, b):
    lat1, lat2 = math.radians(a[0]), math.radians(b[0])
    dlon = math.radians(b[1] - a[1])
    y = math.sin(dlon) * math.cos(lat2)
    x = math.cos(lat1) * math.sin(lat2) - math.sin(lat1) * math.cos(lat2) * math.cos(dlon)
    return (math.degrees(math.atan2(y, x)) + 360) % 360


def point(text):
    try:
        lat, lon = (float(v) for v in text.split(','))
    except ValueError:
        raise argparse.ArgumentTypeError('%r is not LAT,LON' % text)
    if not (-90 <= lat <= 90 and -180 <= lon <= 180):
        raise argparse.ArgumentTypeError('%r is out of range' % text)
    return lat, lon


def walk(points, speed, start, altitude, hdops=None, satellites=None):
    """The sentences of a walk; `hdops` and `satellites`, one per point, default to 0.9 and 8."""
    lines = []
    for i, (lat, lon) in enumerate(points):
        hdop = hdops[i] if hdops else 0.9
        sats = satellites[i] if satellites else 8
        t = start + datetime.timedelta(seconds=i)
        hms = t.strftime('%H%M%S') + '.00'
        dmy = t.strftime('%d%m%y')
        la, ns = angle(lat, 2, 'N', 'S')
        lo, ew = angle(lon, 3, 'E', 'W')
        nxt = points[i + 1] if i + 1 < len(points) else None
        prev = points[i - 1] if i > 0 else None
        course = bearing((lat, lon), nxt) if nxt else (bearing(prev, (lat, lon)) if prev else 0.0)
        lines.append(sentence('GPRMC,%s,A,%s,%s,%s,%s,%.1f,%.1f,%s,,,A' % (hms, la, ns, lo, ew, speed, course, dmy)))
        lines.append(sentence('GPGGA,%s,%s,%s,%s,%s,1,%02d,%.1f,%.1f,M,0.0,M,,' % (hms, la, ns, lo, ew, sats, hdop, altitude)))
    return lines


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--speed', type=float, default=2.5, help='ground speed in knots (default 2.5)')
    parser.add_argument('--start', default='2024-06-01T10:00:00', help='UTC time of the first point')
    parser.add_argument('--altitude', type=float, default=20.0, help='metres above the geoid')
    parser.add_argument('out')
    parser.add_argument('points', nargs='+', type=point, metavar='LAT,LON')
    # A point such as -33.4,-70.6 would read as an option: pass the points after "--", in order.
    pointlike = re.compile(r'^-?[0-9.]+,')
    options = [a for a in argv if not pointlike.match(a)]
    points = [a for a in argv if pointlike.match(a)]
    args = parser.parse_args(options + ['--'] + points)
    start = datetime.datetime.fromisoformat(args.start)
    with open(args.out, 'w', newline='\r\n') as out:
        out.write('\n'.join(walk(args.points, args.speed, start, args.altitude)) + '\n')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
