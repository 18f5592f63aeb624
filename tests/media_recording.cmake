# Screen recording: the recorder filming an Xvfb of each test's own into AVI
# files checked with ffprobe, the play link with its hot keys, the options dialog. The
# sound and input-level tests need the PulseAudio server of scripts/services/pulseaudio.sh
# (PULSE_SERVER).
add_library(kiosk_recorder_test_support STATIC media/RecorderTestSupport.h media/RecorderTestSupport.cpp)
kiosk_common_options(kiosk_recorder_test_support)
target_include_directories(kiosk_recorder_test_support PRIVATE ${PROJECT_SOURCE_DIR}/tests)
find_package(X11 REQUIRED)
target_link_libraries(kiosk_recorder_test_support PUBLIC kiosk_core Qt6::Core PRIVATE X11::X11)
kiosk_add_gtest(NAME ScreenRecorderTest SOURCES media/ScreenRecorderTest.cpp
    LIBS kiosk_media_recording kiosk_recorder_test_support TIMEOUT 300)
kiosk_add_gtest(NAME PlayRecorderTest SOURCES media/PlayRecorderTest.cpp
    LIBS kiosk_media_recording kiosk_recorder_test_support kiosk_platform TIMEOUT 300)
# Frame placement, compressor list, sound formats and settings fields, without a display.
kiosk_add_gtest(NAME RecorderFrameClockTest SOURCES media/RecorderFrameClockTest.cpp
    LIBS kiosk_media_recording TIMEOUT 120)
# The options dialog (TfrmOption) on the offscreen platform.
kiosk_add_gtest(NAME RecorderOptionsDialogTest SOURCES media/RecorderOptionsDialogTest.cpp
    LIBS kiosk_media_recording_ui kiosk_recorder_test_support TIMEOUT 120)
# The recorder's own Microsoft Video-1 encoder against FFmpeg's decoder, and its AVI files.
pkg_check_modules(FFMPEG_RECORDER_TEST REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil)
kiosk_add_gtest(NAME RecorderMsvideo1Test SOURCES media/RecorderMsvideo1Test.cpp
    LIBS kiosk_media_recording PkgConfig::FFMPEG_RECORDER_TEST TIMEOUT 120)
