#!/usr/bin/python3
"""Turns a telemetry CSV (skidpad --telemetry FILE) into a PNG for the docs:
speed, gear and the wheels' slips over the drive, one panel each."""
import argparse
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

WHEELS = ("fl", "fr", "rl", "rr")


def read(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    if not rows:
        sys.exit(f"{path}: no telemetry rows")
    missing = {"time", "speed_kmh", "gear"} - set(rows[0])
    if missing:
        sys.exit(f"{path}: not a telemetry file (no {', '.join(sorted(missing))} column)")
    return {name: [float(r[name]) for r in rows] for name in rows[0]}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("csv", help="telemetry CSV")
    parser.add_argument("png", help="picture to write")
    parser.add_argument("--title", default="", help="title above the plots")
    args = parser.parse_args()
    data = read(args.csv)
    t = data["time"]

    fig, (speed, gear, slip) = plt.subplots(3, 1, figsize=(10, 8), sharex=True)
    speed.plot(t, data["speed_kmh"], color="tab:blue")
    speed.set_ylabel("speed (km/h)")
    gear.step(t, data["gear"], where="post", color="tab:green")
    gear.set_ylabel("gear")
    for w in WHEELS:
        slip.plot(t, data[f"{w}_sideways_slip"], label=f"{w} sideways", linewidth=0.8)
    for w in ("rl", "rr"):
        slip.plot(t, data[f"{w}_forward_slip"], label=f"{w} forward", linewidth=0.8, linestyle="--")
    slip.set_ylabel("slip")
    slip.set_xlabel("time (s)")
    slip.legend(ncol=3, fontsize="small")
    for ax in (speed, gear, slip):
        ax.grid(alpha=0.3)
    if args.title:
        fig.suptitle(args.title)
    fig.tight_layout()
    fig.savefig(args.png, dpi=100)


if __name__ == "__main__":
    main()
