#!/usr/bin/env python3
"""Checks docs/game.md against the scenes: every row of its mission-prefab table that names a
prefab says in which levels the prefab is placed, and those must be the levels whose prefab
(Level01 ... Level10) instances it, directly or inside another prefab. And no page of docs/
calls a component "not built" while src/ holds its file. Fails naming each difference."""
import functools
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PREFABS = os.path.join(ROOT, "assets", "prefabs")


def load(path):
    with open(path) as f:
        return json.loads("\n".join(line for line in f.read().split("\n") if not line.startswith("//")))


@functools.lru_cache(None)
def instanced(prefab):
    """Every prefab instanced inside this one, at any depth."""
    path = os.path.join(PREFABS, prefab + ".json")
    if not os.path.exists(path):
        return frozenset()
    found = set()

    def walk(o):
        if isinstance(o, dict):
            if isinstance(o.get("prefab"), str):
                found.add(o["prefab"])
                found.update(instanced(o["prefab"]))
            for v in o.values():
                walk(v)
        elif isinstance(o, list):
            for v in o:
                walk(v)

    walk(load(path))
    return frozenset(found)


def levels_of(prefab):
    return [n for n in range(1, 11) if prefab in instanced("Level%02d" % n)]


def said_levels(cell):
    """The levels a "Placed in" cell names: "level 4", "levels 1, 2, 6", "none: ..."."""
    m = re.match(r"\s*(levels?\s+[\d,\s]+(?:and\s+\d+)?|none)", cell)
    if not m or m.group(1) == "none":
        return []
    return sorted(int(n) for n in re.findall(r"\d+", m.group(1)))


def main():
    problems = []
    with open(os.path.join(ROOT, "docs", "game.md")) as f:
        placed_table = False
        for line in f:
            if line.startswith("| Prefab |"):
                placed_table = "Placed in" in line
            if not placed_table:
                continue
            m = re.match(r"\| `(\w+)`(?:, `(\w+)`)? \|.*\| ([^|]*) \|\s*$", line)
            if not m:
                continue
            placed = m.group(3)
            for prefab in filter(None, m.group(1, 2)):
                if not os.path.exists(os.path.join(PREFABS, prefab + ".json")):
                    continue
                if "GamePlay" in placed or "ArmyTruck" in placed:
                    continue  # rides on a vehicle, not in a level
                actual, said = levels_of(prefab), said_levels(placed)
                if actual != said:
                    problems.append("docs/game.md: %s is said to be placed in %s; the levels place it in %s"
                                    % (prefab, said or "none", actual or "none"))
    sources = {os.path.splitext(n)[0] for _, _, files in os.walk(os.path.join(ROOT, "src")) for n in files}
    docs = os.path.join(ROOT, "docs")
    for name in sorted(os.listdir(docs)):
        if not name.endswith(".md"):
            continue
        with open(os.path.join(docs, name)) as f:
            text = f.read()
        for m in re.finditer(r"[Nn]ot built[^.]*\.", text):
            for component in re.findall(r"`(\w+)`", m.group(0)):
                if component in sources:
                    problems.append("docs/%s: `%s` is said not to be built, but src/ holds it" % (name, component))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
