#!/usr/bin/env bash
# Fails, naming the lines, when a source reaches a header by a relative path
# ("../terminal/x.h" would slip past the include roots the build gives each
# library), or when a core file names a folder outside the layers before it.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
if git grep -nE '#include "\.{1,2}/' -- '*.cpp' '*.h' '*.inc'; then
  echo "check-includes: include headers as \"folder/name.h\", never by a relative path" >&2
  status=1
fi
# Each core layer and the layers it sees: itself and those it builds on,
# directly or not, from their one statement (core_layers.txt).
declare -A allowed=()
while read -r layer uses; do
  allowed[$layer]=$layer
  for used in $uses; do allowed[$layer]+=" ${allowed[$used]}"; done
done < <(grep -E '^[a-z]' core_layers.txt)
for layer in "${!allowed[@]}"; do
  pattern="#include \"($(tr ' ' '|' <<< "${allowed[$layer]}"))/"
  while IFS= read -r line; do
    if ! grep -qE "$pattern" <<< "$line"; then
      echo "$line" >&2
      echo "check-includes: $layer/ may include only ${allowed[$layer]}" >&2
      status=1
    fi
  done < <(git grep -nE '#include "' -- "$layer/*.cpp" "$layer/*.h" || true)
done
exit "$status"
