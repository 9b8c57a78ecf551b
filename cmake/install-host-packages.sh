#!/bin/sh
# Installs what the build needs on Debian 12, and nothing when all is there.
set -eu

packages="g++-multilib cmake ninja-build make pkg-config python3
libgtest-dev:i386 libgmock-dev:i386 libbenchmark-dev:i386
libpng-dev:i386 zlib1g-dev:i386 libsdl2-dev:i386
libfreetype-dev:i386 fonts-dejavu-core
unicode-data clang libclang-rt-14-dev
gcc-arm-none-eabi libnewlib-arm-none-eabi libstdc++-arm-none-eabi-newlib
qemu-system-arm valgrind"

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing the packages the build needs (a few minutes on a fresh machine):$missing"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
