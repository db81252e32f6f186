#!/bin/sh
# Installs what is missing, builds Zellora (Release) and makes its Debian package in build/.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target zellora
cpack -G DEB --config build/CPackConfig.cmake -B build
