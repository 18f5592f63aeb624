# Game catalogue: the Igri.v17 codec.
kiosk_add_gtest(NAME CatalogueFileTest SOURCES games/CatalogueFileTest.cpp LIBS kiosk_games_files)
