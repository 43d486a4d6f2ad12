#!/usr/bin/env python3
"""Cold start to the first frame: the app against a bare Qt Quick window, in one run.

Each program starts, shows its first frame and quits; the script times the whole process and
reads its peak resident memory, alternating the two programs so that the machine's state
affects both alike. It prints the medians and the ratios (app / bare window).

usage: run.py BUILD_DIR [--runs N] [--device NAME]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def measure(argv, env):
    start = time.perf_counter()
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed: {err.strip()}")
    return elapsed * 1000.0, usage.ru_maxrss / 1024.0  # ms, MiB


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--device", default="iphone")
    args = parser.parse_args()

    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    # Both draw at the profile's density, as the app does headless, so both fill as many pixels.
    env["QT_SCALE_FACTOR"] = {"iphone": "2", "android": "1.5"}.get(args.device, "1")
    bare = [os.path.join(args.build, "bench", "startup", "bench_startup_bare_window")]
    with tempfile.TemporaryDirectory() as data:
        app = [os.path.join(args.build, "vildra"), "--exit-after-first-frame",
               "--device", args.device, "--data-dir", data]
        measure(bare, env)  # warm the file cache for both, so that both starts are alike
        measure(app, env)
        samples = {"bare": [], "app": []}
        for _ in range(args.runs):
            samples["bare"].append(measure(bare, env))
            samples["app"].append(measure(app, env))

    def med(name, i):
        return statistics.median(s[i] for s in samples[name])

    bare_ms, app_ms = med("bare", 0), med("app", 0)
    bare_mb, app_mb = med("bare", 1), med("app", 1)
    print(f"bare window: {bare_ms:.1f} ms to first frame, {bare_mb:.1f} MiB peak")
    print(f"vildra:      {app_ms:.1f} ms to first frame, {app_mb:.1f} MiB peak")
    print(f"start-up time ratio vildra/bare: {app_ms / bare_ms:.2f}")
    print(f"peak memory ratio vildra/bare: {app_mb / bare_mb:.2f}")


if __name__ == "__main__":
    main()
