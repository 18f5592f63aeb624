# Screen recording of a play: X11 capture, FFmpeg encoding into AVI.
pkg_check_modules(FFMPEG_RECORDING REQUIRED IMPORTED_TARGET
    libavdevice libavformat libavcodec libswscale libavutil)
pkg_check_modules(PULSE_RECORDING REQUIRED IMPORTED_TARGET libpulse)
find_package(X11 REQUIRED)

# The recorder's system pieces: the X11 screen grab (shared memory, pointer), hot keys
# that tell Shift apart, the worker thread's priority, the sound input's level.
add_library(kiosk_recorder_platform STATIC
    ${PROJECT_SOURCE_DIR}/platform/ScreenGrab.h ${PROJECT_SOURCE_DIR}/platform/ScreenGrab_linux.cpp
    ${PROJECT_SOURCE_DIR}/platform/GlobalKeyChords.h ${PROJECT_SOURCE_DIR}/platform/GlobalKeyChords_linux.cpp
    ${PROJECT_SOURCE_DIR}/platform/ThreadPriority.h ${PROJECT_SOURCE_DIR}/platform/ThreadPriority_linux.cpp
    ${PROJECT_SOURCE_DIR}/platform/SoundInputVolume.h ${PROJECT_SOURCE_DIR}/platform/SoundInputVolume_linux.cpp
)
kiosk_common_options(kiosk_recorder_platform)
target_include_directories(kiosk_recorder_platform PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kiosk_recorder_platform PUBLIC Qt6::Core
    PRIVATE kiosk_platform X11::X11 X11::Xext X11::Xfixes PkgConfig::PULSE_RECORDING) # kiosk_platform: the X error handler

# The recorder, its settings and the link between plays and recordings (no widgets).
add_library(kiosk_media_recording STATIC
    RecorderSettings.h RecorderSettings.cpp
    RecorderTexts.h RecorderTexts.cpp
    RecorderSoundFormats.h RecorderSoundFormats.cpp
    RecorderFrameClock.h RecorderFrameClock.cpp
    RecorderCompressors.h RecorderCompressors.cpp
    RecorderAviFile.h RecorderAviFile.cpp
    RecorderSoundSource.h RecorderSoundSource.cpp
    ScreenRecorder.h ScreenRecorder.cpp
    PlayRecorder.h PlayRecorder.cpp
)
kiosk_common_options(kiosk_media_recording)
target_include_directories(kiosk_media_recording PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kiosk_media_recording PUBLIC Qt6::Core kiosk_core kiosk_recorder_platform
    PRIVATE PkgConfig::FFMPEG_RECORDING) # never Qt6::Widgets

# The recorder's options dialog.
add_library(kiosk_media_recording_ui STATIC
    ui/RecorderOptionsDialog.h ui/RecorderOptionsDialog.cpp
)
kiosk_common_options(kiosk_media_recording_ui)
target_link_libraries(kiosk_media_recording_ui PUBLIC kiosk_media_recording Qt6::Widgets)
