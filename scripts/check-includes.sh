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
# Each core layer and the folders it may include.
declare -A allowed=(
  [console]="console"
  [process]="process"
  [lesson]="console process lesson"
  [shell]="console process lesson shell"
)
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
