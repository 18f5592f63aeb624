# The uninstaller and kiosk-install: the removal algorithm, the platform pieces they use
# (key store, special folders, desktop entries, data folder), both programs answered on the
# virtual display, uninstaller.exe under Wine, and the Debian package.
kiosk_add_gtest(NAME UninstallerTest SOURCES uninstaller/UninstallerTest.cpp LIBS kiosk_uninstall_core)
kiosk_add_gtest(NAME UninstallPlatformTest
    SOURCES uninstaller/KeyStoreTest.cpp uninstaller/DesktopPiecesTest.cpp
    LIBS kiosk_uninstall_desktop)

# The end-to-end runs click into the confirmation box on the shared display, so they run
# alone (a window of another test on top would take the click).
add_test(NAME UninstallerLinux
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/uninstaller/linux_uninstaller_test.sh
        $<TARGET_FILE:uninstaller> $<TARGET_FILE:kiosk-install>)
set_tests_properties(UninstallerLinux PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)

if(KIOSK_WINDOWS_UNINSTALLER)
    set(make_shortcut_source ${CMAKE_CURRENT_SOURCE_DIR}/uninstaller/make_shortcut_win.cpp)
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/make_shortcut.exe
        COMMAND ${KIOSK_MINGW_CXX} -std=c++20 -O2 -Wall -Wextra -Werror -static -s
            -o ${CMAKE_CURRENT_BINARY_DIR}/make_shortcut.exe ${make_shortcut_source} -lshell32 -lole32 -luuid
        DEPENDS ${make_shortcut_source}
        COMMENT "Cross-building make_shortcut.exe (test helper)"
        VERBATIM)
    add_custom_target(make_shortcut_exe ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/make_shortcut.exe)
    add_test(NAME UninstallerWine
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/uninstaller/wine_uninstaller_test.sh
            ${KIOSK_UNINSTALLER_EXE} ${CMAKE_CURRENT_BINARY_DIR}/make_shortcut.exe)
    set_tests_properties(UninstallerWine PROPERTIES TIMEOUT 400 RUN_SERIAL TRUE)
endif()

# The Debian package of the whole tree: built by scripts/package.sh, unpacked, used, linted.
add_test(NAME DebianPackage
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/uninstaller/package_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(DebianPackage PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
