#!/usr/bin/env python3
"""The whole app per position fix and at rest, against a bare Qt Quick window, in one run.

The app (build/vildra, on the map screen of a later start, every site unvisited) and the
baseline (bench_fix_cost_bare: the same map picture covering the same window and a dot of the
avatar's size moved to each fix) replay the same NMEA walk at the same pace, side by side:

- Per fix: a walk of --fixes fixes --interval-ms apart, made from the shipped shore-trail walk
  (the fixes within 25 m of a site left out, so that no arrival prompt stops the tracking),
  against a run of the same length that gets only the first fix. The difference of their CPU
  time, divided by the fixes, is what a fix costs; with --instructions the same under
  valgrind's callgrind, in instructions.
- At rest: one fix a second, as a phone walks, for --rest-seconds seconds of real time, counted
  after the map has settled: CPU seconds per second and wake-ups per second (every thread's
  voluntary and involuntary context switches), the app's main thread and helpers apart.

It prints min / median / max over --runs runs and the ratios app / bare window, with the goals:
per fix at most 2 x, at rest at most 1.5 x the CPU and the wake-ups.

usage: run.py BUILD_DIR [--runs N] [--fixes N] [--interval-ms MS] [--rest-seconds S]
              [--instructions] [--device NAME]
"""
import argparse
import json
import math
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WALK = os.path.join(ROOT, "assets", "nmea", "t001_whole_tour.nmea")
MAP = os.path.join(ROOT, "assets", "map", "park_map@2x.png")
LEAD_S = 8           # the first fix, then this long for the app to reach the map
LEAD_VALGRIND_S = 150


def checksum(body):
    c = 0
    for ch in body:
        c ^= ord(ch)
    return "%02X" % c


def sentence(fields):
    body = ",".join(fields)
    return "$%s*%s\n" % (body, checksum(body))


def read_fixes():
    """The shipped walk's fixes as (RMC fields, GGA fields), one pair a second."""
    fixes, rmc = [], None
    with open(WALK, encoding="ascii") as f:
        for line in f:
            body = line.strip().lstrip("$").split("*")[0]
            fields = body.split(",")
            if fields[0] == "GPRMC":
                rmc = fields
            elif fields[0] == "GPGGA" and rmc:
                fixes.append((rmc, fields))
                rmc = None
    return fixes


def degrees(value, hemisphere):
    d = float(value[:2 if hemisphere in "NS" else 3])
    m = float(value[2 if hemisphere in "NS" else 3:])
    return (d + m / 60.0) * (-1 if hemisphere in "SW" else 1)


def sites():
    with open(os.path.join(ROOT, "assets", "content", "content.json"), encoding="utf-8") as f:
        return json.load(f)["sites"]


def far_from_sites(fixes, metres=25.0):
    places = [(float(s["lattitudeLeft"]), float(s["longitudeTop"])) for s in sites()]
    kept = []
    for rmc, gga in fixes:
        lat, lon = degrees(rmc[3], rmc[4]), degrees(rmc[5], rmc[6])
        near = any(math.hypot((lat - a) * 111320.0, (lon - b) * 111320.0 * math.cos(math.radians(a))) < metres
                   for a, b in places)
        if not near:
            kept.append((rmc, gga))
    return kept


def stamp(seconds):
    centi = int(round(seconds * 100))
    h, rest = divmod(centi, 360000)
    m, rest = divmod(rest, 6000)
    s, c = divmod(rest, 100)
    return "%02d%02d%02d.%02d" % (10 + h, m, s, c)


def write_walk(path, fixes, times):
    with open(path, "w", encoding="ascii") as f:
        for (rmc, gga), t in zip(fixes, times):
            r, g = list(rmc), list(gga)
            r[1] = g[1] = stamp(t)
            f.write(sentence(r))
            f.write(sentence(g))


def private_dir(data, device):
    return os.path.join(data, "Library", "PrivateDocuments") if device == "iphone" else os.path.join(data, "AppData")


def seed(data, device):
    os.makedirs(private_dir(data, device), exist_ok=True)
    state = {"language": "english",
             "sites": [{"locationId": s["locationId"], "visited": False, "completed": False} for s in sites()]}
    with open(os.path.join(private_dir(data, device), "data.json"), "w", encoding="utf-8") as f:
        json.dump(state, f)


def environment(device):
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    # No frame waits for the offscreen platform's idle timer, in either program.
    env["QT_QPA_UPDATE_IDLE_TIME"] = "0"
    env["QT_SCALE_FACTOR"] = {"iphone": "2", "android": "1.5"}.get(device, "1")
    return env


def dot_size(device):
    # The avatar's 32-pixel symbol at DPI / 160 device pixels each, in the window's units.
    dpi, density = {"iphone": (320, 2.0), "android": (240, 1.5)}.get(device, (160, 1.0))
    return 32 * dpi / 160.0 / density


class Program:
    """One program started now; its CPU time and wake-ups read from /proc while it runs."""

    def __init__(self, argv, env, cwd):
        self.proc = subprocess.Popen(argv, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def per_thread(self, name, read):
        """read(text of /proc/PID/task/TID/NAME) for every thread alive now: {tid: value}."""
        out = {}
        base = "/proc/%d/task" % self.proc.pid
        for tid in os.listdir(base):
            try:
                with open(os.path.join(base, tid, name)) as f:
                    out[int(tid)] = read(f.read())
            except (OSError, ValueError, IndexError, AttributeError):
                continue
        return out

    def runtime(self):
        """CPU nanoseconds per thread (the scheduler's own account, finer than clock ticks)."""
        return self.per_thread("schedstat", lambda text: int(text.split()[0]))

    def switches(self):
        """Voluntary and involuntary context switches per thread; the main thread's id is the pid."""
        def count(text):
            v = re.search(r"^voluntary_ctxt_switches:\s+(\d+)", text, re.M)
            n = re.search(r"^nonvoluntary_ctxt_switches:\s+(\d+)", text, re.M)
            return int(v.group(1)) + int(n.group(1))
        return self.per_thread("status", count)

    def alive(self):
        return self.proc.poll() is None

    def stop(self):
        if self.alive():
            self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
        err = self.proc.stderr.read().decode(errors="replace")
        self.proc.stderr.close()
        return err


def app_argv(build, data, walk, device):
    scenario = os.path.join(data, "map.json")
    with open(scenario, "w", encoding="utf-8") as f:
        json.dump([{"waitForText": "Map", "timeout": 60000}, {"tapText": "Map"}, {"wait": 36000000}], f)
    return [os.path.join(build, "vildra"), "--device", device, "--data-dir", data, "--gps-replay", walk,
            "--scenario", scenario]


def bare_argv(build, walk, device, seconds):
    return [os.path.join(build, "bench", "fix_cost", "bench_fix_cost_bare"), walk, MAP, str(dot_size(device)),
            str(seconds)]


def walk_and_first_fix(tmp, walk_fixes, lead, interval, suffix):
    """The walk (its first fix, then the rest from `lead` seconds on) and its first fix alone."""
    walk, idle = os.path.join(tmp, "walk%s.nmea" % suffix), os.path.join(tmp, "first_fix%s.nmea" % suffix)
    write_walk(walk, walk_fixes, [0] + [lead + i * interval for i in range(1, len(walk_fixes))])
    write_walk(idle, walk_fixes[:1], [0])
    return (("walk", walk), ("idle", idle))


def fresh_data(tmp, name, device):
    data = os.path.join(tmp, name)
    shutil.rmtree(data, ignore_errors=True)
    seed(data, device)
    return data


def per_fix_round(build, tmp, walk_fixes, args):
    """CPU seconds per fix of the app and the bare window: a walk against its first fix alone."""
    span = LEAD_S + len(walk_fixes) * args.interval_ms / 1000.0 + 2
    env = environment(args.device)
    runs = {}
    for name, nmea in walk_and_first_fix(tmp, walk_fixes, LEAD_S, args.interval_ms / 1000.0, ""):
        data = fresh_data(tmp, "data-" + name, args.device)
        runs[("app", name)] = Program(app_argv(build, data, nmea, args.device), env, tmp)
        runs[("bare", name)] = Program(bare_argv(build, nmea, args.device, int(span) + 60), env, tmp)
    time.sleep(span)
    cpu = {}
    for key, program in runs.items():
        if not program.alive():
            sys.exit("%s (%s) ended early: %s" % (key[0], key[1], program.stop().strip()[-2000:]))
        # Every thread alive now, in nanoseconds (the walk and its first fix alone start the
        # same threads, so one that ended early is missed by both alike).
        cpu[key] = sum(program.runtime().values()) / 1e9
    for program in runs.values():
        program.stop()
    fixes = len(walk_fixes) - 1
    return {who: (cpu[(who, "walk")] - cpu[(who, "idle")]) / fixes for who in ("app", "bare")}


def callgrind(argv, env, cwd, out):
    return subprocess.Popen(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + argv, env=env, cwd=cwd,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def total_instructions(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r"(?:summary|totals):\s+(\d+)", line)
            if m:
                return int(m.group(1))
    sys.exit("valgrind gave no instruction count in " + path)


def instructions_round(build, tmp, walk_fixes, args):
    """Instructions per fix under callgrind: each program quits by itself at the same time."""
    interval = max(args.interval_ms, 250) / 1000.0
    span = LEAD_VALGRIND_S + len(walk_fixes) * interval + 10
    env = environment(args.device)
    procs = {}
    for name, nmea in walk_and_first_fix(tmp, walk_fixes, LEAD_VALGRIND_S, interval, "_vg"):
        data = fresh_data(tmp, "vg-data-" + name, args.device)
        argv = app_argv(build, data, nmea, args.device)
        with open(os.path.join(data, "map.json"), "w", encoding="utf-8") as f:
            json.dump([{"waitForText": "Map", "timeout": 600000}, {"tapText": "Map"},
                       {"wait": int((span - 30) * 1000)}, {"quit": True}], f)
        procs[("app", name)] = callgrind(argv, env, tmp, os.path.join(tmp, "app-%s.callgrind" % name))
        procs[("bare", name)] = callgrind(bare_argv(build, nmea, args.device, int(span)), env, tmp,
                                          os.path.join(tmp, "bare-%s.callgrind" % name))
    for p in procs.values():
        p.wait()
    count = {key: total_instructions(os.path.join(tmp, "%s-%s.callgrind" % key)) for key in procs}
    fixes = len(walk_fixes) - 1
    return {who: (count[(who, "walk")] - count[(who, "idle")]) / fixes for who in ("app", "bare")}


def rest_round(build, tmp, walk_fixes, args):
    """CPU per second and wake-ups per second with one fix a second, over --rest-seconds."""
    settle = LEAD_S + 4
    total = settle + args.rest_seconds + 2
    times = [0] + [LEAD_S + i for i in range(1, int(total) + 1)]
    fixes = (walk_fixes * (len(times) // len(walk_fixes) + 1))[:len(times)]
    walk = os.path.join(tmp, "rest.nmea")
    write_walk(walk, fixes, times)
    env = environment(args.device)
    data = fresh_data(tmp, "data-rest", args.device)
    programs = {"app": Program(app_argv(build, data, walk, args.device), env, tmp),
                "bare": Program(bare_argv(build, walk, args.device, int(total) + 60), env, tmp)}
    time.sleep(settle)
    before = {who: (p.runtime(), p.switches(), time.perf_counter()) for who, p in programs.items()}
    time.sleep(args.rest_seconds)
    after = {who: (p.runtime(), p.switches(), time.perf_counter()) for who, p in programs.items()}
    result = {}
    for who, p in programs.items():
        if not p.alive():
            sys.exit("%s ended early: %s" % (who, p.stop().strip()[-2000:]))
        seconds = after[who][2] - before[who][2]
        main = after[who][1].get(p.proc.pid, 0) - before[who][1].get(p.proc.pid, 0)
        every = sum(n - before[who][1].get(tid, 0) for tid, n in after[who][1].items())
        # A thread begun in the window counts whole; one ended in it is lost to both reads.
        cpu = sum(n - before[who][0].get(tid, 0) for tid, n in after[who][0].items()) / 1e9
        result[who] = {"cpu": cpu / seconds, "wakeups": every / seconds,
                       "main": main / seconds}
    for p in programs.values():
        p.stop()
    return result


def spread(values, scale=1.0, fmt="%.3f"):
    v = sorted(x * scale for x in values)
    return "min " + fmt % v[0] + ", median " + fmt % statistics.median(v) + ", max " + fmt % v[-1]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--fixes", type=int, default=400)
    parser.add_argument("--interval-ms", type=int, default=50)
    parser.add_argument("--rest-seconds", type=float, default=60)
    parser.add_argument("--instructions", action="store_true")
    parser.add_argument("--device", default="iphone")
    args = parser.parse_args()
    build = os.path.abspath(args.build)

    walk_fixes = far_from_sites(read_fixes())[: args.fixes + 1]
    if len(walk_fixes) < args.fixes + 1:
        sys.exit("the walk has only %d fixes away from the sites" % len(walk_fixes))

    fix_runs, rest_runs, instr_runs = [], [], []
    with tempfile.TemporaryDirectory(prefix="fix_cost.") as tmp:
        for _ in range(args.runs):
            fix_runs.append(per_fix_round(build, tmp, walk_fixes, args))
            rest_runs.append(rest_round(build, tmp, walk_fixes, args))
        if args.instructions:
            for _ in range(args.runs):
                instr_runs.append(instructions_round(build, tmp, walk_fixes, args))

    print("per fix (%d fixes %d ms apart, %d runs), CPU ms per fix:" % (args.fixes, args.interval_ms, args.runs))
    print("  app  " + spread([r["app"] for r in fix_runs], 1000))
    print("  bare " + spread([r["bare"] for r in fix_runs], 1000))
    print("  app / bare: " + spread([r["app"] / r["bare"] for r in fix_runs], fmt="%.2f") + " (goal <= 2)")
    if instr_runs:
        print("per fix, instructions (callgrind):")
        print("  app  " + spread([r["app"] for r in instr_runs], 1e-6, "%.3f M"))
        print("  bare " + spread([r["bare"] for r in instr_runs], 1e-6, "%.3f M"))
        print("  app / bare: " + spread([r["app"] / r["bare"] for r in instr_runs], fmt="%.2f") + " (goal <= 2)")
    print("at rest (one fix a second, %g s), CPU ms per second and wake-ups per second:" % args.rest_seconds)
    for who in ("app", "bare"):
        print("  %-4s CPU %s; wake-ups %s (main thread %s)" % (
            who, spread([r[who]["cpu"] for r in rest_runs], 1000, "%.2f"),
            spread([r[who]["wakeups"] for r in rest_runs], fmt="%.1f"),
            spread([r[who]["main"] for r in rest_runs], fmt="%.1f")))
    print("  app / bare CPU: " + spread([r["app"]["cpu"] / max(r["bare"]["cpu"], 1e-9) for r in rest_runs], fmt="%.2f")
          + " (goal <= 1.5)")
    print("  app / bare wake-ups: " + spread([r["app"]["wakeups"] / r["bare"]["wakeups"] for r in rest_runs],
                                             fmt="%.2f") + " (goal <= 1.5)")


if __name__ == "__main__":
    main()
