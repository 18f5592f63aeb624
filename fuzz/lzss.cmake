# The record-file codec: arbitrary streams into the decoder, compress/decompress round
# trips, and the fast compressor's bytes against the straightforward reference's.
kiosk_add_fuzzer(NAME fuzz_lzss SOURCES fuzz_lzss.cpp ${PROJECT_SOURCE_DIR}/bench/LzssReference.cpp
    LIBS kiosk_storage)
target_include_directories(fuzz_lzss PRIVATE ${PROJECT_SOURCE_DIR}/bench)
