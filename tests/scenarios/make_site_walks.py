#!/usr/bin/env python3
"""Writes site_walk_english.json and site_walk_swedish.json: the plain map, then every site of
the park in turn: a fix on the site, its arrival prompt, "Read more", the site page checked for
readability and drawn, back to the map. Run it again when the park's sites change."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
HERE = pathlib.Path(__file__).resolve().parent


def steps(language):
    words = json.loads((ROOT / "assets/language" / f"{language}.json").read_text(encoding="utf-8"))
    sites = json.loads((ROOT / "assets/content/content.json").read_text(encoding="utf-8"))["sites"]
    out = [
        {"waitForText": words["mapLabel"], "timeout": 10000},
        {"wait": 300},
        {"tapText": words["mapLabel"]},
        {"wait": 800},
        {"expectObject": "mapView"},
    ]
    for site in sites:
        title = words[site["heading"]]
        out += [
            {"position": {"latitude": float(site["lattitudeLeft"]), "longitude": float(site["longitudeTop"])}},
            {"waitForText": title, "timeout": 4000},
            {"tapText": words["readMoreLabel"]},
            {"waitForNoText": words["readMoreLabel"], "timeout": 4000},
            {"wait": 150},
            {"expectObject": "siteView"},
            {"expectText": title},
            {"screenshot": f"site_{site['locationId']}.png"},
            {"expectReadable": True},
            {"back": True},
            {"wait": 150},
            {"expectObject": "mapView"},
        ]
    return out


for language in ("english", "swedish"):
    lines = ",\n".join("  " + json.dumps(step, ensure_ascii=False) for step in steps(language))
    (HERE / f"site_walk_{language}.json").write_text(f"[\n{lines}\n]\n", encoding="utf-8")
