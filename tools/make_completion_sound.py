#!/usr/bin/env python3
"""Writes the chime the map plays when the visitor reaches a site: two short bell tones
(a rising fifth) with a soft attack and an exponential decay, 16-bit mono PCM at 22050 Hz.

    tools/make_completion_sound.py [OUT.wav]   (default assets/sound/site_reached.wav)

Only the standard library is used; the output is the same on every run.
"""
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
LENGTH_S = 0.7
TONES = [(0.0, 659.25), (0.14, 987.77)]  # E5, then B5


def sample(t: float) -> float:
    value = 0.0
    for start, freq in TONES:
        local = t - start
        if local < 0:
            continue
        attack = min(1.0, local / 0.008)
        decay = math.exp(-local * 6.0)
        # A bell: the fundamental with a quieter, faster-dying overtone.
        value += attack * decay * (math.sin(2 * math.pi * freq * local)
                                   + 0.3 * math.exp(-local * 10.0) * math.sin(2 * math.pi * 2.76 * freq * local))
    return value * 0.38


def main() -> None:
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets/sound/site_reached.wav"
    out.parent.mkdir(parents=True, exist_ok=True)
    frames = bytearray()
    count = int(RATE * LENGTH_S)
    for i in range(count):
        fade_out = min(1.0, (count - i) / (RATE * 0.05))
        v = max(-1.0, min(1.0, sample(i / RATE) * fade_out))
        frames += struct.pack("<h", int(round(v * 32767)))
    with wave.open(str(out), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    print(f"{out}: {count} samples, {LENGTH_S} s")


if __name__ == "__main__":
    main()
