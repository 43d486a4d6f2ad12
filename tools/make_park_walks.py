#!/usr/bin/env python3
"""Writes the park's two demonstration walks for `vildra --gps-replay` from the tours' routes.

usage: make_park_walks.py [--tour t001] [--step METRES]

assets/nmea/<tour>_three_sites.nmea follows the tour from its start past its first three
sites; assets/nmea/<tour>_whole_tour.nmea walks the whole route. Points are taken every STEP
metres along the route (default 1.4, a walking pace at one point a second), and every vertex of
the route is kept, so the walk passes each site.

Each fix is off the route as a phone's is: an error that drifts over tens of seconds, as large as
the fix's HDOP says (a few metres), and an HDOP that rises under the trees and falls in the open.
The replay reads the HDOP with a user-equivalent range error of UERE metres (ReplayPositionSource),
which makes it the fix's accuracy. The noise is seeded: a second run writes the same walks.
"""
import argparse
import datetime
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_nmea_walk  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KNOTS_PER_METRE_PER_SECOND = 1.943844
EARTH_RADIUS = 6371008.8
# The replay's user-equivalent range error (src/lib/util/ReplayPositionSource.h), metres: Qt
# reports a fix's accuracy as 2 x HDOP x UERE, the radius holding the true point 95 % of the time.
UERE = 2.5
DRIFT_SECONDS = 40.0   # how long the receiver's error takes to change
HDOP_RANGE = (0.7, 2.6)


def metres(a, b):
    """Short distances on the ground: local equirectangular, good to a few millimetres here."""
    lat = math.radians((a[0] + b[0]) / 2)
    dy = math.radians(b[0] - a[0]) * 6371008.8
    dx = math.radians(b[1] - a[1]) * 6371008.8 * math.cos(lat)
    return math.hypot(dx, dy)


def resample(route, step):
    points = [tuple(route[0])]
    for a, b in zip(route, route[1:]):
        length = metres(a, b)
        n = max(1, int(math.ceil(length / step)))
        for i in range(1, n + 1):
            f = i / n
            points.append((a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f))
    return points


def noisy(points, seed):
    """The points as a receiver reports them, with the HDOP and satellites of each fix."""
    rng = random.Random(seed)
    keep = math.exp(-1.0 / DRIFT_SECONDS)
    fresh = math.sqrt(1 - keep * keep)
    level = 0.0           # the HDOP's slow swing, in units of its spread
    east = north = 0.0    # the error, in units of one axis's deviation
    lat0 = math.radians(points[0][0])
    out, hdops, satellites = [], [], []
    for lat, lon in points:
        level = keep * level + fresh * rng.gauss(0, 1)
        low, high = HDOP_RANGE
        hdop = round(min(high, max(low, 1.15 + 0.35 * level + rng.gauss(0, 0.05))), 1)
        east = keep * east + fresh * rng.gauss(0, 1)
        north = keep * north + fresh * rng.gauss(0, 1)
        # A circular error whose root mean square is HDOP x UERE: each axis carries half.
        sigma = hdop * UERE / math.sqrt(2)
        dlat = math.degrees(north * sigma / EARTH_RADIUS)
        dlon = math.degrees(east * sigma / (EARTH_RADIUS * math.cos(lat0)))
        out.append((lat + dlat, lon + dlon))
        hdops.append(hdop)
        satellites.append(max(5, min(12, int(round(13 - 3 * hdop + rng.gauss(0, 0.6))))))
    return out, hdops, satellites


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--tour', default='t001')
    parser.add_argument('--step', type=float, default=1.4)
    parser.add_argument('--seed', type=int, default=20240601)
    args = parser.parse_args()

    with open(os.path.join(ROOT, 'assets', 'content', 'geography.json'), encoding='utf-8') as f:
        geography = json.load(f)
    with open(os.path.join(ROOT, 'assets', 'content', 'content.json'), encoding='utf-8') as f:
        content = json.load(f)
    tour = next(t for t in geography['tours'] if t['tourId'] == args.tour)
    sites = {s['locationId']: (float(s['lattitudeLeft']), float(s['longitudeTop'])) for s in content['sites']}
    route = [tuple(p) for p in tour['route']]

    # The short walk ends a little past the third site, at the next vertex of the route.
    third = sites[tour['siteIds'][2]]
    cut = min(range(len(route)), key=lambda i: metres(route[i], third))
    short = route[:min(len(route), cut + 2)]

    speed = args.step * KNOTS_PER_METRE_PER_SECOND
    start = datetime.datetime(2024, 6, 1, 10, 0, 0)
    for name, line in (('three_sites', short), ('whole_tour', route)):
        out = os.path.join(ROOT, 'assets', 'nmea', '%s_%s.nmea' % (args.tour, name))
        points = resample(line, args.step)
        reported, hdops, satellites = noisy(points, args.seed)
        with open(out, 'w', newline='\r\n') as f:
            f.write('\n'.join(make_nmea_walk.walk(reported, speed, start, 250.0, hdops, satellites)) + '\n')
        print('%s: %d points, %.0f m' % (os.path.relpath(out, ROOT), len(points),
                                          sum(metres(a, b) for a, b in zip(line, line[1:]))))
    return 0


if __name__ == '__main__':
    sys.exit(main())
