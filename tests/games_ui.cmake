# Game window logic: tile geometry, video fitting, paging, price line.
kiosk_add_gtest(NAME GameGridTest SOURCES games/GameGridTest.cpp LIBS kiosk_games)
# Game window and games page widgets on the offscreen platform.
kiosk_add_gtest(NAME GameWindowTest SOURCES games/GameWindowTest.cpp LIBS kiosk_games_ui Qt6::Test TIMEOUT 120)
# Real video windows on the test display (KIOSK_TEST_DISPLAY): both methods loop a clip.
kiosk_add_gtest(NAME GameWindowXTest SOURCES games/GameWindowXTest.cpp LIBS kiosk_games_ui Qt6::Test TIMEOUT 180)
# The games page " Игры " on the offscreen platform with a scripted prompter.
kiosk_add_gtest(NAME GamesPageTest SOURCES games/GamesPageTest.cpp LIBS kiosk_games_ui Qt6::Test TIMEOUT 120)
