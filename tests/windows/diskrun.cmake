# zellora_disk_run_test(NAME SCRIPT TARGET): under Wine, the CTest test NAME, which runs
# rows of the test program TARGET on a disk of their own in a mount namespace
# (tests/windows/diskrun.sh); CMAKE_CROSSCOMPILING_EMULATOR is scripts/windows/wine-run.sh
# (the windows presets). Nothing elsewhere.
function(zellora_disk_run_test name script target)
    if(NOT (WIN32 AND CMAKE_HOST_UNIX AND CMAKE_CROSSCOMPILING_EMULATOR))
        return()
    endif()
    list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 wine_run)
    add_test(NAME ${name} COMMAND ${script} ${wine_run} $<TARGET_FILE:${target}>)
    set_tests_properties(${name} PROPERTIES LABELS unit SKIP_RETURN_CODE 77 TIMEOUT 300)
endfunction()
