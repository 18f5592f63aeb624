# The write-ahead journal reader and the order history's journal entries.
kiosk_add_fuzzer(NAME fuzz_journal SOURCES fuzz_journal.cpp LIBS kiosk_cashdesk_files)
