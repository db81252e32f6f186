#!/bin/sh
# Installs what is missing, builds Zellora (Release) and starts it in the folder of the templates.
# Only the program is built: no tests, no benchmarks, and none of what they need. The
# build shares build/ with scripts/test.sh; ZELLORA_WERROR stays as that left it, since
# switching it would recompile everything.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZELLORA_BENCH=OFF
cmake --build build -j "$(nproc)" --target zellora
cd templates
exec ../build/ui/app/zellora
