# Game window: CPU and frames per tile for both video methods against decoding alone.
add_executable(bench_gamewindow GameWindowBench.cpp)
kiosk_common_options(bench_gamewindow)
target_link_libraries(bench_gamewindow PRIVATE kiosk_games_ui Qt6::Test)
