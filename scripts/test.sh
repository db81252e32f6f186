#!/bin/sh
# Installs what is missing, then builds and runs the tests through the presets of
# CMakePresets.json.
#
#   test.sh          every test: the sanitize preset (build-sanitize/, AddressSanitizer and
#                    UndefinedBehaviorSanitizer), the fuzz preset (build-fuzz/, the fuzz
#                    targets alone, on their corpora), then the release preset (build/),
#                    whose CTest summary is the last output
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
export CTEST_PARALLEL_LEVEL="$(nproc)"

if $quick; then
    # A reconfiguration costs seconds this loop does not have, so build/ is configured only
    # when it was not made by the release preset with its tests (scripts/run.sh turns them
    # off); a changed CMakeLists.txt still reconfigures it from the build.
    for setting in CMAKE_BUILD_TYPE=Release BUILD_TESTING=ON ZELLORA_WERROR=ON; do
        grep -qx "${setting%%=*}:[A-Z]*=${setting#*=}" build/CMakeCache.txt 2>/dev/null && [ -f build/build.ninja ] \
            || { cmake --preset release; break; }
    done
    cmake --build --preset quick
    exec ctest --preset quick
fi

cmake --workflow --preset sanitize
cmake --workflow --preset fuzz
cmake --workflow --preset release
