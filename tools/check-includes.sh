#!/usr/bin/env bash
# Fails when the include lines of a checked folder close a loop, or when one of its rooms (its
# sub-folders) includes a room it may not. A unit is a header with its source (X.h and X.cpp,
# or a lone source): unit A reaches unit B when A.h or A.cpp includes B.h. The rule of each room is
# written below, once; core/CMakeLists.txt says the same in words.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v python3 >/dev/null 2>&1 || { echo "check-includes: python3 is not installed" >&2; exit 1; }

# The folders checked for loops, one a line.
FOLDERS='
core
solarsystem
deepsky
'

# The rooms of a folder and the rooms each may include (besides itself), lowest first.
RULES='
core/host:
core/model:      core/host
core/render:     core/host core/model
core/registries: core/host core/model core/render
core/sync:       core/host core/model core/render core/registries
core/scene:      core/host core/model core/render core/registries
core/media:      core/host core/model core/render core/registries
core/overlays:   core/host core/model core/render core/registries core/scene core/media
core/input:      core/host core/model core/render core/registries core/overlays
core/frame:      core/host core/model core/render core/registries core/sync core/scene core/media core/overlays core/input
core/recorder:   core/host core/model core/render core/registries core/media core/overlays core/frame
'

FOLDERS="$FOLDERS" RULES="$RULES" python3 - <<'EOF'
import os, re, sys

folders = os.environ["FOLDERS"].split()
rules = {}
for line in os.environ["RULES"].strip().splitlines():
    room, _, allowed = line.partition(":")
    rules[room.strip()] = set(allowed.split())

include = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
errors = []
for folder in folders:
    units = {}  # unit -> {included unit: "file:line"}
    for top, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(top, name)
            unit = os.path.splitext(path)[0]
            edges = units.setdefault(unit, {})
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, text in enumerate(f, 1):
                    m = include.match(text)
                    if not m or not m.group(1).endswith(".h"):
                        continue
                    target = m.group(1)
                    if not os.path.isfile(target):
                        target = os.path.normpath(os.path.join(top, target))
                    if target.startswith(folder + "/") and os.path.isfile(target):
                        other = os.path.splitext(target)[0]
                        if other != unit:
                            edges.setdefault(other, f"{path}:{number}")
    graph = {u: {v: w for v, w in e.items() if v in units} for u, e in units.items()}

    # Rooms: a sub-folder of a folder that has rules may include only the rooms its rule names.
    def room(unit):
        parts = unit.split("/")
        return "/".join(parts[:2]) if len(parts) > 2 else parts[0]

    if any(r.startswith(folder + "/") for r in rules):
        for u, edges in sorted(graph.items()):
            ru = room(u)
            if ru not in rules:
                errors.append(f"{u}: not in a room of {folder}/ with a rule")
                continue
            for v, where in sorted(edges.items()):
                rv = room(v)
                if rv != ru and rv not in rules[ru]:
                    errors.append(f"{where}: {ru} may not include {rv} ({v}.h)")

    # Loops: the strongly connected parts of the unit graph (Tarjan, iterative).
    index, low, on, stack, parts, counter = {}, {}, set(), [], [], [0]
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter[0]; counter[0] += 1
        stack.append(start); on.add(start)
        while work:
            node, it = work[-1]
            step = next(it, None)
            if step is not None:
                if step not in index:
                    index[step] = low[step] = counter[0]; counter[0] += 1
                    stack.append(step); on.add(step)
                    work.append((step, iter(sorted(graph[step]))))
                elif step in on:
                    low[node] = min(low[node], index[step])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                part = []
                while True:
                    w = stack.pop(); on.discard(w); part.append(w)
                    if w == node:
                        break
                if len(part) > 1:
                    parts.append(sorted(part))
    for part in parts:
        members = set(part)
        lines = [f"  {where}  ({u} -> {v})" for u in part for v, where in sorted(graph[u].items()) if v in members]
        errors.append(f"include loop of {len(part)} units in {folder}/:\n" + "\n".join(lines))

if errors:
    print("check-includes:", file=sys.stderr)
    for e in errors:
        print("  " + e, file=sys.stderr)
    sys.exit(1)
print("check-includes: no include loop, every room includes only the rooms its rule names")
EOF
