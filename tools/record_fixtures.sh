#!/usr/bin/env bash
# Records the replay tests' kept recordings again (tests/recording/fixtures/), over the current
# content with the current program: run it after a change that is meant to change how the game
# plays, and commit the new recordings with the change (docs/recordings.md).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QV_BUILD_DIR:-$root/build}"
cmake --build "$build" --target quorvane -j "${QV_JOBS:-4}" >/dev/null
quorvane="$build/bin/quorvane"
here="$root/tests/recording"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# A short fight in the practice sandbox, from a script.
"$quorvane" --headless --scene sandbox --seconds 8 --script "$here/sandbox_fight.json" \
    --content "$root/content" --data-dir "$data/sandbox" --record "$here/fixtures/sandbox_fight.jsonl" \
    >/dev/null
# Level 1 played by the bot on a fresh data folder, to the result.
"$quorvane" --headless --scene 1 --level 1 --seed 1 --bot \
    --content "$root/content" --data-dir "$data/level" --record "$here/fixtures/level1_won.jsonl" |
    grep '^bot: '
for f in "$here"/fixtures/*.jsonl; do
    "$quorvane" --headless --replay "$f" --content "$root/content" | tail -n 1
done
