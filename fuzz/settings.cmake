# The settings file reader: plain images and whole Posl.v17 streams.
kiosk_add_fuzzer(NAME fuzz_settings SOURCES fuzz_settings.cpp LIBS kiosk_storage)
