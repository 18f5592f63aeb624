# The LZSS codec of the record files, checked against the straightforward reference
# compressor that the benchmark also uses.
kiosk_add_gtest(NAME LzssTest
    SOURCES storage/LzssTest.cpp ${CMAKE_CURRENT_SOURCE_DIR}/../bench/LzssReference.cpp
    LIBS kiosk_storage)
target_include_directories(LzssTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../bench)
