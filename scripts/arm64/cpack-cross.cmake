# Loaded by cpack (CPACK_PROJECT_CONFIG_FILE) for a cross-built Debian package: its
# dpkg-shlibdeps is the one in shlibdeps/, which judges the program by the sysroot's
# libraries and dpkg database.
set(ENV{PATH} "${CMAKE_CURRENT_LIST_DIR}/shlibdeps:$ENV{PATH}")
set(ENV{ZELLORA_SHLIBDEPS_ROOT} "${CPACK_ZELLORA_SYSROOT}")
set(ENV{DEB_HOST_ARCH} "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
