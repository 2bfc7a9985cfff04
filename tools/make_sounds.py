#!/usr/bin/env python3
"""Generates the game's sound clips as 16-bit mono WAV files in assets/sounds/.

engine_loop.wav  a seamless engine hum to loop (its pitch follows the gearbox)
rolling.wav      tyre rolling noise to loop
skid.wav         tyre squeal to loop while a wheel skids
bump.wav         a short suspension thud
click.wav        a UI click
arcade_engine.wav  the arcade car's engine: a buzzier, higher four-cylinder loop
arcade_skid.wav    the arcade car's tyre squeal, higher and chirpier than skid.wav

Only the standard library is used, and a fixed seed keeps the files the same
from run to run. Usage: tools/make_sounds.py [output folder]
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def lowpass(samples, k):
    out, y = [], 0.0
    for s in samples:
        y += k * (s - y)
        out.append(y)
    return out


def normalise(samples, peak=0.9):
    m = max(abs(s) for s in samples) or 1.0
    return [s * peak / m for s in samples]


def seamless_loop(samples, fade, peak):
    """Cross-fades the last `fade` samples into the start, so the loop has no
    click, and normalises what remains to `peak`."""
    n = len(samples)
    for i in range(fade):
        w = i / fade
        samples[i] = samples[i] * w + samples[n - fade + i] * (1 - w)
    return normalise(samples[: n - fade], peak)


def engine_loop():
    # Whole cycles of every partial over the clip's length make the loop seamless.
    seconds = 1.0
    n = int(RATE * seconds)
    base = 55.0
    partials = [(1, 1.0), (2, 0.55), (3, 0.3), (4, 0.22), (6, 0.1)]
    out = []
    for i in range(n):
        t = i / RATE
        firing = 0.6 + 0.4 * math.sin(2 * math.pi * base * 0.5 * t) ** 2
        s = sum(a * math.sin(2 * math.pi * base * h * t) for h, a in partials)
        out.append(s * firing)
    return normalise(out, 0.8)


def rolling(rng):
    n = RATE * 2
    noise = [rng.uniform(-1, 1) for _ in range(n)]
    rumble = lowpass(lowpass(noise, 0.05), 0.1)
    return seamless_loop(rumble, RATE // 10, 0.7)


def skid(rng):
    n = int(RATE * 1.5)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 900 + 60 * math.sin(2 * math.pi * 7 * t) + 25 * rng.uniform(-1, 1)
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * 0.6 + 0.4 * math.sin(2 * phase) + 0.25 * rng.uniform(-1, 1))
    return seamless_loop(out, RATE // 20, 0.6)


def bump(rng):
    n = int(RATE * 0.35)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-t * 18)
        s = math.sin(2 * math.pi * (70 - 40 * t) * t) + 0.3 * rng.uniform(-1, 1) * math.exp(-t * 60)
        out.append(s * env)
    return normalise(out, 0.9)


def click(rng):
    n = int(RATE * 0.06)
    out = []
    for i in range(n):
        t = i / RATE
        out.append((math.sin(2 * math.pi * 2200 * t) * 0.7 + rng.uniform(-1, 1) * 0.3) * math.exp(-t * 120))
    return normalise(out, 0.8)


def arcade_engine():
    # A 1 s loop of whole cycles: a sawtooth-like stack of partials at 80 Hz
    # with a firing pulse twice a revolution.
    n = RATE
    base = 80.0
    partials = [(1, 1.0), (2, 0.7), (3, 0.45), (4, 0.35), (5, 0.2), (7, 0.12), (9, 0.08)]
    out = []
    for i in range(n):
        t = i / RATE
        firing = 0.55 + 0.45 * abs(math.sin(2 * math.pi * base * t))
        s = sum(a * math.sin(2 * math.pi * base * h * t) for h, a in partials)
        out.append(s * firing)
    return normalise(out, 0.8)


def arcade_skid(rng):
    n = int(RATE * 1.2)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 1300 + 140 * math.sin(2 * math.pi * 11 * t) + 40 * rng.uniform(-1, 1)
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * 0.7 + 0.3 * math.sin(3 * phase) + 0.2 * rng.uniform(-1, 1))
    return seamless_loop(out, RATE // 20, 0.6)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(20240601)
    clips = {
        "engine_loop.wav": engine_loop(),
        "rolling.wav": rolling(rng),
        "skid.wav": skid(rng),
        "bump.wav": bump(rng),
        "click.wav": click(rng),
        "arcade_engine.wav": arcade_engine(),
        # Its own generator, so the clips above come out as they always have.
        "arcade_skid.wav": arcade_skid(random.Random(20261225)),
    }
    for name, samples in clips.items():
        write(os.path.join(folder, name), samples)
        print(f"{name}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
