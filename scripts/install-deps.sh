#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, only when some are missing.
# Usage: scripts/install-deps.sh [test]   ("test" adds what the test build and fuzzing need)
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  zlib1g-dev libsdl2-dev libsdl2-image-dev libepoxy-dev nlohmann-json3-dev libglm-dev
  libgl1-mesa-dri libegl-mesa0 libegl1
  libsndfile1-dev libfluidsynth-dev timgm6mb-soundfont
  libfreetype-dev libfontconfig-dev fonts-liberation
  libenet-dev
)
if [[ "${1:-}" == test ]]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
