#!/usr/bin/env bash
# Installs every Debian package that building, running and testing kivoraQt needs; with --fuzz, also
# what tools/fuzz.sh needs (clang with its sanitizer and libFuzzer run-times, llvm-symbolizer).
# Idempotent: does nothing (and says nothing) when all packages are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config libgtest-dev
  qt6-base-dev libqt6opengl6-dev qt6-webengine-dev qt6-webchannel-dev qt6-multimedia-dev qt6-tools-dev
  qt6-tools-dev-tools qt6-l10n-tools linguist-qt6
  liblua5.1-0-dev lua5.1 libtolua++5.1-dev
  libpng-dev libjpeg-dev zlib1g-dev lib3ds-dev libglc-dev libglu1-mesa-dev libgl-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libsdl2-dev
  gstreamer1.0-plugins-good gstreamer1.0-libav
  fonts-ipafont-gothic fonts-dejavu-core fontconfig libfontconfig-dev libfreetype-dev
  xvfb xauth libgl1-mesa-dri libxcb1-dev
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev llvm-14)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
