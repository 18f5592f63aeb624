# The GStreamer wrappers of media/ (GStreamer linked directly: the tests look inside).
kiosk_add_gtest(NAME GstWrappersTest SOURCES media/GstWrappersTest.cpp LIBS kiosk_media PkgConfig::MEDIA_GST)
# Camera names as shown: no user or password of a URL.
kiosk_add_gtest(NAME CameraDisplayNameTest SOURCES media/CameraDisplayNameTest.cpp LIBS kiosk_media)
# Paging the game window leaves no GStreamer object (leaks tracer); needs KIOSK_TEST_DISPLAY.
kiosk_add_gtest(NAME GstPagingLeakTest SOURCES media/GstPagingLeakTest.cpp
    LIBS kiosk_games_ui kiosk_media PkgConfig::MEDIA_GST Qt6::Test TIMEOUT 300)
# The photo log's camera rule: pipelines only from kiosk.ini, names shown without passwords.
# Own main: captions need a QGuiApplication.
add_executable(CameraPipelineRuleTest media/CameraPipelineRuleTest.cpp)
kiosk_common_options(CameraPipelineRuleTest)
target_link_libraries(CameraPipelineRuleTest PRIVATE kiosk_db_media Qt6::Gui GTest::gtest)
gtest_discover_tests(CameraPipelineRuleTest DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
