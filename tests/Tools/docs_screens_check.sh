#!/bin/sh
# The README's pictures in docs/screens against what make docs-pictures
# draws now, byte for byte. With TEMPIX_UPDATE_GOLDEN set they are rewritten
# instead. Usage: docs_screens_check.sh SIM APNG SCRATCH
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
drawn="$3/docs_screens"
rm -rf "$drawn"
# The tour's own scratch folder stays in this build tree too.
TMPDIR="$3" "$root/Tools/screens/make_screens.sh" "$1" "$2" "$drawn"
status=0
for picture in "$drawn"/*.png; do
  committed="$root/docs/screens/$(basename "$picture")"
  if [ -n "${TEMPIX_UPDATE_GOLDEN:-}" ]; then
    cp "$picture" "$committed"
  elif ! cmp -s "$picture" "$committed"; then
    echo "docs/screens/$(basename "$picture") differs from $picture (make docs-pictures)"
    status=1
  fi
done
exit $status
