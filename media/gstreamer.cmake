# GStreamer wrappers: pipelines, caps probes, the preview and camera sources.
# GLOBAL: the wrapper tests link GStreamer themselves.
pkg_check_modules(MEDIA_GST REQUIRED IMPORTED_TARGET GLOBAL
    gstreamer-1.0 gstreamer-app-1.0 gstreamer-video-1.0 gstreamer-pbutils-1.0)
add_library(kiosk_media STATIC
    GstPtr.h
    GstInit.h GstInit.cpp
    GstBusWatch.h GstBusWatch.cpp
    GstCapsProbe.h GstCapsProbe.cpp
    LowresDecoding.h LowresDecoding.cpp
    VideoLength.h VideoLength.cpp
    RandomFile.h RandomFile.cpp
    BackgroundMusic.h BackgroundMusic.cpp
    OverlayPipeline.h OverlayPipeline.cpp
    PlayerDecoders.h PlayerDecoders.cpp
    CameraDisplayName.h CameraDisplayName.cpp
    CameraSource.h CameraSource.cpp
)
kiosk_common_options(kiosk_media)
# GStreamer's headers use the words Qt takes as keywords.
target_compile_definitions(kiosk_media PRIVATE QT_NO_KEYWORDS)
target_include_directories(kiosk_media PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
# GStreamer stays behind this library: its users include no GStreamer header.
target_link_libraries(kiosk_media PUBLIC Qt6::Core Qt6::Gui PRIVATE PkgConfig::MEDIA_GST kiosk_platform)
