# Event-log row in server mode and the motion check of the photo log.
kiosk_add_benchmark(NAME bench_db SOURCES DbBench.cpp LIBS kiosk_db_media)
