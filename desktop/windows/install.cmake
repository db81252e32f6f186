# What the Windows program needs in its folder besides itself and the drawings, for the
# setup, the zip and the MSI (package.cmake): the MinGW and Qt DLLs, Qt's Windows platform
# plugin and style, Qt's German texts, the licence of the program's fonts, and the
# qt.conf that makes Qt look for plugins and texts in that folder.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    # GCC answers with the bare name when it has no such file.
    if(NOT IS_ABSOLUTE "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${dll}")
    endif()
    install(FILES ${path} DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION plugins/platforms)
install(FILES $<TARGET_FILE:Qt6::QModernWindowsStylePlugin> DESTINATION plugins/styles)

# Qt's translations are the same files on every system: Debian's qt6-translations-l10n.
find_file(ZELLORA_QT_GERMAN qtbase_de.qm PATHS /usr/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${ZELLORA_QT_GERMAN} DESTINATION translations)
install(FILES windows/qt.conf DESTINATION .)
# The licence of the fonts inside the program (fontlicence.cmake).
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/windows/LiberationSans-OFL.txt "${ZELLORA_FONT_LICENCE_TEXT}")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/windows/LiberationSans-OFL.txt DESTINATION .)

# The DLLs are stripped with the program (`cmake --install --strip`, CPACK_STRIP_FILES),
# which install(FILES) does not do by itself.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
        execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded \${dlls} COMMAND_ERROR_IS_FATAL ANY)
    endif()
")
