#!/usr/bin/env bash
# Fails on anything groff or mandoc has to say about the manual pages given.
set -euo pipefail
status=0
for page in "$@"; do
  warnings=$(groff -man -ww -z "$page" 2>&1)$(mandoc -T lint -W warning "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "$warnings"
    status=1
  fi
done
exit $status
