#!/bin/sh
# Checks that a benchmark program's pairs measure the same alone as in the whole program: each pair
# filter is run alone, then the whole program, each as many times as asked; for every benchmark
# of a filter that reports a "ratio" counter, prints the median ratio alone, in the program and the
# quotient of the two, and for every benchmark of the filter its median CPU time both ways. Exits 1
# when a ratio differs by more than the tolerance either way (or a filter selects no ratio), 2 on
# a usage or run error. Timing, so run by hand, pinned (the runs inherit the pinning):
#
#   taskset -c 6 Tools/benchmark-isolation.sh build/GameBenchmarks 'EmptyPlayerFrames|BattleRound' ...
#
# Options: -n RUNS (default 3), -t TOLERANCE (default 1.2), -x EXCLUDE (a filter of benchmarks to
# leave out of the whole-program runs, e.g. ones that need a network).
set -eu

runs=3
tolerance=1.2
exclude=""
while getopts "n:t:x:" option; do
  case "$option" in
    n) runs="$OPTARG" ;;
    t) tolerance="$OPTARG" ;;
    x) exclude="$OPTARG" ;;
    *) echo "usage: $0 [-n runs] [-t tolerance] [-x exclude] <program> <pair filter>..." >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -lt 2 ] || [ ! -x "$1" ]; then
  echo "usage: $0 [-n runs] [-t tolerance] [-x exclude] <program> <pair filter>..." >&2
  exit 2
fi
program="$1"
shift

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# run <output> [filter]: one run of the program, its JSON report in the output file.
run() {
  output="$1"
  shift
  if [ $# -gt 0 ]; then
    "$program" --benchmark_filter="$1" --benchmark_format=json --benchmark_out_format=json --benchmark_out="$output" >/dev/null 2>&1
  elif [ -n "$exclude" ]; then
    "$program" --benchmark_filter="-$exclude" --benchmark_format=json --benchmark_out_format=json --benchmark_out="$output" >/dev/null 2>&1
  else
    "$program" --benchmark_format=json --benchmark_out_format=json --benchmark_out="$output" >/dev/null 2>&1
  fi || { echo "$program failed (${1:-the whole program})" >&2; exit 2; }
}

i=0
while [ "$i" -lt "$runs" ]; do
  n=0
  for filter in "$@"; do
    run "$results/alone-$n-$i.json" "$filter"
    n=$((n + 1))
  done
  run "$results/whole-$i.json"
  i=$((i + 1))
done

python3 - "$results" "$runs" "$tolerance" "$@" <<'EOF'
import json, statistics, sys

folder, runs, tolerance, filters = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), sys.argv[4:]

def read(path):
    """Each benchmark's (ratio or None, CPU time in microseconds) of one report."""
    units = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    with open(path) as report:
        entries = json.load(report)["benchmarks"]
    return {e["name"]: (e.get("ratio"), e["cpu_time"] * units[e.get("time_unit", "ns")])
            for e in entries if e.get("run_type", "iteration") == "iteration" and "error_occurred" not in e}

def medians(reports, name, field):
    values = [r[name][field] for r in reports if name in r and r[name][field] is not None]
    return statistics.median(values) if values else None

whole = [read("%s/whole-%d.json" % (folder, i)) for i in range(runs)]
failed = False
print("%-62s %10s %10s %8s" % ("benchmark", "alone", "program", "quotient"))
for n, pair in enumerate(filters):
    alone = [read("%s/alone-%d-%d.json" % (folder, n, i)) for i in range(runs)]
    names = list(alone[0].keys())
    print("%s" % pair)
    ratios = 0
    for name in names:
        a, w = medians(alone, name, 1), medians(whole, name, 1)
        if w is None:
            print("  %-60s %10.1f %10s  (not in the program's run)" % (name, medians(alone, name, 1) or 0.0, "-"))
            failed = True
            continue
        print("  %-60s %8.1fus %8.1fus %8.2f" % (name, a, w, w / a))
    for name in names:
        a, w = medians(alone, name, 0), medians(whole, name, 0)
        if a is None:
            continue
        ratios += 1
        if w is None:
            print("  ratio of %-51s %10.3f %10s  FAILS (no ratio in the program)" % (name, a, "-"))
            failed = True
            continue
        quotient = w / a
        off = max(quotient, 1.0 / quotient) > tolerance
        failed = failed or off
        print("  ratio of %-51s %10.3f %10.3f %8.2f%s" % (name, a, w, quotient, "  FAILS" if off else ""))
    if ratios == 0:
        print("  FAILS: the filter selects no benchmark with a ratio")
        failed = True
print("%d runs each; tolerance %.2fx: %s" % (runs, tolerance, "some pairs differ" if failed else "every pair measures the same"))
sys.exit(1 if failed else 0)
EOF
