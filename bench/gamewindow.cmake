# Game window: CPU and frames per tile for both video methods against decoding alone,
# and with the background music playing.
add_executable(bench_gamewindow GameWindowBench.cpp)
kiosk_common_options(bench_gamewindow)
target_link_libraries(bench_gamewindow PRIVATE kiosk_games_ui kiosk_media Qt6::Test)
