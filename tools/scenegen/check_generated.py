#!/usr/bin/env python3
"""Regenerates every generated asset into a temporary folder and fails, naming each file, when
anything differs from assets/ (a hand edit of a generated file, or a generator change whose
output was not committed), or when assets/ holds a generated file the generator no longer writes."""
import filecmp
import os
import subprocess
import sys

sys.dont_write_bytecode = True
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
MARK = b"edit the generator, not this file"


def generated_in_assets():
    """Files under assets/ that say they are generated."""
    out = set()
    for folder in ("scenes", "prefabs"):
        d = os.path.join(ASSETS, folder)
        for name in sorted(os.listdir(d)) if os.path.isdir(d) else []:
            with open(os.path.join(d, name), "rb") as f:
                if MARK in f.read(300):
                    out.add(os.path.join(folder, name))
    return out


def main():
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, os.path.join(HERE, "generate.py"), "--out", tmp], check=True)
        made = set()
        for base, _, files in os.walk(tmp):
            for name in files:
                made.add(os.path.relpath(os.path.join(base, name), tmp))
        problems = []
        for rel in sorted(made):
            mine = os.path.join(ASSETS, rel)
            if not os.path.exists(mine):
                problems.append("assets/%s: missing (the generator writes it)" % rel)
            elif not filecmp.cmp(mine, os.path.join(tmp, rel), shallow=False):
                problems.append("assets/%s: differs from what the generator writes" % rel)
        for rel in sorted(generated_in_assets() - made):
            problems.append("assets/%s: marked generated, but the generator no longer writes it" % rel)
    if problems:
        print("\n".join(problems))
        print("Edit tools/scenegen and run `python3 tools/scenegen/generate.py`, not the files.")
        return 1
    print("%d generated files match assets/" % len(made))
    return 0


if __name__ == "__main__":
    sys.exit(main())
