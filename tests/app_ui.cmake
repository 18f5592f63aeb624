# The main window: modes, settings pages, languages.
add_executable(MainWindowTest app/MainWindowTest.cpp)
kiosk_common_options(MainWindowTest)
target_link_libraries(MainWindowTest PRIVATE kiosk_app_ui Qt6::Test GTest::gtest GTest::gmock)
gtest_discover_tests(MainWindowTest DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
