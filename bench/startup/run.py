#!/usr/bin/env python3
"""Start-up against a bare Qt Quick window, in one run.

Each program starts, shows a frame and quits the moment it is shown; the script times the whole
process and reads its peak resident memory, alternating the two programs run by run so that the
machine's state affects both alike. It prints each program's min / median / max, the ratio of
the medians and the ratio of the slowest runs.

usage: run.py BUILD_DIR [--runs N] [--device NAME] [--instructions] [--cold | --later]

Two starts are measured (both unless one is named):
- cold: a first start of a fresh installation (no data directory, an empty picture cache), to
  the first frame that shows something: the splash picture drawn over the whole window. The
  app ends only on a frame in which the splash is drawn, so an empty first frame cannot pass.
- later: data.json holds the chosen language, every site and 50 pictures, and the picture cache
  is the one an earlier start left; the time runs to the home screen's first frame, with every
  timer scaled to zero so that only the work counts. It also prints the wall time a visitor
  waits with the real timers (the logo's fade, the fixed pause, the slide).

The bare window is the same in both: one window with one rectangle, to its first frame. Both
run with Qt's idle update delay at zero (QT_QPA_UPDATE_IDLE_TIME=0), which otherwise adds the
same few milliseconds to every frame of either program.

With --instructions it also counts, under valgrind's callgrind, the instructions each program
runs (all threads) up to that frame: a figure that does not move with the machine's load.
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


def environment(device, cache):
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    # Both draw at the profile's density, as the app does headless, so both fill as many pixels.
    env["QT_SCALE_FACTOR"] = {"iphone": "2", "android": "1.5"}.get(device, "1")
    env["QT_QPA_UPDATE_IDLE_TIME"] = "0"
    env["XDG_CACHE_HOME"] = cache
    return env


def compare(bare, app, runs):
    """Alternates the two programs `runs` times; answers each one's samples (ms, MiB)."""
    bare(), app()  # warm the file cache for both, so that both starts are alike
    samples = {"bare": [], "app": []}
    for i in range(runs):
        # Which goes first alternates too: neither always follows the other.
        order = (("bare", bare), ("app", app)) if i % 2 == 0 else (("app", app), ("bare", bare))
        for name, run in order:
            samples[name].append(run())
    return samples


def spread(values):
    return f"{min(values):.1f} / {statistics.median(values):.1f} / {max(values):.1f}"


def report(samples, what, goal):
    bare_ms, bare_mb = [s[0] for s in samples["bare"]], [s[1] for s in samples["bare"]]
    app_ms, app_mb = [s[0] for s in samples["app"]], [s[1] for s in samples["app"]]
    print(f"  bare window, to its first frame: {spread(bare_ms)} ms, {spread(bare_mb)} MiB peak (min / median / max)")
    print(f"  vildra, to {what}: {spread(app_ms)} ms, {spread(app_mb)} MiB peak")
    print(f"  time ratio vildra/bare: median {statistics.median(app_ms) / statistics.median(bare_ms):.2f}, "
          f"slowest runs {max(app_ms) / max(bare_ms):.2f} (goal <= {goal})")
    print(f"  peak memory ratio vildra/bare: median {statistics.median(app_mb) / statistics.median(bare_mb):.2f}, "
          f"largest runs {max(app_mb) / max(bare_mb):.2f} (goal <= {goal})")


def cold(args, tmp):
    bare = [os.path.join(args.build, "bench", "startup", "bench_startup_bare_window")]

    def fresh_env():
        return environment(args.device, tempfile.mkdtemp(dir=tmp))

    def app_argv():
        return [os.path.join(args.build, "vildra"), "--exit-after-first-frame", "--device", args.device,
                "--data-dir", tempfile.mkdtemp(dir=tmp)]

    samples = compare(lambda: measure(bare, fresh_env()), lambda: measure(app_argv(), fresh_env()), args.runs)
    print("cold start (a first start, empty picture cache):")
    report(samples, "its first frame (the splash drawn)", 1.3)
    if args.instructions:
        counts = (instructions(bare, fresh_env()), instructions(app_argv(), fresh_env()))
        print(f"  instructions to that frame: bare {counts[0] / 1e6:.1f} M, vildra {counts[1] / 1e6:.1f} M, "
              f"ratio {counts[1] / counts[0]:.2f}")


def later(args, tmp):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    state = json.dumps(later_start_state(root), indent=4).encode()
    bare = [os.path.join(args.build, "bench", "startup", "bench_startup_bare_window")]
    cache = tempfile.mkdtemp(dir=tmp)
    env = environment(args.device, cache)

    def app_argv():
        # A fresh data directory each run: nothing one start leaves there may help the next.
        data = tempfile.mkdtemp(dir=tmp)
        os.makedirs(private_dir(data, args.device))
        with open(os.path.join(private_dir(data, args.device), "data.json"), "wb") as f:
            f.write(state)
        return [os.path.join(args.build, "vildra"), "--exit-after-home", "--device", args.device, "--data-dir", data]

    # The start before: the first one after installing fills the picture cache, as a visitor's does.
    measure(app_argv(), dict(env, VILDRA_TIME_SCALE="0"))
    samples = compare(lambda: measure(bare, env), lambda: measure(app_argv(), dict(env, VILDRA_TIME_SCALE="0")),
                      args.runs)
    real = [measure(app_argv(), dict(env, VILDRA_TIME_SCALE="1"))[0] for _ in range(max(1, min(args.runs, 3)))]
    print("later start (data.json of a visitor some days in, the picture cache an earlier start left):")
    report(samples, "the home screen's first frame (timers at zero)", 1.5)
    print(f"  wall time a visitor waits for the home screen (real timers): {spread(real)} ms")
    if args.instructions:
        counts = (instructions(bare, env), instructions(app_argv(), dict(env, VILDRA_TIME_SCALE="0")))
        print(f"  instructions to that frame: bare {counts[0] / 1e6:.1f} M, vildra {counts[1] / 1e6:.1f} M, "
              f"ratio {counts[1] / counts[0]:.2f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--device", default="iphone")
    parser.add_argument("--instructions", action="store_true")
    which = parser.add_mutually_exclusive_group()
    which.add_argument("--cold", action="store_true")
    which.add_argument("--later", action="store_true")
    args = parser.parse_args()
    if args.instructions and not shutil.which("valgrind"):
        sys.exit("--instructions needs valgrind")
    with tempfile.TemporaryDirectory() as tmp:
        if not args.later:
            cold(args, tmp)
        if not args.cold:
            later(args, tmp)


if __name__ == "__main__":
    main()
