# workbook_picture: the README's picture of a close-of-cash workbook (scripts/screenshots.sh
# can run it; QT_QPA_PLATFORM=offscreen is enough).
add_executable(workbook_picture ${CMAKE_CURRENT_SOURCE_DIR}/workbook_picture.cpp)
kiosk_common_options(workbook_picture)
target_link_libraries(workbook_picture PRIVATE kiosk_reports)
