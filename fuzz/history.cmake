# The order history reader: plain images and whole Istr.v17 streams.
kiosk_add_fuzzer(NAME fuzz_history SOURCES fuzz_history.cpp LIBS kiosk_cashdesk_files)
