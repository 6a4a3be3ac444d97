#!/usr/bin/env bash
# Fails when a tracked C++ source pushes or pops OpenGL state bare (glPushAttrib, glPushMatrix,
# glPushClientAttrib or their pops) instead of through the scope guards of
# foundation/gl/GlScopes.h; lists file:line of each. Exempt: foundation/gl/ itself, where the
# guards live, its tests (tests/foundation/gl/), and the GL test fixture (tests/support/), which
# empties the stacks a failed test left behind.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=()
while IFS= read -r -d '' f; do
  case "$f" in
    foundation/gl/* | tests/foundation/gl/* | tests/support/*) continue ;;
  esac
  while IFS= read -r hit; do
    bad+=("$f:$hit")
  done < <(grep -nE '\bgl(Push|Pop)(Attrib|ClientAttrib|Matrix)[[:space:]]*\(' "$f" | cut -d: -f1 || true)
done < <(git ls-files -z '*.cpp' '*.h')
if [ ${#bad[@]} -gt 0 ]; then
  echo "check-gl-state: bare GL push/pop (use the guards of foundation/gl/GlScopes.h):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "check-gl-state: every GL push and pop goes through the scope guards"
