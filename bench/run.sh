#!/usr/bin/env bash
# Whole-run benchmark of drawport: generates the benchmark metafiles, converts each of them, and
# compares every conversion with the floor of the same machine (reading the metafile from the cache
# and writing a file as large as the document), all in the same run.
#
# usage: bench/run.sh [SCRATCH_DIR]
#
# SCRATCH_DIR (default: a new directory under /tmp) receives the metafiles, which are kept there and
# reused by later runs, and the documents. Build first:
#   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DDRAWPORT_BENCH=ON && cmake --build build-bench -j2
# Environment:
#   BUILD        build directory (default: build-bench beside this script's directory)
#   BENCH_BIG    size of the large pictures (default 100M)
#   BENCH_SMALL  size of the pictures of the memory comparison (default 10M)
#   BENCH_CURVE  size of the curve picture (default 10M)
#   BENCH_BATCH  number of small metafiles (default 10000)
#   BENCH_RUNS   timed runs of each command (default 3); the median is reported
# Times come from hyperfine when it is installed, else from the shell's clock; peak resident memory
# from /usr/bin/time -v.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
DRAWPORT=${DRAWPORT:-$BUILD/drawport}
GEN=${GEN:-$BUILD/make_metafiles}
BIG=${BENCH_BIG:-100M}
SMALL=${BENCH_SMALL:-10M}
CURVE=${BENCH_CURVE:-10M}
BATCH=${BENCH_BATCH:-10000}
RUNS=${BENCH_RUNS:-3}

if [[ $# -ge 1 ]]; then
    SCRATCH=$1
    mkdir -p "$SCRATCH"
else
    SCRATCH=$(mktemp -d /tmp/drawport-bench.XXXXXX)
fi
SCRATCH=$(cd "$SCRATCH" && pwd)

for tool in "$DRAWPORT" "$GEN"; do
    [[ -x $tool ]] || { echo "run.sh: $tool not built (see the usage at the top of this script)" >&2; exit 2; }
done
HYPERFINE=$(command -v hyperfine || true)
TIME=/usr/bin/time
[[ -x $TIME ]] || TIME=

# --- measuring -----------------------------------------------------------------------------------

# Median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

now() { date +%s%N; }

# Median wall time in seconds of the shell command $1, over $RUNS runs; $2 is an optional shell
# command run untimed before each run.
wall_time() {
    local command=$1 prepare=${2:-true}
    if [[ -n $HYPERFINE ]]; then
        local csv=$SCRATCH/hyperfine.csv
        "$HYPERFINE" --warmup 1 --runs "$RUNS" --prepare "$prepare" --style none \
            --export-csv "$csv" -- "$command" > /dev/null 2>> "$SCRATCH/hyperfine.log"
        # Columns from the end: median is the fifth last (command may hold commas).
        tail -n 1 "$csv" | awk -F, '{ print $(NF - 4) }'
    else
        local i start
        bash -c "$prepare"
        bash -c "$command"  # warm-up
        for ((i = 0; i < RUNS; i++)); do
            bash -c "$prepare"
            start=$(now)
            bash -c "$command"
            echo $(( $(now) - start ))
        done | median | awk '{ printf "%.6f\n", $1 / 1e9 }'
    fi
}

# Peak resident memory in MB of one run of the command line "$@".
peak_rss() {
    if [[ -z $TIME ]]; then echo "n/a"; return; fi
    "$TIME" -v "$@" 2> "$SCRATCH/time.txt" > /dev/null || true
    awk -F: '/Maximum resident set size/ { printf "%.1f\n", $2 / 1024 }' "$SCRATCH/time.txt"
}

quote() { printf '%q' "$1"; }
mb() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1048576 }'; }

# --- the metafiles -------------------------------------------------------------------------------

generate() {  # kind size file
    if [[ ! -s $SCRATCH/$3 ]]; then
        "$GEN" picture "$1" "$2" "$SCRATCH/$3"
    fi
}

echo "Generating metafiles into $SCRATCH ..." >&2
PICTURES=()
for kind in polyline polygon text; do
    generate "$kind" "$SMALL" "$kind-$SMALL.CGM"
    generate "$kind" "$BIG" "$kind-$BIG.CGM"
    PICTURES+=("$kind-$SMALL.CGM" "$kind-$BIG.CGM")
done
generate curve "$CURVE" "curve-$CURVE.CGM"
PICTURES+=("curve-$CURVE.CGM")

BATCH_DIR=$SCRATCH/batch-$BATCH
if [[ ! -d $BATCH_DIR ]]; then
    mkdir -p "$BATCH_DIR.tmp"
    "$GEN" batch "$BATCH_DIR.tmp" "$BATCH"
    mv "$BATCH_DIR.tmp" "$BATCH_DIR"
fi

# --- the pictures --------------------------------------------------------------------------------

echo "Converting (median of $RUNS runs; times by $([[ -n $HYPERFINE ]] && echo hyperfine || echo 'the shell clock')) ..." >&2
cat <<EOF
Machine: $(lscpu | awk -F: '/Model name/ { gsub(/^ +/, "", $2); print $2; exit }'), $(nproc) CPUs; $(date -u +%Y-%m-%d)

| Metafile | MiB | Document MiB | Time s | MiB/s | Floor s | Ratio | Peak RSS MiB |
|---|---:|---:|---:|---:|---:|---:|---:|
EOF
declare -A RSS
FAILED=0
for name in "${PICTURES[@]}"; do
    in=$SCRATCH/$name
    out=$SCRATCH/${name%.CGM}.FMT
    floor_out=$SCRATCH/floor.out
    cat "$in" > /dev/null  # into the cache
    # One checked run first: the document's size, and any diagnostic.
    if ! "$DRAWPORT" -f "$in" "$out" > /dev/null 2> "$SCRATCH/stderr.txt" || [[ -s $SCRATCH/stderr.txt ]]; then
        echo "run.sh: $name: drawport failed: $(head -c 300 "$SCRATCH/stderr.txt")" >&2
        FAILED=1
    fi
    in_size=$(stat -c %s "$in")
    out_size=$(stat -c %s "$out" 2> /dev/null || echo 0)
    convert_s=$(wall_time "$(quote "$DRAWPORT") -f $(quote "$in") $(quote "$out") > /dev/null")
    floor_s=$(wall_time "cat $(quote "$in") > /dev/null; head -c $out_size /dev/zero > $(quote "$floor_out")")
    rss=$(peak_rss "$DRAWPORT" -f "$in" "$out")
    RSS[$name]=$rss
    awk -v n="$name" -v i="$in_size" -v o="$out_size" -v t="$convert_s" -v f="$floor_s" -v r="$rss" 'BEGIN {
        printf "| %s | %.1f | %.1f | %.3f | %.1f | %.3f | %.2f | %s |\n",
               n, i / 1048576, o / 1048576, t, (t > 0 ? i / 1048576 / t : 0), f, (f > 0 ? t / f : 0), r }'
    rm -f "$floor_out" "$out"
done

# --- the batch -----------------------------------------------------------------------------------

BATCH_OUT=$SCRATCH/batch-out
mkdir -p "$BATCH_OUT"
files=$(find "$BATCH_DIR" -maxdepth 1 -name '*.CGM' | wc -l)
batch_bytes=$(du -sb "$BATCH_DIR" | cut -f1)
cat "$BATCH_DIR"/*.CGM > /dev/null 2>&1 || find "$BATCH_DIR" -name '*.CGM' -exec cat {} + > /dev/null
# The wildcard is quoted, so that drawport expands it itself and the argument list stays short.
batch_command="$(quote "$DRAWPORT") -f $(quote "$BATCH_DIR/*.CGM") $(quote "$BATCH_OUT") > /dev/null"
clear_out="find $(quote "$BATCH_OUT") -mindepth 1 -delete"
bash -c "$clear_out"
if ! bash -c "$(quote "$DRAWPORT") -f $(quote "$BATCH_DIR/*.CGM") $(quote "$BATCH_OUT") > /dev/null 2> $(quote "$SCRATCH/stderr.txt")" \
    || [[ -s $SCRATCH/stderr.txt ]]; then
    echo "run.sh: batch: drawport failed: $(head -c 300 "$SCRATCH/stderr.txt")" >&2
    FAILED=1
fi
converted=$(find "$BATCH_OUT" -maxdepth 1 -name '*.FMT' | wc -l)
batch_s=$(wall_time "$batch_command" "$clear_out")
bash -c "$clear_out"
batch_rss=$(peak_rss "$DRAWPORT" -f "$BATCH_DIR/*.CGM" "$BATCH_OUT")
echo
echo "| Batch | Files | MiB | Documents | Time s | Files/s | Peak RSS MiB |"
echo "|---|---:|---:|---:|---:|---:|---:|"
awk -v n="$files" -v b="$batch_bytes" -v c="$converted" -v t="$batch_s" -v r="$batch_rss" 'BEGIN {
    printf "| %d small metafiles, one run | %d | %.1f | %d | %.3f | %.0f | %s |\n", n, n, b / 1048576, c, t, (t > 0 ? n / t : 0), r }'
bash -c "$clear_out"

# --- memory --------------------------------------------------------------------------------------

echo
echo "Peak RSS, $SMALL against $BIG:"
for kind in polyline polygon text; do
    echo "- $kind: ${RSS[$kind-$SMALL.CGM]} MiB against ${RSS[$kind-$BIG.CGM]} MiB"
done
exit $FAILED
