# CMake toolchain file: 64-bit Windows programs built on Debian 13 with MinGW-w64 GCC 14,
# the posix threads variant (package g++-mingw-w64-x86-64-posix). The compilers are named
# with their -posix suffix, so whatever the system's alternatives point to does not matter.
#
# Used by scripts/windows/thirdparty.sh for Qt, libjpeg-turbo and GoogleTest; the script
# keeps a copy beside the built libraries, which the cross Qt's bin/qt-cmake loads.
#
# Folders given in CMAKE_PREFIX_PATH (the third-party prefix) are added to the find root
# path too, so that find_package/find_library look there but never in the host's /usr.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(ZELLORA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   /usr/bin/${ZELLORA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${ZELLORA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/${ZELLORA_MINGW_TRIPLE}-windres)
set(CMAKE_AR           /usr/bin/${ZELLORA_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB       /usr/bin/${ZELLORA_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Windows headers and import libraries of MinGW-w64; never the host's libraries.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ZELLORA_MINGW_TRIPLE})
foreach(zellora_prefix IN LISTS CMAKE_PREFIX_PATH)
    list(APPEND CMAKE_FIND_ROOT_PATH "${zellora_prefix}")
endforeach()
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's moc, rcc and uic (QT_HOST_PATH=/usr) write code for the Qt version they come
# with: once a Qt for Windows is in the prefix, it must be that version.
foreach(zellora_prefix IN LISTS CMAKE_PREFIX_PATH)
    set(zellora_file "${zellora_prefix}/lib/cmake/Qt6Core/Qt6CoreConfigVersionImpl.cmake")
    set(zellora_host_file /usr/lib/x86_64-linux-gnu/cmake/Qt6CoreTools/Qt6CoreToolsConfigVersionImpl.cmake)
    if(NOT EXISTS "${zellora_file}")
        continue()
    endif()
    if(NOT EXISTS "${zellora_host_file}")
        message(FATAL_ERROR "No host Qt tools: ${zellora_host_file} is missing")
    endif()
    foreach(zellora_side host target)
        if(zellora_side STREQUAL host)
            file(STRINGS "${zellora_host_file}" zellora_line REGEX "set\\(PACKAGE_VERSION ")
        else()
            file(STRINGS "${zellora_file}" zellora_line REGEX "set\\(PACKAGE_VERSION ")
        endif()
        string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" zellora_qt_${zellora_side} "${zellora_line}")
    endforeach()
    if(NOT zellora_qt_host STREQUAL zellora_qt_target)
        message(FATAL_ERROR "The host's Qt tools are Qt ${zellora_qt_host}, the Qt for Windows in ${zellora_prefix} is ${zellora_qt_target}")
    endif()
endforeach()
