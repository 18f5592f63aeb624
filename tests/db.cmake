# Database, event log and photo log. The database tests need the Firebird server of
# scripts/services/firebird.sh (KIOSK_FB_* variables) and skip without it.
kiosk_add_gtest(NAME DbServerTest SOURCES db/DatabaseTest.cpp db/FirebirdFixture.cpp LIBS kiosk_db Qt6::Sql
    TIMEOUT 300)
kiosk_add_gtest(NAME DbLocalLogTest SOURCES db/LocalLogTest.cpp LIBS kiosk_db)
