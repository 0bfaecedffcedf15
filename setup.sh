#!/usr/bin/env bash
# Installs every package the suite needs (Debian 12) and builds everything into build/.
# Run as root, or as a user who may use sudo.
set -euo pipefail
cd "$(dirname "$0")"

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  libwmf-bin fonts-urw-base35
  xvfb xauth
  clang libclang-rt-14-dev
)
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${PACKAGES[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
cmake --build build --parallel "$(nproc)"

# Show the suite working on data it generates itself.
if [ -x tools/sample-run.sh ]; then
  tools/sample-run.sh
fi
