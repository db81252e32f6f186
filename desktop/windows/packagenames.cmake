# Read by cpack once per generator (CPACK_PROJECT_CONFIG_FILE), after any
# `-D CPACK_PACKAGE_VERSION=...`: each package's file name, and where the zip's files go.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_ZELLORA_SOURCE_DATE_EPOCH})
set(stem zellora-${CPACK_PACKAGE_VERSION})
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME ${stem}-setup)
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_PACKAGE_FILE_NAME ${stem}-win64)
    # One folder Zellora/ in the zip, whatever its version.
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    set(CPACK_PACKAGING_INSTALL_PREFIX /Zellora)
elseif(CPACK_GENERATOR STREQUAL "External")
    set(CPACK_PACKAGE_FILE_NAME ${stem}-x64)
endif()
