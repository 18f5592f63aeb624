kiosk_add_gtest(NAME RecordToolTest SOURCES tools/RecordToolTest.cpp
    LIBS kiosk_storage kiosk_games_files kiosk_cashdesk_files)
add_dependencies(RecordToolTest recordtool)
