#!/usr/bin/env python3
"""Writes the scenario that taps every site's symbol on the whole-park map and on each tour's
map, each tap where the window shows that symbol's middle, and expects that site's page.

usage: make_map_taps.py CONTENT.json LANGUAGE.json OUT.json

The sites and tours come from the content table and the texts from the language table, so a
site or tour added there is tapped too; where each symbol lies is read off the running app."""
import json
import sys


def main():
    content_file, language_file, out_file = sys.argv[1:4]
    with open(content_file, encoding="utf-8") as f:
        content = json.load(f)
    with open(language_file, encoding="utf-8") as f:
        texts = json.load(f)
    headings = {site["locationId"]: texts[site["heading"]] for site in content["sites"]}

    def tap_each(ids):
        steps = []
        for site_id in ids:
            heading = headings[site_id]
            steps += [
                {"tapAt": {"on": site_id}},
                {"waitForText": heading, "timeout": 4000},
                {"expectObject": "siteView"},
                {"back": True},
                {"waitForNoText": heading, "timeout": 4000},
                {"expectObject": "mapView"},
            ]
        return steps

    steps = [{"waitForText": texts["mapLabel"], "timeout": 8000}, {"tapText": texts["mapLabel"]}, {"wait": 600},
             {"expectObject": "mapView"}]
    steps += tap_each([site["locationId"] for site in content["sites"]])
    for tour in content["tours"]:
        title = texts[tour["title"]]
        steps += [{"tapText": texts["tourLabel"]}, {"waitForText": title, "timeout": 5000}, {"tapText": title},
                  {"wait": 600}, {"expectObject": "mapView"}]
        steps += tap_each(tour["locationIds"])
    with open(out_file, "w", encoding="utf-8") as f:
        json.dump(steps, f, ensure_ascii=False, indent=0)


if __name__ == "__main__":
    main()
