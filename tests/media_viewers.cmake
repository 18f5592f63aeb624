# Background music, idle advertising and the enlarged video and photo windows.
# The random pick, and MP3 tones played to the test sound server (PULSE_SERVER).
kiosk_add_gtest(NAME BackgroundMusicTest SOURCES media/BackgroundMusicTest.cpp LIBS kiosk_media Qt6::Test
    TIMEOUT 120)
