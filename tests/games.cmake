# Game catalogue: the Igri.v17 codec.
kiosk_add_gtest(NAME CatalogueFileTest SOURCES games/CatalogueFileTest.cpp LIBS kiosk_games_files)
# Game catalogue logic: load, marks, add/edit/delete, sorting, folder search.
kiosk_add_gtest(NAME CatalogueTest SOURCES games/CatalogueTest.cpp LIBS kiosk_games TIMEOUT 120)
# Which game files start and how: the launch rule, desktop entries, the Wine command.
kiosk_add_gtest(NAME LaunchTest SOURCES games/LaunchTest.cpp LIBS kiosk_core kiosk_platform TIMEOUT 60)
target_compile_definitions(LaunchTest PRIVATE KIOSK_TEST_GAME="$<TARGET_FILE:testgame>")
add_dependencies(LaunchTest testgame)
# Plays of real programs: scripts, links, launchers, desktop entries, documents, Windows
# games through Wine (a console program cross-built with mingw-w64; first Wine start slow).
find_program(KIOSK_MINGW_CC x86_64-w64-mingw32-gcc)
set(KIOSK_WINDOWS_GAME "")
if(KIOSK_MINGW_CC)
    set(KIOSK_WINDOWS_GAME ${CMAKE_CURRENT_BINARY_DIR}/LaunchWindowsGame.exe)
    add_custom_command(OUTPUT ${KIOSK_WINDOWS_GAME}
        COMMAND ${KIOSK_MINGW_CC} -O2 -o ${KIOSK_WINDOWS_GAME} ${CMAKE_CURRENT_SOURCE_DIR}/games/LaunchWindowsGame.c
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/games/LaunchWindowsGame.c VERBATIM)
    add_custom_target(LaunchWindowsGame DEPENDS ${KIOSK_WINDOWS_GAME})
endif()
kiosk_add_gtest(NAME SupervisionTest SOURCES games/SupervisionTest.cpp LIBS kiosk_games TIMEOUT 400)
target_compile_definitions(SupervisionTest PRIVATE KIOSK_TEST_GAME="$<TARGET_FILE:testgame>"
    KIOSK_WINDOWS_GAME="${KIOSK_WINDOWS_GAME}")
add_dependencies(SupervisionTest testgame)
if(KIOSK_MINGW_CC)
    add_dependencies(SupervisionTest LaunchWindowsGame)
endif()
