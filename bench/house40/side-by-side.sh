#!/bin/sh
# house40 with the profiler compiled in (switched off) against house40_noprof,
# alternating run by run so both see the same machine load, then min/median/max
# of their figures and the ratio of the medians.
#
#   side-by-side.sh BUILD_DIR [ROUNDS] [CPU]
set -eu
build=${1:?usage: side-by-side.sh BUILD_DIR [ROUNDS] [CPU]}
rounds=${2:-7}
cpu=${3:-}
dir="$build/bench-house40"
for exe in house40 house40_noprof; do
    [ -x "$dir/$exe" ] || { echo "side-by-side.sh: no $dir/$exe (build it first)" >&2; exit 2; }
done
pin=""
[ -n "$cpu" ] && pin="--cpu $cpu"

out=$(mktemp)
trap 'rm -f "$out"' EXIT
i=0
while [ "$i" -lt "$rounds" ]; do
    # shellcheck disable=SC2086
    "$dir/house40" $pin >>"$out"
    # shellcheck disable=SC2086
    "$dir/house40_noprof" $pin >>"$out"
    i=$((i + 1))
done
cat "$out"

awk '
function median(arr, n,    i, j, t) {
    for (i = 2; i <= n; i++) { t = arr[i]; for (j = i - 1; j >= 1 && arr[j] > t; j--) arr[j + 1] = arr[j]; arr[j + 1] = t }
    return n % 2 ? arr[(n + 1) / 2] : (arr[n / 2] + arr[n / 2 + 1]) / 2
}
{
    prof = ""
    for (f = 1; f <= NF; f++) { split($f, kv, "="); if (kv[1] == "profiler") prof = kv[2] }
    n[prof]++
    for (f = 1; f <= NF; f++) {
        split($f, kv, "=")
        if (kv[1] ~ /^(frame_median_us|frame_p99_us|frame_mean_us|load_ms|peak_mb)$/) {
            v[prof, kv[1], n[prof]] = kv[2]; names[kv[1]] = 1
        }
    }
}
END {
    split("frame_median_us frame_p99_us frame_mean_us load_ms peak_mb", order, " ")
    for (p in n) {
        line = "side-by-side profiler=" p " runs=" n[p]
        for (k = 1; k <= 5; k++) {
            name = order[k]; lo = ""; hi = ""
            for (r = 1; r <= n[p]; r++) {
                x = v[p, name, r] + 0; a[r] = x
                if (lo == "" || x < lo) lo = x
                if (hi == "" || x > hi) hi = x
            }
            m = median(a, n[p]); med[p, name] = m
            line = line sprintf(" %s=%.2f/%.2f/%.2f", name, lo, m, hi)
        }
        print line
    }
    if (("in", "frame_median_us") in med && ("out", "frame_median_us") in med)
        printf "side-by-side median_ratio_in_over_out=%.4f mean_ratio_in_over_out=%.4f\n",
            med["in", "frame_median_us"] / med["out", "frame_median_us"],
            med["in", "frame_mean_us"] / med["out", "frame_mean_us"]
}' "$out"
