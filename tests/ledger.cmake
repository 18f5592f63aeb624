# The hall's order ledger on the shared database: its tables, writes, outbox and sender.
# Needs the Firebird server of scripts/services/firebird.sh (KIOSK_FB_* variables) and
# fails without it.
kiosk_add_gtest(NAME LedgerTest SOURCES db/LedgerTest.cpp db/FirebirdFixture.cpp LIBS kiosk_db Qt6::Sql TIMEOUT 120)
target_include_directories(LedgerTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/db)
