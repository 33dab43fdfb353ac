#!/usr/bin/env python3
"""Checks the include structure of the product code against docs/architecture.md.

Reads the table of layers from the architecture document (the rows "| `folder/` | may include ... |" of the section
"Layers"), then every #include "folder/..." of the product folders, and fails on
  - an include of a folder that the table does not allow for the including folder,
  - a folder the table does not know,
  - a cycle among the product files' own includes.
A folder may have rooms with rows of their own ("| `ui/skin/` | ..."): a file belongs to the longest row whose folder
holds it, and so does an included file; a row that allows a folder allows each of its rooms.
Usage: check_layers.py ROOT
"""
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
doc = os.path.join(root, "docs", "architecture.md")

allowed = {}
in_layers = False
for line in open(doc, encoding="utf-8"):
    if line.startswith("## "):
        in_layers = line.strip() == "## Layers"
        continue
    m = re.match(r"\|\s*`([a-z_/]+)/`\s*\|\s*([^|]*)\|", line) if in_layers else None
    if m:
        folder, rest = m.group(1), m.group(2)
        allowed[folder] = set(re.findall(r"`([a-z_/]+)/`", rest)) | {folder}
if not allowed:
    sys.exit("check_layers: no layer table found in docs/architecture.md")

# The table itself must be free of cycles between folders.
def folder_cycle():
    state = {}
    def visit(f, path):
        state[f] = 1
        for g in sorted(allowed.get(f, ())):
            if g == f:
                continue
            if state.get(g) == 1:
                return path + [f, g]
            if g not in state:
                found = visit(g, path + [f])
                if found:
                    return found
        state[f] = 2
        return None
    for f in sorted(allowed):
        if f not in state:
            found = visit(f, [])
            if found:
                return found
    return None

def room_of(path):
    """The longest folder of the table that holds path, or None."""
    parts = path.split("/")[:-1]
    for n in range(len(parts), 0, -1):
        folder = "/".join(parts[:n])
        if folder in allowed:
            return folder
    return None

def may_include(folder, target_room):
    """Whether folder may include a file of target_room: the room itself or a folder that holds it is allowed."""
    parts = target_room.split("/")
    return any("/".join(parts[:n]) in allowed[folder] for n in range(len(parts), 0, -1))

problems = []
cycle = folder_cycle()
if cycle:
    problems.append("the layer table has a cycle: " + " -> ".join(cycle))

include_re = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
graph = {}
for top in sorted(f for f in allowed if "/" not in f):
    if top == "tests":
        continue
    for dirpath, _, files in os.walk(os.path.join(root, top)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".inc", ".c")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            folder = room_of(rel)
            graph[rel] = []
            for number, line in enumerate(open(path, encoding="utf-8", errors="replace"), 1):
                m = include_re.match(line)
                if not m or "/" not in m.group(1):
                    continue
                target = m.group(1)
                target_room = room_of(target)
                if target_room is None:
                    problems.append(f"{rel}:{number}: includes {target} from a folder the layer table does not list")
                elif not may_include(folder, target_room):
                    problems.append(f"{rel}:{number}: {folder}/ may not include {target}")
                graph[rel].append(target)

# Cycles among files (an include cycle inside a folder is as bad as one between folders).
state = {}
def visit(f, stack):
    state[f] = 1
    stack.append(f)
    for g in graph.get(f, ()):
        if g not in graph:
            continue
        if state.get(g) == 1:
            problems.append("include cycle: " + " -> ".join(stack[stack.index(g):] + [g]))
        elif g not in state:
            visit(g, stack)
    stack.pop()
    state[f] = 2
for f in sorted(graph):
    if f not in state:
        visit(f, [])

for p in problems:
    print(p)
print(f"check_layers: {len(graph)} files, {len(problems)} problem(s)")
sys.exit(1 if problems else 0)
