# The game window's tiles while the order history is rewritten in the background.
add_executable(bench_history_rewrite HistoryRewriteBench.cpp)
kiosk_common_options(bench_history_rewrite)
target_link_libraries(bench_history_rewrite PRIVATE kiosk_games_ui kiosk_cashdesk Qt6::Test)
