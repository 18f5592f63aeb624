# The order ledger of a server-mode hall: commit, time to the server, outbox drain
# (needs the Firebird server of scripts/services/firebird.sh).
kiosk_add_benchmark(NAME bench_ledger SOURCES LedgerBench.cpp ${PROJECT_SOURCE_DIR}/tests/db/FirebirdFixture.cpp
    LIBS kiosk_db)
target_include_directories(bench_ledger PRIVATE ${PROJECT_SOURCE_DIR}/tests/db)
target_compile_definitions(bench_ledger PRIVATE KIOSK_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}/tests")
