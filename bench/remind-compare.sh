#!/usr/bin/env bash
# Side by side with remind, the reminder tool of Linux calendars: the same
# 10,000 and 100,000 recurring events, dated in 2020, as a document and as a
# remind file. Each round times, alternately, opening the document, rolling
# its events over to today and printing one line per event (our
# compare_OpenRollPrint, built in the bench flavour) against remind -n
# printing the next occurrence of each reminder. Prints the median of each
# and the ratio. remind is installed here for this comparison only.
#   bench/remind-compare.sh [rounds]     (default 11)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"

ROUNDS="${1:-11}"

if ! command -v remind >/dev/null 2>&1; then
    echo "installing remind for the comparison"
    if ! apt-get install -y -q remind >/dev/null 2>&1; then
        apt-get update -q >/dev/null
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q remind >/dev/null
    fi
fi

configure "$BUILD/bench" -DCMAKE_BUILD_TYPE=Release -DCORVALE_TESTS=OFF -DCORVALE_BENCH=ON
cmake --build "$BUILD/bench" -j "$JOBS" --target compare_MakeEvents compare_OpenRollPrint >/dev/null
make_events="$BUILD/bench/bench/compare_MakeEvents"
ours="$BUILD/bench/bench/compare_OpenRollPrint"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Wall time of one run in microseconds, its output thrown away. Read from
# the shell's own clock: starting a date process around each run would add
# its milliseconds to the shorter runs.
micros() {
    local start end
    start=${EPOCHREALTIME/[.,]/}
    "$@" >/dev/null
    end=${EPOCHREALTIME/[.,]/}
    echo $((end - start))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The machine's load beside the figures: other work on it slows both
# programs, and the ratio less than either.
load() { echo "load average ($1): $(cut -d' ' -f1-3 /proc/loadavg)"; }
load before
printf '%-8s %12s %12s %8s\n' events "ours (ms)" "remind (ms)" ratio
for count in 10000 100000; do
    doc="$work/events-$count.cvl"
    rem="$work/events-$count.rem"
    "$make_events" "$count" "$doc" "$rem"
    # Both must find the same next date for every event (ours prints them
    # in date order, remind in file order); this also warms the caches.
    "$ours" "$doc" | awk '{ print $2, $3, $1 }' | sort >"$work/dates-ours"
    remind -n "$rem" | awk '{ print $2, $3, $1 }' | sort >"$work/dates-remind"
    if [ "$(wc -l <"$work/dates-ours")" -ne "$count" ] || ! cmp -s "$work/dates-ours" "$work/dates-remind"; then
        echo "the next dates differ from remind's:" >&2
        diff "$work/dates-ours" "$work/dates-remind" | head >&2
        exit 1
    fi
    : >"$work/ours" >"$work/remind"
    for _ in $(seq "$ROUNDS"); do
        micros "$ours" "$doc" >>"$work/ours"
        micros remind -n "$rem" >>"$work/remind"
    done
    o=$(median <"$work/ours")
    r=$(median <"$work/remind")
    awk -v c="$count" -v o="$o" -v r="$r" \
        'BEGIN { printf "%-8d %12.1f %12.1f %7.1fx\n", c, o / 1000, r / 1000, r / o }'
done
load after
