#!/usr/bin/env python3
"""Checks the include structure of the product code against docs/architecture.md.

Reads the table of layers from the architecture document (the rows "| `folder/` | may include ... |" of the section
"Layers"), then every #include "folder/..." of the product folders, and fails on
  - an include of a folder that the table does not allow for the including folder,
  - a folder the table does not know,
  - a cycle among the product files' own includes.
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
    m = re.match(r"\|\s*`([a-z_]+)/`\s*\|\s*([^|]*)\|", line) if in_layers else None
    if m:
        folder, rest = m.group(1), m.group(2)
        allowed[folder] = set(re.findall(r"`([a-z_]+)/`", rest)) | {folder}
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

problems = []
cycle = folder_cycle()
if cycle:
    problems.append("the layer table has a cycle: " + " -> ".join(cycle))

include_re = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
graph = {}
for folder in sorted(allowed):
    if folder == "tests":
        continue
    for dirpath, _, files in os.walk(os.path.join(root, folder)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".inc", ".c")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            graph[rel] = []
            for number, line in enumerate(open(path, encoding="utf-8", errors="replace"), 1):
                m = include_re.match(line)
                if not m or "/" not in m.group(1):
                    continue
                target = m.group(1)
                top = target.split("/")[0]
                if top not in allowed:
                    problems.append(f"{rel}:{number}: includes {target} from a folder the layer table does not list")
                elif top not in allowed[folder]:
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
