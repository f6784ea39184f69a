#!/bin/sh
# screenshot-test.sh GAME PNG_CHECK FIXTURES OUT CASE
# (for the case main-pack, FIXTURES is the asset archive the game runs from)
# Renders a fixture scene in the window build and checks the picture. Starts a
# private Xvfb when there is no display, so it runs on a headless CI machine.
set -eu
game=$1 check=$2 fixtures=$3 out=$4 case=$5
mkdir -p "$out"
xvfb=""
if [ -z "${DISPLAY:-}" ]; then
  # Xvfb picks a free display itself and writes its number, so tests that
  # start at the same moment never race for the same one.
  fd_file="$out/$case.display"
  rm -f "$fd_file"
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  xvfb=$!
  i=0
  while [ ! -s "$fd_file" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
  export DISPLAY=":$(cat "$fd_file")"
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
  main-pack) "$game" --pack "$fixtures" --scene main --screenshot "$png" --frames 5
        "$check" "$png" 300 100 680 100 2000 ;;
esac
