#!/usr/bin/env python3
"""Start-up against a bare Qt Quick window, in one run.

Each program starts, shows its first frame and quits; the script times the whole process and
reads its peak resident memory, alternating the two programs so that the machine's state
affects both alike. It prints the medians and the ratios (app / bare window).

usage: run.py BUILD_DIR [--runs N] [--device NAME] [--instructions] [--later]

Without --later it measures the first start's way to the app's first frame. With --later it
measures a later start: data.json holds the chosen language, every site and 50 pictures, and
the time runs to the home screen's first frame, with every timer scaled to zero so that only
the work counts; it also prints the wall time a visitor waits with the real timers (the logo's
fade, the fixed pause, the slide).

With --instructions it also counts, under valgrind, the instructions each program runs up to
its first frame: a figure that does not move with the machine's load.
"""
import argparse
import json
import os
import re
import shutil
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


def instructions(argv, env):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + argv,
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        with open(out, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = re.match(r"summary:\s+(\d+)", line) or re.match(r"totals:\s+(\d+)", line)
                if m:
                    return int(m.group(1))
    sys.exit("valgrind gave no instruction count")


def later_start_state(root):
    """data.json of a visitor some days in: English, all sites with flags, 50 pictures."""
    with open(os.path.join(root, "assets", "content", "content.json"), encoding="utf-8") as f:
        sites = [row["locationId"] for row in json.load(f)["sites"]]
    return {
        "language": "english",
        "sites": [{"locationId": s, "visited": i % 2 == 0, "completed": i % 4 == 0} for i, s in enumerate(sites)],
        "imagesInfo": [{"name": f"Tue May {1 + i % 28} 09:05:03 GMT+0200 2026", "url": f"file:///nowhere/{1700000000000 + i}.jpg",
                        "comments": "Utsikt" if i % 3 == 0 else None, "latitude": "60.1", "longitude": "15.2",
                        "orientation": (1, 6, 8, 3)[i % 4]} for i in range(50)],
    }


def private_dir(data, device):
    return os.path.join(data, "Library", "PrivateDocuments") if device == "iphone" else os.path.join(data, "AppData")


def environment(device):
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    # Both draw at the profile's density, as the app does headless, so both fill as many pixels.
    env["QT_SCALE_FACTOR"] = {"iphone": "2", "android": "1.5"}.get(device, "1")
    return env


def compare(bare, app, runs):
    """Alternates the two programs `runs` times; answers the medians (ms, MiB) of each."""
    bare(), app()  # warm the file cache for both, so that both starts are alike
    samples = {"bare": [], "app": []}
    for _ in range(runs):
        samples["bare"].append(bare())
        samples["app"].append(app())
    return {name: tuple(statistics.median(s[i] for s in runs_) for i in (0, 1)) for name, runs_ in samples.items()}


def report(medians, what):
    (bare_ms, bare_mb), (app_ms, app_mb) = medians["bare"], medians["app"]
    print(f"bare window: {bare_ms:.1f} ms to its first frame, {bare_mb:.1f} MiB peak")
    print(f"vildra:      {app_ms:.1f} ms to {what}, {app_mb:.1f} MiB peak")
    print(f"time ratio vildra/bare: {app_ms / bare_ms:.2f}")
    print(f"peak memory ratio vildra/bare: {app_mb / bare_mb:.2f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--device", default="iphone")
    parser.add_argument("--instructions", action="store_true")
    parser.add_argument("--later", action="store_true")
    args = parser.parse_args()
    if args.later:
        return later(args)

    env = environment(args.device)
    bare = [os.path.join(args.build, "bench", "startup", "bench_startup_bare_window")]
    with tempfile.TemporaryDirectory() as data:
        app = [os.path.join(args.build, "vildra"), "--exit-after-first-frame",
               "--device", args.device, "--data-dir", data]
        medians = compare(lambda: measure(bare, env), lambda: measure(app, env), args.runs)
        counts = None
        if args.instructions:
            if not shutil.which("valgrind"):
                sys.exit("--instructions needs valgrind")
            counts = (instructions(bare, env), instructions(app, env))
    report(medians, "its first frame (a first start)")
    if counts:
        print(f"instructions to first frame: bare {counts[0] / 1e6:.1f} M, vildra {counts[1] / 1e6:.1f} M, "
              f"ratio {counts[1] / counts[0]:.2f}")


def later(args):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    state = json.dumps(later_start_state(root), indent=4).encode()
    env = environment(args.device)
    bare = [os.path.join(args.build, "bench", "startup", "bench_startup_bare_window")]
    with tempfile.TemporaryDirectory() as tmp:
        def app_run(scale):
            # A fresh directory each run: nothing one start leaves may help the next.
            data = tempfile.mkdtemp(dir=tmp)
            os.makedirs(private_dir(data, args.device))
            with open(os.path.join(private_dir(data, args.device), "data.json"), "wb") as f:
                f.write(state)
            result = measure([os.path.join(args.build, "vildra"), "--exit-after-home", "--device", args.device,
                              "--data-dir", data], dict(env, VILDRA_TIME_SCALE=scale))
            shutil.rmtree(data)
            return result
        medians = compare(lambda: measure(bare, env), lambda: app_run("0"), args.runs)
        real = [app_run("1")[0] for _ in range(max(1, min(args.runs, 3)))]
    report(medians, "the home screen's first frame on a later start (timers at zero)")
    print(f"wall time a visitor waits for the home screen (real timers): {statistics.median(real):.0f} ms")


if __name__ == "__main__":
    main()
