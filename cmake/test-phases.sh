#!/bin/sh
# test-phases.sh PHASE...: builds and runs the tests of each phase (sim,
# sim-asan, fuzz, mps2, rt1052) under a heading of its own, every phase even when an
# earlier one failed, and ends with one line: tests passed and failed per
# phase and in total, and the phases skipped and why. Status 1 when a build
# or a test failed.
set -u

jobs=${JOBS:-$(nproc)}
summary=""
passed_total=0
failed_total=0
status=0
sim_built=unknown

heading() {
  printf '\n==== %s: %s ====\n' "$1" "$2"
}

# Appends "PHASE TEXT" to the summary.
note() {
  summary="$summary${summary:+; }$1 $2"
}

# Number of test cases with the given status in a CTest JUnit file.
count() {
  grep -c "<testcase .*status=\"$1\"" "$2" || true
}

# run_tests PHASE TREE [CTEST OPTION...]
run_tests() {
  phase=$1 tree=$2
  shift 2
  results=$PWD/$tree/test-results.xml
  rm -f "$results"
  # On a terminal CTest keeps its progress on one line; failures are shown
  # in full either way.
  progress=""
  [ -t 1 ] && progress=--progress
  (cd "$tree" && ctest --output-on-failure $progress -j"$jobs" \
    --output-junit "$results" "$@")
  if [ ! -f "$results" ]; then
    note "$phase" "no test results"
    status=1
    return
  fi
  passed=$(count run "$results")
  failed=$(( $(count fail "$results") + $(count notrun "$results") ))
  if [ $((passed + failed)) -eq 0 ]; then
    note "$phase" "found no tests"
    status=1
    return
  fi
  passed_total=$((passed_total + passed))
  failed_total=$((failed_total + failed))
  [ "$failed" -eq 0 ] || status=1
  note "$phase" "$passed passed, $failed failed"
}

# build PHASE PRESET [TARGET...]
build() {
  phase=$1
  shift
  if ! cmake/build-tree.sh "$@"; then
    note "$phase" "build failed"
    status=1
    return 1
  fi
}

for phase in "$@"; do
  case $phase in
  sim)
    heading sim "simulator, unit and whole-firmware tests (build/sim)"
    if build sim sim; then
      sim_built=yes
      run_tests sim build/sim
    else
      sim_built=no
    fi
    ;;
  sim-asan)
    heading sim-asan "the same tests with AddressSanitizer and UBSan (build/sim-asan)"
    build sim-asan sim-asan && run_tests sim-asan build/sim-asan
    ;;
  fuzz)
    heading fuzz "each fuzz target for ${TEMPIX_FUZZ_SECONDS:-5} s (build/fuzz)"
    build fuzz fuzz && run_tests fuzz build/fuzz -L fuzz
    ;;
  mps2)
    heading mps2 "the firmware image on the emulated Cortex-M7 (build/mps2)"
    # Its tests compare with the simulator and its frame check.
    if [ "$sim_built" = unknown ]; then
      if cmake/build-tree.sh sim tempix_sim tempix_frame_check; then
        sim_built=yes
      else
        sim_built=no
      fi
    fi
    if [ "$sim_built" = no ]; then
      note mps2 "skipped (needs the simulator from build/sim, which did not build)"
      status=1
    else
      build mps2 mps2 && run_tests mps2 build/mps2
    fi
    ;;
  rt1052)
    heading rt1052 "the firmware image linked for the board's memories (build/rt1052)"
    build rt1052 rt1052 && run_tests rt1052 build/rt1052
    ;;
  *)
    echo "test-phases.sh: unknown phase \"$phase\" (sim, sim-asan, fuzz, mps2, rt1052)" >&2
    exit 2
    ;;
  esac
done

verdict=passed
[ "$status" -eq 0 ] || verdict=FAILED
printf '\nTests %s: %s; total %d passed, %d failed\n' "$verdict" "$summary" \
  "$passed_total" "$failed_total"
exit "$status"
