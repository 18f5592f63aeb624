# Game catalogue: the Igri.v17 codec.
kiosk_add_gtest(NAME CatalogueFileTest SOURCES games/CatalogueFileTest.cpp LIBS kiosk_games_files)
# Game catalogue logic: load, marks, add/edit/delete, sorting, folder search.
kiosk_add_gtest(NAME CatalogueTest SOURCES games/CatalogueTest.cpp LIBS kiosk_games TIMEOUT 120)
