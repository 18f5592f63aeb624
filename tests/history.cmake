# Order history: the Istr.v17 codec.
kiosk_add_gtest(NAME HistoryFileTest SOURCES cashdesk/HistoryFileTest.cpp LIBS kiosk_cashdesk_files)
