#!/bin/sh
# Installs what is missing, then builds and runs the tests.
#
#   test.sh          every test: built with sanitizers (build-sanitize/) and run through
#                    CTest; the fuzz targets on their corpora in a clang build of just
#                    them (build-fuzz/); then every test again as Release (build/), whose
#                    CTest summary is the last output
#   test.sh --quick  the unit and widget tests only (CTest labels unit and widget), from
#                    an incremental Release build of just their programs in build/
#
# Warnings are errors in every build made here.
set -eu
cd "$(dirname "$0")/.."

quick=false
case ${1-} in
    "") ;;
    --quick) quick=true ;;
    *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

./scripts/install-deps.sh test
jobs=$(nproc)

release="-DCMAKE_BUILD_TYPE=Release -DZELLORA_WERROR=ON -DBUILD_TESTING=ON"

if $quick; then
    # A reconfiguration costs seconds this loop does not have, so build/ is configured only
    # when its cache lacks one of these settings; a changed CMakeLists.txt still
    # reconfigures it from the build.
    for setting in $release; do
        setting=${setting#-D}
        grep -qx "${setting%%=*}:[A-Z]*=${setting#*=}" build/CMakeCache.txt 2>/dev/null && [ -f build/build.ninja ] \
            || { cmake -S . -B build -G Ninja $release; break; }
    done
    cmake --build build -j "$jobs" --target quick_tests
    cd build && exec ctest --output-on-failure -j "$jobs" -L '^(unit|widget)$'
fi

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELLORA_SANITIZE=ON -DZELLORA_BENCH=OFF \
    -DZELLORA_WERROR=ON -DBUILD_TESTING=ON
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ctest --output-on-failure -j "$jobs")

# libFuzzer comes with clang only. Only the fuzz targets and the two libraries they use
# are built, so this costs a minute, not a third build of everything.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 -DZELLORA_FUZZ=ON \
    -DZELLORA_BENCH=OFF -DZELLORA_WERROR=ON -DBUILD_TESTING=ON
cmake --build build-fuzz -j "$jobs" --target mapfile_fuzz mapwriter_fuzz
(cd build-fuzz && ctest --output-on-failure -j "$jobs" -L '^fuzz$')

cmake -S . -B build -G Ninja $release -DZELLORA_BENCH=ON
cmake --build build -j "$jobs"
cd build && ctest --output-on-failure -j "$jobs"
