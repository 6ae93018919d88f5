#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The solver's figures: tarvel-solve at its default limits over the first deal
# of seeds FIRST..LAST (default 1..1000), one deal at a time, niced. Writes
# docs/solve-figures.tsv (one deal a line), docs/solve-figures.txt (the
# summary) and docs/solve-figures.png (the plot). With --replot, only the
# summary and the plot are made again from the table.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
replot=0
if [ "${1:-}" = "--replot" ]; then
    replot=1
    shift
fi
first="${1:-1}"
last="${2:-1000}"
bash "$root/scripts/install-deps.sh" --figures
docs="$root/docs"
table="$docs/solve-figures.tsv"
run_deals() {
    [ -f "$root/build/build.ninja" ] || (cd "$root" && cmake --preset default >/dev/null)
    cmake --build "$root/build" --target tarvel-solve >/dev/null
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    # A copy, so that a rebuild during the run changes nothing.
    solve="$work/tarvel-solve"
    cp "$root/build/programs/solve/tarvel-solve" "$solve"

    printf 'seed\tverdict\tmoves\tpositions\tseconds\tpeak_kb\n' >"$table"
    for seed in $(seq "$first" "$last"); do
        status=0
        nice -n 10 /usr/bin/time -f '%e %M' -o "$work/time" "$solve" "$seed" >"$work/out" || status=$?
        # The last line: a failing command gets a note above it.
        read -r seconds peak < <(tail -n 1 "$work/time")
        verdict=$(tail -n 1 "$work/out")
        case "$status" in
            0) moves=$(echo "$verdict" | awk '{print $3}'); positions=$(echo "$verdict" | awk '{print $5}'); kind=won ;;
            1) moves=-; positions=$(echo "$verdict" | awk '{print $4}'); kind=lost ;;
            3) moves=-; positions=$(echo "$verdict" | awk '{print $2}'); kind=undecided ;;
            *) echo "seed $seed: tarvel-solve failed with exit code $status" >&2; exit 1 ;;
        esac
        printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$seed" "$kind" "$moves" "$positions" "$seconds" "$peak" >>"$table"
    done
}

if [ "$replot" = 1 ]; then
    first=$(awk -F'\t' 'NR == 2 {print $1}' "$table")
    last=$(awk -F'\t' 'END {print $1}' "$table")
else
    run_deals
fi

# Nearest-rank percentile of one column over the given rows.
percentile() {  # column, percent, awk filter
    awk -F'\t' -v c="$1" "NR > 1 && $3 {print \$c}" "$table" | sort -g |
        awk -v p="$2" '{v[NR] = $1} END {i = int((p * NR + 99) / 100); if (i < 1) i = 1; print v[i]}'
}
count() { awk -F'\t' -v k="$1" 'NR > 1 && $2 == k' "$table" | wc -l; }

{
    echo "First deals of seeds $first..$last, default limits, $(date -u +%Y-%m-%d), $(nproc) cores"
    echo "won $(count won), proved lost $(count lost), undecided $(count undecided)"
    echo "seconds per deal: median $(percentile 5 50 1), 95th percentile $(percentile 5 95 1), most $(percentile 5 100 1)"
    echo "peak memory per deal (MB): median $(($(percentile 6 50 1) / 1024)), 95th percentile $(($(percentile 6 95 1) / 1024)), most $(($(percentile 6 100 1) / 1024))"
    echo "positions per deal: median $(percentile 4 50 1), 95th percentile $(percentile 4 95 1), most $(percentile 4 100 1)"
    if [ "$(count won)" -gt 0 ]; then
        echo "winning line (moves): shortest $(percentile 3 0 '$2 == "won"'), median $(percentile 3 50 '$2 == "won"'), longest $(percentile 3 100 '$2 == "won"')"
    fi
} | tee "$docs/solve-figures.txt"

# Winning lines by length, in bins of ten moves.
awk -F'\t' 'NR > 1 && $2 == "won" {n[int($3 / 10) * 10 + 5]++} END {for (b in n) print b "\t" n[b]}' "$table" |
    sort -n >"$docs/.lines.tsv"
gnuplot <<PLOT
set terminal pngcairo size 1080,360 font "DejaVu Sans,10" background "white"
set output "$docs/solve-figures.png"
set datafile separator "\t"
set multiplot layout 1,3 title "tarvel-solve over the first deals of seeds $first..$last, default limits"
set xlabel "seed"
set logscale y
set key top left
set ylabel "seconds (log scale)"
set yrange [0.005:1000]
plot "$table" every ::1 using 1:(strcol(2) eq "won" ? \$5 + 0.005 : 1/0) with points pt 7 ps 0.3 lc rgb "#1b7837" title "won", \
     "" every ::1 using 1:(strcol(2) eq "lost" ? \$5 + 0.005 : 1/0) with points pt 7 ps 0.6 lc rgb "#762a83" title "proved lost", \
     "" every ::1 using 1:(strcol(2) eq "undecided" ? \$5 + 0.005 : 1/0) with points pt 7 ps 0.6 lc rgb "#d73027" title "undecided"
set ylabel "peak memory, MB (log scale)"
set yrange [1:10000]
plot "$table" every ::1 using 1:(strcol(2) eq "won" ? \$6 / 1024.0 : 1/0) with points pt 7 ps 0.3 lc rgb "#1b7837" title "won", \
     "" every ::1 using 1:(strcol(2) eq "lost" ? \$6 / 1024.0 : 1/0) with points pt 7 ps 0.6 lc rgb "#762a83" title "proved lost", \
     "" every ::1 using 1:(strcol(2) eq "undecided" ? \$6 / 1024.0 : 1/0) with points pt 7 ps 0.6 lc rgb "#d73027" title "undecided"
unset logscale y
set xlabel "moves in the winning line"
set ylabel "deals won"
set yrange [0:*]
set style fill solid 0.6
set boxwidth 9
set key off
plot "$docs/.lines.tsv" using 1:2 with boxes lc rgb "#1b7837"
unset multiplot
PLOT
rm -f "$docs/.lines.tsv"
echo "wrote $table, $docs/solve-figures.txt and $docs/solve-figures.png"
