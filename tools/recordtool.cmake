# recordtool: prints the hall's record files as JSON and runs the codec on raw files.
add_executable(recordtool recordtool.cpp)
kiosk_common_options(recordtool)
target_link_libraries(recordtool PRIVATE kiosk_storage kiosk_games_files kiosk_cashdesk_files kiosk_db)
