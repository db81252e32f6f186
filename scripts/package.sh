#!/bin/sh
# Installs what is missing, builds Zellora (the release preset, in build/) and makes its
# Debian package there. Only the program is built, as in scripts/run.sh.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh package
cmake --preset release -DBUILD_TESTING=OFF -DZELLORA_BENCH=OFF
cmake --build --preset release --target zellora
cpack -G DEB --config build/CPackConfig.cmake -B build
