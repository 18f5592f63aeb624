# The main window: modes, settings pages, languages.
add_executable(MainWindowTest app/MainWindowTest.cpp)
kiosk_common_options(MainWindowTest)
target_link_libraries(MainWindowTest PRIVATE kiosk_app_ui Qt6::Test GTest::gtest GTest::gmock)
target_include_directories(MainWindowTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
gtest_discover_tests(MainWindowTest DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
# End-to-end checks of the kiosk program through the accessibility bus.
add_test(NAME KioskEndToEnd COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_e2e.sh $<TARGET_FILE:kiosk>)
set_tests_properties(KioskEndToEnd PROPERTIES TIMEOUT 240 RUN_SERIAL TRUE)
# The hall without a window: whole flows through the wiring of the subsystems.
kiosk_add_gtest(NAME HallTest SOURCES app/HallTest.cpp support/GuiEnvironment.cpp LIBS kiosk_app TIMEOUT 120)
target_include_directories(HallTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/reports)
# The hall on the private Firebird server of scripts/services/firebird.sh (fails without it).
kiosk_add_gtest(NAME HallServerTest SOURCES app/HallServerTest.cpp db/FirebirdFixture.cpp support/GuiEnvironment.cpp
    LIBS kiosk_app TIMEOUT 300)
target_include_directories(HallServerTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/db)
# The kiosk program in server mode ended by SIGTERM (private Firebird server; fails without it).
kiosk_add_gtest(NAME KioskStopSignalTest SOURCES app/KioskStopSignalTest.cpp db/FirebirdFixture.cpp
    LIBS kiosk_db kiosk_storage kiosk_games_files TIMEOUT 180)
target_include_directories(KioskStopSignalTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/db)
target_compile_definitions(KioskStopSignalTest PRIVATE KIOSK_PROGRAM="$<TARGET_FILE:kiosk>")
add_dependencies(KioskStopSignalTest kiosk)
# A paid play through the window: settings applied, a tile double-clicked, the payment
# dialog answered, the history on disk, the receipt listing shown.
kiosk_add_gtest(NAME MainWindowPlayTest SOURCES app/MainWindowPlayTest.cpp support/WidgetEnvironment.cpp
    LIBS kiosk_app_ui Qt6::Test TIMEOUT 120)
kiosk_add_gtest(NAME DialogLanguageTest SOURCES app/DialogLanguageTest.cpp support/WidgetEnvironment.cpp
    LIBS kiosk_app_ui)
# A paid play filmed through the hall's wiring, on an X server of the test's own; the
# recorder's options opened from the settings page.
kiosk_add_gtest(NAME HallRecordingTest SOURCES app/HallRecordingTest.cpp support/WidgetEnvironment.cpp
    LIBS kiosk_app_ui Qt6::Test TIMEOUT 120)
target_include_directories(HallRecordingTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/reports)
