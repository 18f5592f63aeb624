# keyboard_pictures: the README's pictures of the on-screen keyboard and the pop-up
# notice (scripts/screenshots.sh runs it).
add_executable(keyboard_pictures ${CMAKE_CURRENT_SOURCE_DIR}/keyboard_pictures.cpp)
kiosk_common_options(keyboard_pictures)
target_link_libraries(keyboard_pictures PRIVATE kiosk_app_ui)
