# Screen recorder: CPU per recorded second, written and skipped frames, file size.
add_executable(bench_recording RecordingBench.cpp)
kiosk_common_options(bench_recording)
target_link_libraries(bench_recording PRIVATE kiosk_media_recording)
