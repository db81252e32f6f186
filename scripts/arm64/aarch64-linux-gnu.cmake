# CMake toolchain file: 64-bit ARM Linux programs (Debian 12 arm64, Raspberry Pi OS
# bookworm 64-bit) cross-built on x86-64 Debian 12 with Debian's g++-aarch64-linux-gnu,
# against an arm64 Debian 12 root as the sysroot (ZELLORA_ARM64_SYSROOT: the root that
# scripts/debian-root.sh bookworm arm64 sysroot makes). Qt, libjpeg-turbo and GoogleTest
# are the root's; moc, rcc and uic are the host's (QT_HOST_PATH=/usr), which must be the same Qt version.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(ZELLORA_ARM64_SYSROOT "$ENV{ZELLORA_ARM64_SYSROOT}" CACHE PATH "The arm64 Debian root to build against")
if(NOT IS_DIRECTORY "${ZELLORA_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
    message(FATAL_ERROR "ZELLORA_ARM64_SYSROOT is no arm64 Debian root: '${ZELLORA_ARM64_SYSROOT}' (scripts/debian-root.sh bookworm arm64 sysroot makes one)")
endif()
# try_compile reads this file again in projects of its own, which see only these.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZELLORA_ARM64_SYSROOT)

set(CMAKE_C_COMPILER   /usr/bin/aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER /usr/bin/aarch64-linux-gnu-g++)
set(CMAKE_SYSROOT "${ZELLORA_ARM64_SYSROOT}")
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_FIND_ROOT_PATH "${ZELLORA_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config (Qt's config asks it for libxkbcommon, among others) reads only the root's
# .pc files and puts the root in front of their paths.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${ZELLORA_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${ZELLORA_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${ZELLORA_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The host's Qt tools write code for the Qt version they come with: they must be the
# root's version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
foreach(zellora_side host target)
    if(zellora_side STREQUAL host)
        set(zellora_file /usr/lib/x86_64-linux-gnu/cmake/Qt6CoreTools/Qt6CoreToolsConfigVersionImpl.cmake)
    else()
        set(zellora_file "${ZELLORA_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/cmake/Qt6Core/Qt6CoreConfigVersionImpl.cmake")
    endif()
    if(NOT EXISTS "${zellora_file}")
        message(FATAL_ERROR "No Qt 6 of the ${zellora_side} side: ${zellora_file} is missing")
    endif()
    file(STRINGS "${zellora_file}" zellora_line REGEX "set\\(PACKAGE_VERSION ")
    string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" zellora_qt_${zellora_side} "${zellora_line}")
endforeach()
if(NOT zellora_qt_host STREQUAL zellora_qt_target)
    message(FATAL_ERROR "The host's Qt tools are Qt ${zellora_qt_host}, the arm64 root's Qt is ${zellora_qt_target}")
endif()
