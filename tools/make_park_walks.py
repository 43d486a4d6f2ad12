#!/usr/bin/env python3
"""Writes the park's two demonstration walks for `vildra --gps-replay` from the tours' routes.

usage: make_park_walks.py [--tour t001] [--step METRES]

assets/nmea/<tour>_three_sites.nmea follows the tour from its start past its first three
sites; assets/nmea/<tour>_whole_tour.nmea walks the whole route. Points are taken every STEP
metres along the route (default 1.4, a walking pace at one point a second), and every vertex of
the route is kept, so the walk passes exactly through each site.
"""
import argparse
import datetime
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_nmea_walk  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KNOTS_PER_METRE_PER_SECOND = 1.943844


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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--tour', default='t001')
    parser.add_argument('--step', type=float, default=1.4)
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
        with open(out, 'w', newline='\r\n') as f:
            f.write('\n'.join(make_nmea_walk.walk(points, speed, start, 250.0)) + '\n')
        print('%s: %d points, %.0f m' % (os.path.relpath(out, ROOT), len(points),
                                          sum(metres(a, b) for a, b in zip(line, line[1:]))))
    return 0


if __name__ == '__main__':
    sys.exit(main())
