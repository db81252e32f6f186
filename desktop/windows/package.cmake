# The Windows packages, all made by CPack from the install rules in one run
# (scripts/package-windows.sh runs `cpack --preset windows`):
#
#   zellora-<version>-setup.exe   NSIS setup for all users, from cpack/NSIS.template.in
#   zellora-<version>-win64.zip   the folder Zellora/, to run from anywhere
#   zellora-<version>-x64.msi     for schools, written by wixl (msi.cmake)
#
# `cpack -D CPACK_PACKAGE_VERSION=1.0.1` makes all three for another version from the
# same build, as the upgrade tests do; so nothing here derives from the version.
set(CPACK_GENERATOR "NSIS;ZIP;External")
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/cpack)
# Strips the program and, by the install rules, the DLLs (install.cmake). Stripping
# writes the time into each program file's header, unless SOURCE_DATE_EPOCH names one:
# the time of configuring, so that every package of a build holds the same files byte for
# byte (packagenames.cmake sets it).
set(CPACK_STRIP_FILES ON)
string(TIMESTAMP CPACK_ZELLORA_SOURCE_DATE_EPOCH "%s" UTC)
# The file names, which differ per generator.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/packagenames.cmake)
set(CPACK_EXTERNAL_REQUESTED_VERSIONS 1.0)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/msi.cmake)

# The program that the Start-menu entries start, in the installation folder: the
# launcher, which starts zellora.exe in the user's Documents\Zellora. The prefix CPACK_
# hands it on to the setup's template and the MSI script, as for the two below.
set(CPACK_ZELLORA_START_PROGRAM zellora-start.exe)
set(CPACK_ZELLORA_ICON ${PROJECT_SOURCE_DIR}/desktop/icon/zellora.ico)
# The AppUserModelID of the Start-menu entries, the one the running window has.
set(CPACK_ZELLORA_APP_ID ${ZELLORA_APP_ID})
# The MSI's UpgradeCode names Zellora for Windows Installer across all its versions:
# never change it, or a new version installs beside the old one.
set(CPACK_ZELLORA_UPGRADE_CODE 053EA4EE-F31F-48A8-B5A7-91CDE1C9F563)
# The MSI's component that remembers the installation folder, in every version the same.
set(CPACK_ZELLORA_FOLDER_COMPONENT 7D1C5E2A-3B8F-4C61-9A0E-52F4D7B8C913)
