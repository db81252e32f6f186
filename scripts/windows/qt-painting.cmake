# Loaded by the configure of Qt for Windows (CMAKE_PROJECT_INCLUDE, scripts/windows/thirdparty.sh).
# Qt is compiled for size, but QtGui, which draws every pixel of the window, and the
# HarfBuzz it lays out text with are compiled for speed: at -Os the map area painted a
# third slower (bench/README.md). Their targets exist only at the end of Qt's top-level
# CMakeLists, hence the deferred call; a target's options follow the build type's -Os on
# the compiler's command line, and GCC takes the last -O.
cmake_language(DEFER CALL set_property TARGET Gui BundledHarfbuzz APPEND PROPERTY COMPILE_OPTIONS -O2)
