#!/usr/bin/env python3
"""Fails on an include that goes up a layer (docs/architecture.md, "Layers").

app/ uses game/ uses engine/; game/model is the vocabulary the other game folders share and
includes none of them; engine/ and game/ include no windowing or drawing header.

Usage: tools/check_layers.py [source-root]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
PLATFORM = re.compile(r"^(SDL2?/|SDL[_.]|GL/|GLES\d*/|X11/|EGL/|KHR/)")


def broken_rule(source, header):
    """Why `source` (a path below the root) may not include `header`, or None."""
    layer = source.parts[0]
    if PLATFORM.match(header):
        return "no platform header outside app/"
    if layer == "engine" and header.startswith(("game/", "app/")):
        return "the engine may not include the game or the front ends"
    if layer == "game" and header.startswith("app/"):
        return "the game may not include the front ends"
    if source.parts[:2] == ("game", "model") and header.startswith("game/") \
            and not header.startswith("game/model/"):
        return "game/model may include no other game folder"
    return None


def check(root):
    problems = []
    for layer in ("engine", "game"):
        for file in sorted((root / layer).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            source = file.relative_to(root)
            text = file.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                m = INCLUDE.match(line)
                why = m and broken_rule(source, m.group(1))
                if why:
                    problems.append(f"{source}:{number}: {line.strip()}: {why}")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    if not (root / "engine").is_dir() or not (root / "game").is_dir():
        print(f"check_layers: {root} holds no engine/ and game/ folders", file=sys.stderr)
        return 2
    problems = check(root)
    for p in problems:
        print(p)
    print(f"check_layers: {len(problems)} include(s) break the layers")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
