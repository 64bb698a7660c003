#!/usr/bin/env bash
# Whole-run benchmark of drawport: generates the benchmark metafiles, converts each of them, and
# compares every conversion with the input/output floor of the same machine, measured in the same
# run and interleaved with it.
#
# usage: bench/run.sh [SCRATCH_DIR]
#
# SCRATCH_DIR (default: a new directory under /tmp) receives the metafiles, which are kept there and
# reused by later runs, and the documents. Build first:
#   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DDRAWPORT_BENCH=ON && cmake --build build-bench -j2
# Needs hyperfine (apt-get install hyperfine) and /usr/bin/time for the peak resident memory.
# Environment:
#   BUILD        build directory (default: build-bench beside this script's directory)
#   BENCH_BIG    size of the large pictures (default 100M)
#   BENCH_SMALL  size of the pictures of the memory comparison (default 10M)
#   BENCH_CURVE  size of the pictures of curves: circles and arcs, POLYBEZIER (default 10M)
#   BENCH_BATCH  number of small metafiles (default 10000)
#   BENCH_RUNS   rounds (default 5); the median is reported
#
# The floor is bench/io_floor: it reads the metafile with read() in 1 MiB blocks and writes as many
# bytes as drawport's document has, in 1 MiB blocks, to a new temporary file beside the output that
# it renames over the existing output, as drawport does, flushing the replacement to the disk
# before the rename and its directory after it, as drawport makes a replacement durable. Each
# round times drawport, the floor and
# the shell's cat/head once each, one after the other (hyperfine, `sync` before every run, no shell
# in between), so that a slower moment of a shared machine falls on all three alike. The shell
# column (`cat IN > /dev/null; head -c SIZE /dev/zero > OUT` through bash) moves 4 to 128 KiB at a
# time: it is shown for comparison with older figures and is no floor. The "New document" columns
# time drawport and the floor once more into a document that does not exist yet (removed before
# every run), where neither flushes: the conversion against the bare reading and writing.
# The batch's floor is `io_floor batch`: for each small metafile, in drawport's order, it reads the
# file (one read()), writes as many bytes as drawport's document of it has to a new temporary file
# in the output directory, and renames that over the document's name. drawport and that floor are
# timed in interleaved rounds too, each into an emptied output directory.
# Targets: every picture at most 2.5 times its floor, the batch at most 2 times; peak memory below
# 8 MiB and the same at both sizes.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
DRAWPORT=${DRAWPORT:-$BUILD/drawport}
GEN=${GEN:-$BUILD/make_metafiles}
FLOOR=${FLOOR:-$BUILD/io_floor}
BIG=${BENCH_BIG:-100M}
SMALL=${BENCH_SMALL:-10M}
CURVE=${BENCH_CURVE:-10M}
BATCH=${BENCH_BATCH:-10000}
RUNS=${BENCH_RUNS:-5}

if [[ $# -ge 1 ]]; then
    SCRATCH=$1
    mkdir -p "$SCRATCH"
else
    SCRATCH=$(mktemp -d /tmp/drawport-bench.XXXXXX)
fi
SCRATCH=$(cd "$SCRATCH" && pwd)

for tool in "$DRAWPORT" "$GEN" "$FLOOR"; do
    [[ -x $tool ]] || { echo "run.sh: $tool not built (see the usage at the top of this script)" >&2; exit 2; }
done
HYPERFINE=$(command -v hyperfine || true)
[[ -n $HYPERFINE ]] || { echo "run.sh: hyperfine is needed (apt-get install hyperfine)" >&2; exit 2; }
TIME=/usr/bin/time
[[ -x $TIME ]] || TIME=

# --- measuring -----------------------------------------------------------------------------------

# Median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Interleaved timing: $RUNS rounds of one hyperfine run of each command line (words split by
# hyperfine itself, no shell); $1 is the prepare command. Prints the median seconds of each command,
# one per line, in the order given.
interleaved() {
    local prepare=$1
    shift
    local csv=$SCRATCH/hyperfine.csv times=$SCRATCH/times.txt round warmup
    : > "$times"
    for ((round = 0; round < RUNS; round++)); do
        warmup=0
        [[ $round -eq 0 ]] && warmup=1
        "$HYPERFINE" -N --warmup "$warmup" --runs 1 --prepare "$prepare" --style none \
            --export-csv "$csv" -- "$@" > /dev/null 2>> "$SCRATCH/hyperfine.log"
        # Columns from the end: the median is the fifth last (a command may hold commas).
        tail -n +2 "$csv" | awk -F, '{ print NR, $(NF - 4) }' >> "$times"
    done
    local i
    for ((i = 1; i <= $#; i++)); do
        awk -v i="$i" '$1 == i { print $2 }' "$times" | median
    done
}

# Peak resident memory in MiB of one run of the command line "$@".
peak_rss() {
    if [[ -z $TIME ]]; then echo "n/a"; return; fi
    "$TIME" -v "$@" 2> "$SCRATCH/time.txt" > /dev/null || true
    awk -F: '/Maximum resident set size/ { printf "%.1f\n", $2 / 1024 }' "$SCRATCH/time.txt"
}

quote() { printf '%q' "$1"; }

# --- the metafiles -------------------------------------------------------------------------------

generate() {  # kind size file
    if [[ ! -s $SCRATCH/$3 ]]; then
        "$GEN" picture "$1" "$2" "$SCRATCH/$3.tmp"
        mv "$SCRATCH/$3.tmp" "$SCRATCH/$3"
    fi
}

echo "Generating metafiles into $SCRATCH ..." >&2
PICTURES=()
for kind in polyline polygon text polyline500 polygon40 text24; do
    generate "$kind" "$SMALL" "$kind-$SMALL.CGM"
    generate "$kind" "$BIG" "$kind-$BIG.CGM"
    PICTURES+=("$kind-$SMALL.CGM" "$kind-$BIG.CGM")
done
for kind in curve polybezier circle bezier100; do
    generate "$kind" "$CURVE" "$kind-$CURVE.CGM"
    PICTURES+=("$kind-$CURVE.CGM")
done

BATCH_DIR=$SCRATCH/batch-$BATCH
if [[ ! -d $BATCH_DIR ]]; then
    rm -rf "$BATCH_DIR.tmp"
    mkdir -p "$BATCH_DIR.tmp"
    "$GEN" batch "$BATCH_DIR.tmp" "$BATCH"
    mv "$BATCH_DIR.tmp" "$BATCH_DIR"
fi

# The ratio every picture is to stay within, and the batch.
PICTURE_TARGET=2.5
BATCH_TARGET=2

# --- the pictures --------------------------------------------------------------------------------

echo "Converting ($RUNS interleaved rounds, hyperfine $("$HYPERFINE" --version | awk '{ print $2 }'), sync before each run) ..." >&2
cat <<EOF
Machine: $(lscpu | awk -F: '/Model name/ { gsub(/^ +/, "", $2); print $2; exit }'), $(nproc) CPUs; $(date -u +%Y-%m-%d)

| Metafile | MiB | Document MiB | Time s | MiB/s | Floor s | Ratio | Target | New document: time s | floor s | ratio | Shell cat/head s (no floor) | Peak RSS MiB |
|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|
EOF
declare -A RSS
FAILED=0
MISSED=0
for name in "${PICTURES[@]}"; do
    in=$SCRATCH/$name
    out=$SCRATCH/${name%.CGM}.FMT
    floor_out=$SCRATCH/floor.out
    shell_out=$SCRATCH/shell.out
    new_out=$SCRATCH/new.FMT
    new_floor_out=$SCRATCH/new-floor.out
    cat "$in" > /dev/null  # into the cache
    # One checked run first: the document's size, and any diagnostic.
    if ! "$DRAWPORT" -f "$in" "$out" > /dev/null 2> "$SCRATCH/stderr.txt" || [[ -s $SCRATCH/stderr.txt ]]; then
        echo "run.sh: $name: drawport failed: $(head -c 300 "$SCRATCH/stderr.txt")" >&2
        FAILED=1
    fi
    in_size=$(stat -c %s "$in")
    out_size=$(stat -c %s "$out" 2> /dev/null || echo 0)
    : > "$floor_out"  # both replace an existing file, as a conversion usually does
    mapfile -t t < <(interleaved sync \
        "$(quote "$DRAWPORT") -f $(quote "$in") $(quote "$out")" \
        "$(quote "$FLOOR") $(quote "$in") $(quote "$floor_out") $out_size" \
        "bash -c $(quote "cat $(quote "$in") > /dev/null; head -c $out_size /dev/zero > $(quote "$shell_out")")")
    # The same into a document that does not exist yet: no flush to the disk on either side.
    mapfile -t fresh < <(interleaved "bash -c $(quote "rm -f $(quote "$new_out") $(quote "$new_floor_out"); sync")" \
        "$(quote "$DRAWPORT") -f $(quote "$in") $(quote "$new_out")" \
        "$(quote "$FLOOR") $(quote "$in") $(quote "$new_floor_out") $out_size")
    rss=$(peak_rss "$DRAWPORT" -f "$in" "$out")
    RSS[$name]=$rss
    goal=$PICTURE_TARGET
    line=$(awk -v n="$name" -v i="$in_size" -v o="$out_size" -v t="${t[0]}" -v f="${t[1]}" -v c="${t[2]}" -v r="$rss" -v g="$goal" \
                -v nt="${fresh[0]}" -v nf="${fresh[1]}" 'BEGIN {
        ratio = f > 0 ? t / f : 0
        printf "| %s | %.1f | %.1f | %.3f | %.1f | %.4f | %.2f | %s %s | %.3f | %.4f | %.2f | %.3f | %s |\n",
               n, i / 1048576, o / 1048576, t, (t > 0 ? i / 1048576 / t : 0), f, ratio,
               (ratio <= g ? "<=" : "MISSED >"), g, nt, nf, (nf > 0 ? nt / nf : 0), c, r }')
    echo "$line"
    [[ $line == *MISSED* ]] && MISSED=1
    rm -f "$floor_out" "$shell_out" "$out" "$new_out" "$new_floor_out"
done

# --- the batch -----------------------------------------------------------------------------------

BATCH_OUT=$SCRATCH/batch-out
BATCH_FLOOR_OUT=$SCRATCH/batch-floor-out
BATCH_LIST=$SCRATCH/batch-list.txt
mkdir -p "$BATCH_OUT" "$BATCH_FLOOR_OUT"
files=$(find "$BATCH_DIR" -maxdepth 1 -name '*.CGM' | wc -l)
batch_bytes=$(du -sb "$BATCH_DIR" | cut -f1)
find "$BATCH_DIR" -name '*.CGM' -exec cat {} + > /dev/null
clear_out="find $(quote "$BATCH_OUT") $(quote "$BATCH_FLOOR_OUT") -mindepth 1 -delete"
bash -c "$clear_out"
# The wildcard is drawport's to expand, so that the argument list stays short.
if ! "$DRAWPORT" -f "$BATCH_DIR/*.CGM" "$BATCH_OUT" > /dev/null 2> "$SCRATCH/stderr.txt" || [[ -s $SCRATCH/stderr.txt ]]; then
    echo "run.sh: batch: drawport failed: $(head -c 300 "$SCRATCH/stderr.txt")" >&2
    FAILED=1
fi
converted=$(find "$BATCH_OUT" -maxdepth 1 -name '*.FMT' | wc -l)
batch_out_bytes=$(find "$BATCH_OUT" -maxdepth 1 -name '*.FMT' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
# The floor's list: every document's stem and size, in drawport's order.
find "$BATCH_OUT" -maxdepth 1 -name '*.FMT' -printf '%f %s\n' | sed 's/\.FMT / /' | sort > "$BATCH_LIST"
# Both replace an empty output directory, so each round starts from the same state.
mapfile -t t < <(interleaved "bash -c $(quote "$clear_out; sync")" \
    "$(quote "$DRAWPORT") -f $(quote "$BATCH_DIR/*.CGM") $(quote "$BATCH_OUT")" \
    "$(quote "$FLOOR") batch $(quote "$BATCH_DIR") $(quote "$BATCH_FLOOR_OUT") $(quote "$BATCH_LIST")")
bash -c "$clear_out"
batch_rss=$(peak_rss "$DRAWPORT" -f "$BATCH_DIR/*.CGM" "$BATCH_OUT")
echo
echo "| Batch | Files | MiB | Document MiB | Time s | Files/s | Floor s | Ratio | Target | Peak RSS MiB |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
line=$(awk -v n="$files" -v b="$batch_bytes" -v c="$converted" -v o="$batch_out_bytes" -v t="${t[0]}" -v f="${t[1]}" \
           -v r="$batch_rss" -v g="$BATCH_TARGET" 'BEGIN {
    rate = t > 0 ? n / t : 0
    ratio = f > 0 ? t / f : 0
    printf "| %d small metafiles, one run (%d documents) | %d | %.1f | %.1f | %.3f | %.0f | %.4f | %.2f | %s %s | %s |\n",
           n, c, n, b / 1048576, o / 1048576, t, rate, f, ratio, (ratio <= g ? "<=" : "MISSED >"), g, r }')
echo "$line"
[[ $line == *MISSED* ]] && MISSED=1
bash -c "$clear_out"

# --- memory --------------------------------------------------------------------------------------

echo
echo "Peak RSS, $SMALL against $BIG (target: below 8 MiB and the same):"
for kind in polyline polygon text polyline500 polygon40 text24; do
    echo "- $kind: ${RSS[$kind-$SMALL.CGM]} MiB against ${RSS[$kind-$BIG.CGM]} MiB"
done
[[ $MISSED -eq 0 ]] || echo "Some targets were missed." >&2
exit $FAILED
