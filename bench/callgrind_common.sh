# The pieces the callgrind scripts share, sourced by each once it has set
# build (the build folder): a scratch folder for the runs, removed on exit,
# in which a run of tempix_bench under callgrind leaves its profile and log,
# and the counts read from them. The functions in parentheses run in a
# subshell, so that their variables do not overwrite the script's.

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# run_callgrind RUN FILTER FUNCTION [OPTION...]: the benchmarks matching
# FILTER (further OPTIONs go to tempix_bench too), counted from the entry
# of FUNCTION; the profile goes to $out/RUN.out, the output without its
# colour codes to $out/RUN.log. Shows the log when valgrind fails.
run_callgrind() (
  profile=$out/$1.out log=$out/$1.log filter=$2 collect=$3
  shift 3
  # Without address randomisation the SDRAM's board address stays free.
  setarch -R valgrind --tool=callgrind \
    --callgrind-out-file="$profile" --toggle-collect="$collect*" \
    "$build/bench/tempix_bench" --benchmark_filter="$filter" "$@" \
    >"$log" 2>&1 || { echo "valgrind failed:" >&2; cat "$log" >&2; exit 1; }
  sed -i 's/\x1b\[[0-9;]*m//g' "$log"
)

# inclusive RUN NAME: the largest inclusive count of the functions matching
# NAME in run RUN ('PROGRAM TOTALS' for all that was collected).
inclusive() {
  callgrind_annotate --inclusive=yes --threshold=100 --auto=no \
    "$out/$1.out" 2>/dev/null |
    awk -v name="$2" 'index($0, name) {
        n = $1; gsub(",", "", n); if (n + 0 > max) max = n + 0 }
      END { print max + 0 }'
}

# iterations RUN: the fixed number of calls of run RUN's first benchmark
# (iterations:N in its name); shows the log and fails when there is none or
# the benchmark reported an error.
iterations() (
  n=$(sed -n 's/.*iterations:\([0-9][0-9]*\).*/\1/p' "$out/$1.log" | head -1)
  if [ -z "$n" ] || grep -q 'ERROR OCCURRED' "$out/$1.log"; then
    cat "$out/$1.log" >&2
    exit 1
  fi
  echo "$n"
)

# firmware_per_call RUN: the instructions per call of run RUN less the
# simulated board's own code (everything below soc::CallPoint).
firmware_per_call() (
  calls=$(iterations "$1")
  total=$(inclusive "$1" 'PROGRAM TOTALS')
  model=$(inclusive "$1" 'soc::CallPoint()')
  echo $(((total - model) / calls))
)

# show_profile RUN: with VERBOSE set, the functions of run RUN that count
# the most instructions of their own.
show_profile() {
  if [ -n "$VERBOSE" ]; then
    callgrind_annotate --inclusive=no "$out/$1.out" | head -30
  fi
}
