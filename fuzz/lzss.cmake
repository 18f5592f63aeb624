# The record-file codec: arbitrary streams into the decoder, and compress/decompress round trips.
kiosk_add_fuzzer(NAME fuzz_lzss SOURCES fuzz_lzss.cpp LIBS kiosk_storage)
