# Database, event log and photo log. The database tests need the Firebird server of
# scripts/services/firebird.sh (KIOSK_FB_* variables) and fail without it.
kiosk_add_gtest(NAME DbServerTest SOURCES db/DatabaseTest.cpp db/FirebirdFixture.cpp LIBS kiosk_db Qt6::Sql
    TIMEOUT 300)
kiosk_add_gtest(NAME DbLocalLogTest SOURCES db/LocalLogTest.cpp LIBS kiosk_db)
# Own main: captions need a QGuiApplication.
add_executable(DbPhotoLogTest db/PhotoLogTest.cpp)
kiosk_common_options(DbPhotoLogTest)
target_link_libraries(DbPhotoLogTest PRIVATE kiosk_db_media Qt6::Gui GTest::gtest)
gtest_discover_tests(DbPhotoLogTest DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
