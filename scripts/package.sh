#!/bin/sh
# Installs what is missing, builds Zellora (Release) and makes its Debian package in build/.
# Only the program is built, as in scripts/run.sh.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh package
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZELLORA_BENCH=OFF
cmake --build build -j "$(nproc)" --target zellora
cpack -G DEB --config build/CPackConfig.cmake -B build
