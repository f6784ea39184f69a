#!/bin/sh
# screenshot-test.sh GAME PNG_CHECK FIXTURES OUT CASE
# Renders a fixture scene in the window build and checks the picture. Starts a
# private Xvfb when there is no display, so it runs on a headless CI machine.
set -eu
game=$1 check=$2 fixtures=$3 out=$4 case=$5
mkdir -p "$out"
xvfb=""
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 120 160); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=":$n"
    i=0
    while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
    break
  done
fi
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
png="$out/$case.png"
case $case in
  ui)   "$game" --assets "$fixtures" --scene fixture_ui --screenshot "$png" --frames 5
        # the seven-language label, the button's text
        "$check" "$png" 30 30 400 250 1500 1040 610 180 60 150 ;;
  main) "$game" --scene main --screenshot "$png" --frames 5
        "$check" "$png" 300 100 680 100 2000 ;;
esac
