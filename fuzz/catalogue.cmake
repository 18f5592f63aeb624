# The catalogue file reader: plain images and whole Igri.v17 streams.
kiosk_add_fuzzer(NAME fuzz_catalogue SOURCES fuzz_catalogue.cpp LIBS kiosk_games_files)
