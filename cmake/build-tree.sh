#!/bin/sh
# build-tree.sh PRESET [TARGET...]: configures build/PRESET when it has no
# build files yet (or the presets changed), then builds the targets (all
# without any), saying what it does. Status non-zero when configuring or
# building failed.
set -eu

preset=$1
shift
tree=build/$preset
jobs=${JOBS:-$(nproc)}

# A tree made by another generator cannot be reconfigured in place; its
# cache goes, its outputs are rebuilt.
if [ -f "$tree/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$tree/CMakeCache.txt"; then
  echo "Removing the old build files of $tree (made by another generator)"
  rm -rf "$tree/CMakeCache.txt" "$tree/CMakeFiles"
fi

if [ ! -f "$tree/build.ninja" ] || [ CMakePresets.json -nt "$tree/build.ninja" ]; then
  echo "Configuring $tree (preset $preset)"
  log=$(mktemp)
  if ! cmake --preset "$preset" > "$log" 2>&1; then
    cat "$log"
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
fi

# Ninja counts the steps as it goes ([done/total]); with nothing to do it
# says so in one line.
echo "Building $tree (${*:-all targets})"
if [ $# -eq 0 ]; then
  cmake --build "$tree" -j"$jobs"
else
  cmake --build "$tree" -j"$jobs" --target "$@"
fi
