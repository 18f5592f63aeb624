# The hall's order ledger on the shared database: its tables, writes, outbox and sender.
# Needs the Firebird server of scripts/services/firebird.sh (KIOSK_FB_* variables) and
# fails without it.
kiosk_add_gtest(NAME LedgerTest SOURCES db/LedgerTest.cpp db/FirebirdFixture.cpp LIBS kiosk_db Qt6::Sql TIMEOUT 120)
target_include_directories(LedgerTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/db)
# Four kiosk halls on one database through a relay the test cuts, and a kiosk process
# killed while it sends (fails without the Firebird server).
add_executable(LedgerSellerProcess app/LedgerSellerProcess.cpp db/FirebirdFixture.cpp)
kiosk_common_options(LedgerSellerProcess)
target_link_libraries(LedgerSellerProcess PRIVATE kiosk_app)
target_include_directories(LedgerSellerProcess PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/db)
target_compile_definitions(LedgerSellerProcess PRIVATE KIOSK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
kiosk_add_gtest(NAME HallLedgerTest SOURCES app/HallLedgerTest.cpp db/FirebirdFixture.cpp support/TcpProxy.cpp
    support/GuiEnvironment.cpp LIBS kiosk_app TIMEOUT 180)
target_include_directories(HallLedgerTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/db)
target_compile_definitions(HallLedgerTest PRIVATE KIOSK_LEDGER_SELLER="$<TARGET_FILE:LedgerSellerProcess>")
add_dependencies(HallLedgerTest LedgerSellerProcess)
# The cash page of a server-mode kiosk's window counts the orders waiting for the server.
kiosk_add_gtest(NAME MainWindowLedgerTest SOURCES app/MainWindowLedgerTest.cpp db/FirebirdFixture.cpp
    support/TcpProxy.cpp support/WidgetEnvironment.cpp LIBS kiosk_app_ui Qt6::Test TIMEOUT 120)
target_include_directories(MainWindowLedgerTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/db)
