# Game window memory over a long paging run, for both video methods (10 minutes each;
# KIOSK_SOAK_SECONDS shortens it).
kiosk_add_benchmark(NAME bench_soak SOURCES SoakBench.cpp LIBS kiosk_games_ui Qt6::Test)
