#!/usr/bin/env python3
"""How the fight frame's cost grows with the crowd, measured so that a noisy machine moves it
as little as possible: BM_FightFrame runs for each crowd size in turn, round after round, on
one pinned core, and the growth is taken round by round (the sizes of one round ran within
seconds of each other), then the median over the rounds.

usage: tools/fight_growth.py [--bench build/bin/bench_level] [--core 2] [--rounds 9]
                             [--sizes 10,50,200]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile


def run(bench, core, size):
    # From an empty folder of its own, so nothing is left in the caller's.
    with tempfile.TemporaryDirectory(prefix="fight_growth_") as folder:
        out = subprocess.run(
            ["taskset", "-c", str(core), bench, f"--benchmark_filter=BM_FightFrame/{size}/",
             "--benchmark_format=json"],
            capture_output=True, text=True, cwd=folder, check=True).stdout
    return json.loads(out)["benchmarks"][0]["real_time"]


def spread(values):
    return f"{statistics.median(values):8.1f} [{min(values):.1f} .. {max(values):.1f}]"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bench", default=os.path.join(here, "..", "build", "bin", "bench_level"))
    parser.add_argument("--core", type=int, default=2)
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--sizes", default="10,50,200")
    args = parser.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]
    if not os.path.exists(args.bench):
        sys.exit(f"fight_growth: no benchmark at {args.bench}")
    times = {s: [] for s in sizes}
    for r in range(args.rounds):
        for s in sizes:
            times[s].append(run(args.bench, args.core, s))
        print(f"round {r + 1}: " + "  ".join(f"{s}: {times[s][-1]:.1f} us" for s in sizes),
              file=sys.stderr)
    print(f"{args.rounds} rounds on core {args.core}; microseconds a frame, median [min .. max]")
    for s in sizes:
        print(f"  {s:4d} enemies: {spread(times[s])}")
    for a, b in zip(sizes, sizes[1:]):
        ratios = [y / x for x, y in zip(times[a], times[b])]
        print(f"  growth {a} -> {b}: {statistics.median(ratios):.2f}x "
              f"[{min(ratios):.2f} .. {max(ratios):.2f}] round by round; "
              f"{statistics.median(times[b]) / statistics.median(times[a]):.2f}x of the medians")


if __name__ == "__main__":
    main()
