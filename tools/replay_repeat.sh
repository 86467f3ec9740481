#!/usr/bin/env bash
# Records a bot run of a level and replays it, N times in a row (20 by default), each on a fresh
# data folder, and prints how many different summaries came out: a deterministic game gives one.
#   tools/replay_repeat.sh [N] [quorvane flags for the run, default: --scene 1 --level 1 --seed 1]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
quorvane="${QV_BUILD_DIR:-$root/build}/bin/quorvane"
runs="${1:-20}"
shift || true
flags=("$@")
[ ${#flags[@]} -gt 0 ] || flags=(--scene 1 --level 1 --seed 1)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for i in $(seq "$runs"); do
    "$quorvane" --headless "${flags[@]}" --bot --data-dir "$work/data$i" --record "$work/run$i.jsonl" \
        >/dev/null
    "$quorvane" --headless --replay "$work/run$i.jsonl" >"$work/replay$i.txt" || {
        echo "run $i:"; cat "$work/replay$i.txt"; exit 1; }
    # What the recording says the run came to, and what the replay came to.
    tail -n 1 "$work/run$i.jsonl" | sed 's/^{"frame":\([0-9]*\),"end":"\(.*\)"}$/\1 frames: \2/' \
        >>"$work/recorded.txt"
    head -n 1 "$work/replay$i.txt" >>"$work/replayed.txt"
    tail -n 1 "$work/replay$i.txt" >>"$work/verdicts.txt"
done
echo "$runs record-and-replay runs of: quorvane --headless ${flags[*]} --bot"
echo "recorded summaries ($(sort -u "$work/recorded.txt" | wc -l) different):"
sort | uniq -c <"$work/recorded.txt"
echo "replayed summaries ($(sort -u "$work/replayed.txt" | wc -l) different):"
sort | uniq -c <"$work/replayed.txt"
echo "replay verdicts ($(sort -u "$work/verdicts.txt" | wc -l) different):"
sort | uniq -c <"$work/verdicts.txt"
