# access_pictures: the README's pictures of the digit pad and the action choice
# (scripts/screenshots.sh runs it).
add_executable(access_pictures ${CMAKE_CURRENT_SOURCE_DIR}/access_pictures.cpp)
kiosk_common_options(access_pictures)
target_link_libraries(access_pictures PRIVATE kiosk_app_ui)
