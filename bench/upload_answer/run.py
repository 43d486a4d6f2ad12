#!/usr/bin/env python3
"""The app's memory while the server answers an upload with 1.5 GB, against its resting memory
in the same run: the app waits on the upload screen (resting), then uploads to a listener that
streams a 1.5 GB answer. RSS is sampled every 5 ms from /proc; resting is the median over the
second before the request arrived, the peak the highest sample from then to the app's end.
Beside it, interleaved, the same upload to a listener that resets the connection at once: the
same screens and message window with no answer at all, so the difference of the two is what
the answer itself costs.
usage: bench/upload_answer/run.py BUILD_DIR [--runs N]"""
import os, shutil, statistics, subprocess, sys, tempfile, threading, time

build = os.path.abspath(sys.argv[1])
runs = int(sys.argv[sys.argv.index("--runs") + 1]) if "--runs" in sys.argv else 3
here = os.path.dirname(os.path.abspath(__file__))
listener = os.path.join(here, "../../tests/scenarios/misbehaving_listener.py")
scenario = os.path.join(here, "upload_huge_answer.json")
seed = os.path.join(here, "../../tests/scenarios/fixtures/english_data.json")


def rss_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        return None


def one_run(mode):
    server = subprocess.Popen([sys.executable, listener, mode], stdout=subprocess.PIPE, text=True)
    port = server.stdout.readline().split(":")[2].split("/")[0]
    request_at = []
    threading.Thread(target=lambda: [request_at.append(time.monotonic()) for line in server.stdout if line.startswith("request")],
                     daemon=True).start()
    data = tempfile.mkdtemp()
    os.makedirs(os.path.join(data, "Library/PrivateDocuments"))
    if os.path.exists(seed):
        shutil.copy(seed, os.path.join(data, "Library/PrivateDocuments/data.json"))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    try:
        app = subprocess.Popen([os.path.join(build, "vildra"), "--scenario", scenario, "--device", "iphone", "--data-dir", data,
                                    "--server", "http://127.0.0.1:%s" % port], env=env, cwd=data)
        samples = []
        while app.poll() is None:
            kib = rss_kib(app.pid)
            if kib:
                samples.append((time.monotonic(), kib))
            time.sleep(0.005)
    finally:
        server.kill()
        shutil.rmtree(data, ignore_errors=True)
    if app.returncode != 0 or not request_at:
        sys.exit("the run failed (exit %s, %d requests)" % (app.returncode, len(request_at)))
    t = request_at[0]
    resting = statistics.median(k for s, k in samples if t - 1.0 <= s < t)
    peak = max(k for s, k in samples if s >= t)
    return resting / 1024, peak / 1024


huge, reset = [], []
for _ in range(runs):
    huge.append(one_run("huge"))
    reset.append(one_run("resetting"))
for name, results in (("1.5 GB answer", huge), ("reset, no answer", reset)):
    for resting, peak in results:
        print("%-17s resting %.1f MiB, peak %.1f MiB: +%.1f MiB (%.3f x resting)" % (name, resting, peak, peak - resting, peak / resting))
added = [p - r for r, p in huge]
baseline = [p - r for r, p in reset]
print("added above resting with the 1.5 GB answer: median %.1f MiB, worst %.1f MiB (limit 100 MiB)" % (statistics.median(added), max(added)))
print("the answer's own share (huge minus reset, medians): %.1f MiB" % (statistics.median(added) - statistics.median(baseline)))
sys.exit(0 if max(added) < 100 else 1)
