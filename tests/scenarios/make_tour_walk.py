#!/usr/bin/env python3
"""Writes the scenario that walks one tour in its own order: at each stop the arrival prompt,
closed, and then the next-site bar names the tour's next stop with its place ("3 of 8").

usage: make_tour_walk.py CONTENT.json LANGUAGE.json TOUR_ID OUT.json [SCREENSHOT_PREFIX]

Each stop is approached by a noisy fix on the way from the one before (left out where it would
come near another stop of the tour), then reached by a fix on the site itself."""
import json
import math
import random
import sys


def metres(a, b):
    dy = (a[0] - b[0]) * 111_400
    dx = (a[1] - b[1]) * 111_400 * math.cos(math.radians((a[0] + b[0]) / 2))
    return math.hypot(dx, dy)


def main():
    content_file, language_file, tour_id, out_file = sys.argv[1:5]
    prefix = sys.argv[5] if len(sys.argv) > 5 else tour_id
    with open(content_file, encoding="utf-8") as f:
        content = json.load(f)
    with open(language_file, encoding="utf-8") as f:
        texts = json.load(f)
    sites = {s["locationId"]: s for s in content["sites"]}
    tour = next(t for t in content["tours"] if t["tourId"] == tour_id)
    order = tour["locationIds"]
    where = {i: (float(sites[i]["lattitudeLeft"]), float(sites[i]["longitudeTop"])) for i in order}
    name = {i: texts[sites[i]["heading"]] for i in order}
    rnd = random.Random(tour_id)
    n = len(order)
    steps = [{"waitForText": texts["homeToursLabel"], "timeout": 8000}, {"tapText": texts["homeToursLabel"]},
             {"waitForText": texts[tour["title"]], "timeout": 5000}, {"tapText": texts[tour["title"]]},
             {"wait": 600}, {"expectObject": "mapView"}]
    for k, stop in enumerate(order):
        here = where[stop]
        if k > 0:
            before = where[order[k - 1]]
            t = 0.6
            fix = (before[0] + (here[0] - before[0]) * t + rnd.uniform(-4, 4) / 111_400,
                   before[1] + (here[1] - before[1]) * t + rnd.uniform(-4, 4) / 55_000)
            if all(metres(fix, where[o]) > 40 for o in order):
                steps += [{"position": {"latitude": round(fix[0], 7), "longitude": round(fix[1], 7), "accuracy": 9}},
                          {"wait": 100}, {"expectNoText": texts["readMoreLabel"]}]
        steps += [{"position": {"latitude": here[0], "longitude": here[1], "accuracy": 5}},
                  {"waitForText": name[stop], "timeout": 3000},
                  {"expectText": texts["readMoreLabel"]},
                  {"tapText": texts["closeLabel"]},
                  {"waitForNoText": texts["readMoreLabel"], "timeout": 3000}]
        if k + 1 < n:
            steps += [{"expectProperty": {"object": "nextSiteBar", "property": "siteName", "value": name[order[k + 1]]}},
                      {"expectProperty": {"object": "nextSiteProgress", "property": "text",
                                          "value": texts["tourStopLabel"].replace("%1", str(k + 2)).replace("%2", str(n))}}]
            if k == 1:
                steps += [{"screenshot": f"{prefix}_bar_progress.png"}, {"expectReadable": True}]
            if k == 2:
                # The tours list says how far the tour has come; back on its map the walk goes on.
                steps += [{"tapText": texts["tourLabel"]}, {"waitForText": texts[tour["title"]], "timeout": 5000},
                          {"expectText": texts["tourProgressLabel"].replace("%1", "3").replace("%2", str(n))},
                          {"screenshot": f"{prefix}_tours_progress.png"}, {"expectReadable": True},
                          {"tapText": texts[tour["title"]]}, {"wait": 600}, {"expectObject": "mapView"}]
        else:
            steps += [{"waitForText": texts["allSitesVisitedLabel"], "timeout": 2000},
                      {"screenshot": f"{prefix}_all_visited.png"}]
    with open(out_file, "w", encoding="utf-8") as f:
        json.dump(steps, f, ensure_ascii=False, indent=0)


if __name__ == "__main__":
    main()
