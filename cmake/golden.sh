#!/bin/sh
# Runs the tests that compare with golden files, in parallel, with
# TEMPIX_UPDATE_GOLDEN set so that they rewrite them; then lists the golden
# files whose bytes changed.
set -u
jobs=${JOBS:-$(nproc)}
goldens() {
  find tests -path '*/golden/*' -type f | sort | xargs md5sum
}
before=$(mktemp)
trap 'rm -f "$before"' EXIT
goldens > "$before"
TEMPIX_UPDATE_GOLDEN=1 ctest --test-dir build/sim -L 'sim|unit' -j"$jobs" > build/sim/golden.log 2>&1
status=$?
changed=$(goldens | diff "$before" - | sed -n 's/^> [0-9a-f]*  //p')
if [ -z "$changed" ]; then
  echo "No golden file changed."
else
  echo "Golden files rewritten (review them with git diff):"
  echo "$changed" | sed 's/^/  /'
fi
[ "$status" -eq 0 ] || echo "Some tests failed with the new goldens too; see build/sim/golden.log"
exit "$status"
