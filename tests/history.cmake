# Order history: the Istr.v17 codec.
kiosk_add_gtest(NAME HistoryFileTest SOURCES cashdesk/HistoryFileTest.cpp LIBS kiosk_cashdesk_files)
# The history's journal: replay after a crash at any stage, the background rewrite.
kiosk_add_gtest(NAME HistoryJournalTest SOURCES cashdesk/HistoryJournalTest.cpp LIBS kiosk_cashdesk TIMEOUT 120)
