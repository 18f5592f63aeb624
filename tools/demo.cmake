# The demo hall (scripts/make-demo-hall.sh): the catalogue, picture and icon writer,
# and the small demo game copied under each game's program name.
add_executable(make_demo_catalogue ${CMAKE_CURRENT_LIST_DIR}/make_demo_catalogue.cpp)
kiosk_common_options(make_demo_catalogue)
target_link_libraries(make_demo_catalogue PRIVATE kiosk_games_files Qt6::Gui)

add_executable(demogame ${CMAKE_CURRENT_LIST_DIR}/demogame.cpp)
kiosk_common_options(demogame)
target_link_libraries(demogame PRIVATE Qt6::Widgets)
