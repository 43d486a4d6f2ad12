#!/usr/bin/env python3
"""Pan and pinch frame times, and memory, of the map screen against a bare Image in a
Flickable of the same picture, in one run.

Each run starts bench_map_frames once per mode, alternating, so that the machine's state
affects both alike. Both programs start zoomed in to twice the fit, script the same pan and
pinch, one step per frame, and report the time between swapped frames (median, 95th percentile
and slowest frame); a step that leaves the picture where it was fails the run, in either
program. Qt's wait between frames on the offscreen platform is set to zero in both, so the
times are what the frames cost. The ratios are taken run by run (each against the baseline of
its own run) and printed as min / median / max over the runs: the map's frame time over the
baseline's (goal <= 1.2), the same with a walked track of 10 000 points winding over the whole
map (goal <= 1.2), the slowest frame of each beside them, and the map screen's added memory over
the decoded map picture (goal <= 1.5): the anonymous resident memory (heap and textures; code
pages that a first use brings in are left out, as they are shared and come back from the
files), and all resident pages for reference. Both show the same picture, drawn at twice its
map pixels.

With --instructions each mode also runs once under valgrind's callgrind (Debian's valgrind),
counting the instructions of the timed frames only: a figure the machine's load does not move.

usage: run.py BUILD_DIR [--runs N] [--frames N] [--device NAME] [--instructions]
"""
import argparse
import glob
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

MODES = ("baseline", "map", "track")


def run(command, mode, env):
    out = subprocess.run(command, env=env, capture_output=True, text=True, timeout=1800)
    if out.returncode != 0:
        sys.exit(f"{' '.join(command)} failed: {out.stderr.strip()[-2000:]}")
    for line in out.stdout.splitlines():
        if line.startswith("{"):
            result = json.loads(line)
            if result["stillSteps"]:
                sys.exit(f"{mode}: {result['stillSteps']} of {result['steps']} steps left the picture where it was "
                         f"(steps {result['stillAt']}…): their frames show nothing new")
            return result
    sys.exit(f"{mode} printed no result")


def instructions(program, mode, frames, device, env):
    """The instructions of the timed frames, from callgrind's dump at their end."""
    with tempfile.TemporaryDirectory() as out_dir:
        out = os.path.join(out_dir, "callgrind.out")
        command = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", "--dump-line=no",
                   program, "--mode", mode, "--frames", str(frames), "--device", device]
        result = run(command, mode, env)
        for path in glob.glob(out + "*"):
            with open(path) as dump:
                text = dump.read()
            if "timed frames" not in text:
                continue
            # "totals:" is the sum of the dump's own costs; the header's "summary:" came out far
            # larger than that sum with the raster threads running, so it is not used.
            for line in text.splitlines():
                if line.startswith("totals:"):
                    return int(line.split()[1]) / result["frames"]
    sys.exit(f"{mode}: callgrind wrote no dump of the timed frames")


def spread(values):
    return f"{min(values):.2f} / {statistics.median(values):.2f} / {max(values):.2f}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--frames", type=int, default=480)
    parser.add_argument("--device", default="iphone")
    parser.add_argument("--instructions", action="store_true")
    args = parser.parse_args()

    program = os.path.join(args.build, "bench", "map_frames", "bench_map_frames")
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    # No floor under the frames: Qt's offscreen platform waits 5 ms between updates by default.
    env["QT_QPA_UPDATE_IDLE_TIME"] = "0"
    # Both draw at the profile's density, as the app does headless, so both fill as many pixels.
    env["QT_SCALE_FACTOR"] = {"iphone": "2", "android": "1.5"}.get(args.device, "1")

    results = {mode: [] for mode in MODES}
    for _ in range(args.runs):
        for mode in MODES:
            command = [program, "--mode", mode, "--frames", str(args.frames), "--device", args.device]
            results[mode].append(run(command, mode, env))

    def values(mode, key):
        return [r[key] for r in results[mode]]

    def ratios(mode, key, over="baseline"):
        return [m[key] / b[key] for m, b in zip(results[mode], results[over])]

    print(f"{args.runs} runs of {args.frames} frames, from twice the fit; every step moved the picture in every run. "
          "Figures are min / median / max over the runs.")
    for mode, name in (("baseline", "Image in Flickable"), ("map", "map"), ("track", "map with a 10 000-point track")):
        print(f"{name}: median frame {spread(values(mode, 'medianMs'))} ms, 95th percentile "
              f"{spread(values(mode, 'p95Ms'))} ms, slowest frame {spread(values(mode, 'maxMs'))} ms")
    print(f"map / baseline median frame time: {spread(ratios('map', 'medianMs'))} (goal <= 1.2)")
    print(f"map with a 10 000-point track / baseline median frame time: {spread(ratios('track', 'medianMs'))} (goal <= 1.2)")
    print(f"map / baseline 95th percentile: {spread(ratios('map', 'p95Ms'))}; with the track {spread(ratios('track', 'p95Ms'))}")
    print(f"map / baseline slowest frame: {spread(ratios('map', 'maxMs'))}; with the track {spread(ratios('track', 'maxMs'))}")

    decoded = results["map"][0]["decodedPictureKiB"]
    added = [v / decoded for v in values("map", "addedKiB")]
    print(f"memory added (anonymous): map screen {spread([v / 1024 for v in values('map', 'addedKiB')])} MiB, "
          f"with the track {spread([v / 1024 for v in values('track', 'addedKiB')])} MiB, Image in Flickable "
          f"{spread([v / 1024 for v in values('baseline', 'addedKiB')])} MiB, decoded map picture {decoded / 1024:.1f} MiB")
    print(f"all resident pages added (code and files included): map screen "
          f"{spread([v / 1024 for v in values('map', 'addedResidentKiB')])} MiB, Image in Flickable "
          f"{spread([v / 1024 for v in values('baseline', 'addedResidentKiB')])} MiB")
    print(f"map screen memory / decoded picture ratio: {spread(added)} (goal <= 1.5)")

    if args.instructions:
        if not shutil.which("valgrind"):
            sys.exit("--instructions needs valgrind (Debian's valgrind package)")
        frames = min(args.frames, 120)
        counts = {mode: instructions(program, mode, frames, args.device, env) for mode in MODES}
        print(f"instructions per frame ({frames} frames under callgrind): map {counts['map'] / 1e6:.2f} M, "
              f"with the track {counts['track'] / 1e6:.2f} M, Image in Flickable {counts['baseline'] / 1e6:.2f} M; "
              f"ratios {counts['map'] / counts['baseline']:.2f} / {counts['track'] / counts['baseline']:.2f}")


if __name__ == "__main__":
    main()
