# Screen recorder: CPU per recorded second, written and skipped frames, file size; the
# game window's 16 tiles with and without a recording of the screen.
add_executable(bench_recording RecordingBench.cpp)
kiosk_common_options(bench_recording)
target_link_libraries(bench_recording PRIVATE kiosk_media_recording kiosk_games_ui kiosk_media Qt6::Test)
