# A paid play cut off by a crash: a hall killed during a play in a process of its own,
# the next hall offering the time left (tests/app).
add_executable(paid_play_process app/PaidPlayProcess.cpp)
kiosk_common_options(paid_play_process)
target_link_libraries(paid_play_process PRIVATE kiosk_app)
target_include_directories(paid_play_process PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
kiosk_add_gtest(NAME HallPlayResumeTest SOURCES app/HallPlayResumeTest.cpp support/GuiEnvironment.cpp
    LIBS kiosk_app TIMEOUT 120)
target_include_directories(HallPlayResumeTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/reports)
target_compile_definitions(HallPlayResumeTest PRIVATE KIOSK_PAID_PLAY_PROCESS="$<TARGET_FILE:paid_play_process>")
add_dependencies(HallPlayResumeTest paid_play_process)
# The same through the window: the cash page offers the interrupted play.
kiosk_add_gtest(NAME MainWindowInterruptedPlayTest SOURCES app/MainWindowInterruptedPlayTest.cpp
    support/WidgetEnvironment.cpp LIBS kiosk_app_ui Qt6::Test TIMEOUT 120)
target_compile_definitions(MainWindowInterruptedPlayTest PRIVATE
    KIOSK_PAID_PLAY_PROCESS="$<TARGET_FILE:paid_play_process>")
add_dependencies(MainWindowInterruptedPlayTest paid_play_process)
