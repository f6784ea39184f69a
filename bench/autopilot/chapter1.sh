#!/bin/sh
# The whole of chapter 1 played by the car autopilot, headless, Ghost mode:
# the wall time of one run, for each of seeds 1-10.
#
#   bench/autopilot/chapter1.sh EXE            min/median/max over the seeds
#   bench/autopilot/chapter1.sh EXE_A EXE_B    both, run in turn on each seed
#                                              (A B A B ...), and the median of
#                                              the per-seed ratios B/A
#
# Two builds measured this way are measured side by side: the machine's noise
# falls on both alike. A run that does not reach the escape is reported and
# makes the script exit 1. ESCAPE=boat or ESCAPE=bridge plays chapter 2 the
# same way (bench/autopilot/chapter2.sh runs both). MODE=1 (Classic), 2 (Hard)
# or 3 (Easy) plays with the old people awake: a run that is caught for good
# or gives up counts too, and the script says how many escaped (from each
# run's --report line) instead of failing.
set -eu
escape=${ESCAPE:-car}
mode=${MODE:-0}
[ $# -ge 1 ] && [ $# -le 2 ] && [ "$1" != "${2:-}" ] || { echo "usage: $0 EXE [OTHER_EXE]" >&2; exit 2; }
data=$(mktemp -d)
times=$(mktemp)
trap 'rm -rf "$data" "$times"' EXIT
failed=0
escapes=0
for seed in 1 2 3 4 5 6 7 8 9 10; do
  for exe in "$@"; do
    rm -rf "${data:?}"/*
    start=$(date +%s.%N)
    report=$("$exe" --headless --autopilot "$escape" --mode "$mode" --seed "$seed" --data-dir "$data" --report |
      grep '^report: ' || true)
    end=$(date +%s.%N)
    case "$report" in
      *" reached=1 "*) escapes=$((escapes + 1)) ;;
      *) if [ "$mode" = 0 ]; then
           echo "$exe: seed $seed did not reach the escape" >&2
           failed=1
         fi ;;
    esac
    game=$(echo "$report" | sed -n 's/.* time=\([0-9.]*\) .*/\1/p')
    echo "$exe $seed $start $end ${game:-0}" >>"$times"
  done
done
awk -v a="$1" -v b="${2:-}" '
  function median(v, n,   i, j, x) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { x = v[i]; v[i] = v[j]; v[j] = x }
    return (v[int((n + 1) / 2)] + v[int(n / 2) + 1]) / 2
  }
  function report(label, v, n,   m) {
    m = median(v, n)
    printf "%s wall seconds per run: min %.2f median %.2f max %.2f (%d runs)\n", label, v[1], m, v[n], n
  }
  # Wall seconds per minute of game time, for runs of unlike length.
  function perMinute(label, v, n,   m) {
    if (n == 0) return
    m = median(v, n)
    printf "%s wall seconds per game minute: min %.3f median %.3f max %.3f\n", label, v[1], m, v[n]
  }
  { t = $4 - $3; g = $5 / 60
    if ($1 == a) { ta[++na] = t; bySeed[$2] = t; if (g > 0) ma[++nma] = t / g }
    else { tb[++nb] = t; ratio[++nr] = t / bySeed[$2]; if (g > 0) mb[++nmb] = t / g } }
  END {
    report(b == "" ? "" : "A " a ":", ta, na)
    perMinute(b == "" ? "" : "A " a ":", ma, nma)
    if (b != "") {
      report("B " b ":", tb, nb)
      perMinute("B " b ":", mb, nmb)
      m = median(ratio, nr)
      printf "B/A per seed: min %.3f median %.3f max %.3f\n", ratio[1], m, ratio[nr]
    }
  }' "$times"
[ "$mode" = 0 ] || echo "mode $mode: $escapes of $(( 10 * $# )) runs reached the escape"
exit $failed
