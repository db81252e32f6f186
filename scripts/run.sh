#!/bin/sh
# Installs what is missing, builds Zellora (Release) and starts it in the folder of the templates.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target zellora
cd templates
exec ../build/ui/app/zellora
