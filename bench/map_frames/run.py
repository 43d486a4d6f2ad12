#!/usr/bin/env python3
"""Pan and pinch frame times, and memory, of the map screen against a bare Image in a
Flickable of the same picture, in one run.

Each run starts bench_map_frames once per mode, alternating, so that the machine's state
affects both alike; each program scripts the same pan and pinch, one step per frame, and
reports the time between swapped frames (median, 95th percentile and slowest frame) and the
memory its screen added: the anonymous
resident memory (heap and textures; code pages that a first use brings in are left out, as
they are shared and come back from the files), and all resident pages for reference. The script
prints the medians and three ratios: the map's frame time over the baseline's (goal <= 1.2), the
same with a walked track of 10 000 points winding over the whole map (goal <= 1.2), and the map
screen's added memory over the decoded map picture (goal <= 1.5). Beside each median ratio stand
the slowest cases: the runs' slowest median, 95th percentile and single frame, mode by mode. Both
modes show the same picture, drawn at twice its map pixels, at the same fit scale.

usage: run.py BUILD_DIR [--runs N] [--frames N] [--device NAME]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys


def run(program, mode, frames, device, env):
    out = subprocess.run([program, "--mode", mode, "--frames", str(frames), "--device", device],
                         env=env, capture_output=True, text=True, timeout=300)
    if out.returncode != 0:
        sys.exit(f"{program} --mode {mode} failed: {out.stderr.strip()}")
    for line in out.stdout.splitlines():
        if line.startswith("{"):
            return json.loads(line)
    sys.exit(f"{program} --mode {mode} printed no result")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--frames", type=int, default=480)
    parser.add_argument("--device", default="iphone")
    args = parser.parse_args()

    program = os.path.join(args.build, "bench", "map_frames", "bench_map_frames")
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    # Both draw at the profile's density, as the app does headless, so both fill as many pixels.
    env["QT_SCALE_FACTOR"] = {"iphone": "2", "android": "1.5"}.get(args.device, "1")

    results = {"map": [], "track": [], "baseline": []}
    for _ in range(args.runs):
        for mode in ("baseline", "map", "track"):
            results[mode].append(run(program, mode, args.frames, args.device, env))

    def median(mode, key):
        return statistics.median(r[key] for r in results[mode])

    def worst(mode, key):
        return max(r[key] for r in results[mode])

    base_ms, map_ms = median("baseline", "medianMs"), median("map", "medianMs")
    base_mean, map_mean = median("baseline", "meanMs"), median("map", "meanMs")
    added = median("map", "addedKiB")
    base_added = median("baseline", "addedKiB")
    added_all = median("map", "addedResidentKiB")
    base_added_all = median("baseline", "addedResidentKiB")
    decoded = results["map"][0]["decodedPictureKiB"]
    print(f"frame time, median of medians: map {map_ms:.2f} ms, Image in Flickable {base_ms:.2f} ms "
          f"(means {map_mean:.2f} / {base_mean:.2f} ms)")
    print(f"map / baseline frame time ratio: {map_ms / base_ms:.2f} (goal <= 1.2)")
    track_ms = median("track", "medianMs")
    print(f"track: median {track_ms:.2f} ms, mean {median('track', 'meanMs'):.2f} ms")
    print(f"map with a 10 000-point track / baseline frame time ratio: {track_ms / base_ms:.2f} (goal <= 1.2); "
          f"its screen added {median('track', 'addedKiB') / 1024:.1f} MiB")
    for key, what in (("medianMs", "slowest run's median"), ("p95Ms", "slowest 95th percentile"),
                      ("maxMs", "slowest frame")):
        b, m, t = worst("baseline", key), worst("map", key), worst("track", key)
        print(f"{what}: map {m:.2f} ms, track {t:.2f} ms, Image in Flickable {b:.2f} ms "
              f"(ratios {m / b:.2f} / {t / b:.2f})")
    print(f"memory added (anonymous): map screen {added / 1024:.1f} MiB, Image in Flickable {base_added / 1024:.1f} MiB, "
          f"decoded map picture {decoded / 1024:.1f} MiB")
    print(f"all resident pages added (code and files included): map screen {added_all / 1024:.1f} MiB, "
          f"Image in Flickable {base_added_all / 1024:.1f} MiB ({added_all / decoded:.2f} x the picture)")
    print(f"map screen memory / decoded picture ratio: {added / decoded:.2f} (goal <= 1.5); "
          f"largest of the runs {worst('map', 'addedKiB') / decoded:.2f}")


if __name__ == "__main__":
    main()
