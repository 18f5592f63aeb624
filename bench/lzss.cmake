# Record-file codec: fast compressor against the straightforward reference and zlib.
find_package(ZLIB REQUIRED)
kiosk_add_benchmark(NAME bench_lzss SOURCES LzssBench.cpp LzssReference.cpp LIBS kiosk_storage ZLIB::ZLIB)
