#!/usr/bin/env python3
"""Writes the chapter levels: for each, the scene assets/scenes/<level>.json
and the header assets/scenes/<level>.names.h with the names that code looks
up in it.

    python3 tools/level/make_level.py           every level
    python3 tools/level/make_level.py game      only those named
    python3 tools/level/make_level.py --check   writes nothing; exits 1 when a
                                                committed file is not what the
                                                tool writes

A level is a package beside this file (game/ is chapter 1, game2/ chapter 2); kit/ holds what
levels are built from. The committed files are the tool's output and a test
runs --check, so a level is edited here and never by hand: edit, run, look at
the window build, commit the package and its output together.
"""
import argparse
import json
import os
import sys

import game
import game2
from kit.names import LevelError, check, header

LEVELS = {"game": game, "game2": game2}

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))


def outputs(level, module, assets):
    """The files of one level: path under `assets` -> text."""
    scene = module.build()
    check(scene, module.NAMES, module.TAGS, os.path.join(assets, "resources"))
    return {
        os.path.join("scenes", level + ".json"): json.dumps(scene, indent=1) + "\n",
        os.path.join("scenes", level + ".names.h"): header(level, module.NAMES, module.TAGS),
    }


def stale(path, text):
    """Why the file at `path` is not `text`, or None when it is."""
    try:
        with open(path) as f:
            committed = f.read()
    except OSError as e:
        return f"cannot be read ({e.strerror})"
    if committed == text:
        return None
    a, b = committed.splitlines(), text.splitlines()
    line = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    return f"differs from the tool's output from line {line + 1} on"


def main(argv=None):
    parser = argparse.ArgumentParser(description="Writes the chapter levels and their names headers.")
    parser.add_argument("levels", nargs="*", metavar="LEVEL", help=f"of {', '.join(LEVELS)} (default: all)")
    parser.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    parser.add_argument("--assets", default=ASSETS, help=argparse.SUPPRESS)
    args = parser.parse_args(argv)
    unknown = [n for n in args.levels if n not in LEVELS]
    if unknown:
        parser.error(f"no level {unknown[0]!r} (known: {', '.join(LEVELS)})")
    failed = False
    for level in args.levels or LEVELS:
        try:
            files = outputs(level, LEVELS[level], args.assets)
        except LevelError as e:
            print(f"make_level: {level}: {e}", file=sys.stderr)
            return 2
        for rel, text in files.items():
            path = os.path.join(args.assets, rel)
            if args.check:
                why = stale(path, text)
                if why:
                    print(f"make_level: {path} {why}; run tools/level/make_level.py and commit it",
                          file=sys.stderr)
                    failed = True
            else:
                with open(path, "w") as f:
                    f.write(text)
                print("wrote", os.path.relpath(path))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
