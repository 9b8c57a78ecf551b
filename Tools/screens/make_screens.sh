#!/bin/sh
# Draws the README's pictures into OUT: a headless run of the simulator
# through tour.txt takes the screenshots, and the morph's frames become one
# animated PNG (held at both ends). Usage: make_screens.sh SIM APNG OUT
set -eu
[ $# -eq 3 ] || { echo "usage: $0 SIM APNG OUT" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
sim=$(realpath "$1")
apng=$(realpath "$2")
mkdir -p "$3"
out=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && "$sim" --headless --time "2024-02-29 12:24:56" --duration 19 \
  --script "$here/tour.txt" --console /dev/null)
for screen in clock settings timer style; do
  cp "$work/$screen.png" "$out/$screen.png"
done

frames=""
for n in $(seq -w 0 19); do
  case $n in
  00) delay=800 ;;
  19) delay=1500 ;;
  *) delay=50 ;;
  esac
  frames="$frames $work/morph_$n.png:$delay"
done
# shellcheck disable=SC2086 # one word per frame
"$apng" "$out/morph.png" $frames
