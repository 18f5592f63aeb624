kiosk_add_gtest(NAME PlainImageTest SOURCES storage/PlainImageTest.cpp LIBS kiosk_storage)

# Atomic replacement of record files under SIGKILL.
add_executable(record_rewriter storage/RewriterMain.cpp)
kiosk_common_options(record_rewriter)
target_link_libraries(record_rewriter PRIVATE kiosk_storage)
kiosk_add_gtest(NAME AtomicRewriteTest SOURCES storage/AtomicRewriteTest.cpp LIBS kiosk_storage)
add_dependencies(AtomicRewriteTest record_rewriter)

# The write-ahead journal: recovery of torn and damaged files, checkpoints.
kiosk_add_gtest(NAME JournalTest SOURCES storage/JournalTest.cpp LIBS kiosk_storage TIMEOUT 60)
