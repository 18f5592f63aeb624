# Background music, idle advertising and the enlarged video and photo windows.
# The random pick, and MP3 tones played to the test sound server (PULSE_SERVER).
kiosk_add_gtest(NAME BackgroundMusicTest SOURCES media/BackgroundMusicTest.cpp LIBS kiosk_media Qt6::Test
    TIMEOUT 120)
# The hall's media: the idle count on a driven clock, the music around a real play
# (tones to the test sound server), the enlarged video asked for by a tile click.
kiosk_add_gtest(NAME HallMediaTest SOURCES app/HallMediaTest.cpp support/GuiEnvironment.cpp LIBS kiosk_app Qt6::Test
    TIMEOUT 120)
target_include_directories(HallMediaTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/reports)
# The advertising and enlarged-video windows on an X server of the test's own.
kiosk_add_gtest(NAME MediaWindowsXTest SOURCES games/MediaWindowsXTest.cpp LIBS kiosk_games_ui Qt6::Test
    TIMEOUT 180)
# The same through the main window on an X server of its own: music by mode, the
# advertising after the idle time, the enlarged video from a tile click and "Показать".
kiosk_add_gtest(NAME MainWindowMediaTest SOURCES app/MainWindowMediaTest.cpp LIBS kiosk_app_ui Qt6::Test
    TIMEOUT 120)
# The enlarged photo: its size rule, the folder and the database (private Firebird
# server, KIOSK_FB_*), the window on the offscreen platform.
kiosk_add_gtest(NAME EnlargedPhotoTest SOURCES cards/EnlargedPhotoTest.cpp db/FirebirdFixture.cpp
    support/WidgetEnvironment.cpp LIBS kiosk_cards_ui kiosk_db TIMEOUT 120)
target_include_directories(EnlargedPhotoTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/db)
