#!/bin/sh
# Installs what is missing, builds Zellora (the release preset, in build/) and starts it in
# the folder of the templates. Only the program is built: no tests, no benchmarks, and
# none of what they need.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh build
cmake --preset release -DBUILD_TESTING=OFF -DZELLORA_BENCH=OFF
cmake --build --preset release --target zellora
cd templates
exec ../build/ui/start/zellora
