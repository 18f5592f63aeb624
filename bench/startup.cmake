# Cold start of the kiosk window (a plain program: each start is a fresh process).
add_executable(bench_startup StartupBench.cpp)
kiosk_common_options(bench_startup)
target_link_libraries(bench_startup PRIVATE kiosk_app_ui Qt6::Test)
