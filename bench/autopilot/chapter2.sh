#!/bin/sh
# The whole of chapter 2 played by the autopilot, headless, Ghost mode, by
# boat and then over the bridge: the wall time of one run for each of seeds
# 1-10, as bench/autopilot/chapter1.sh measures chapter 1 (same arguments).
set -eu
here=$(dirname "$0")
status=0
for escape in boat bridge; do
  echo "$escape:"
  ESCAPE=$escape "$here/chapter1.sh" "$@" || status=1
done
exit $status
