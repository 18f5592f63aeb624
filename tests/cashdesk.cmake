# The cash desk: the device drivers through the emulator plug-ins, the cash-day
# operations, their dialogs, and the hall's cash flows.
set(KIOSK_TEST_DRIVERS_DIR ${CMAKE_BINARY_DIR}/app/ui/drivers)
kiosk_add_gtest(NAME FiscalDriversTest SOURCES cashdesk/FiscalDriversTest.cpp LIBS kiosk_cashdesk)
target_compile_definitions(FiscalDriversTest PRIVATE KIOSK_DRIVERS_DIR="${KIOSK_TEST_DRIVERS_DIR}")
add_dependencies(FiscalDriversTest kiosk_driver_emulators)
kiosk_add_gtest(NAME CashDeskTest SOURCES cashdesk/CashDeskTest.cpp LIBS kiosk_cashdesk)
target_compile_definitions(CashDeskTest PRIVATE KIOSK_DRIVERS_DIR="${KIOSK_TEST_DRIVERS_DIR}")
add_dependencies(CashDeskTest kiosk_driver_emulators)
kiosk_add_gtest(NAME CashDeskDialogsTest SOURCES cashdesk/CashDeskDialogsTest.cpp support/WidgetEnvironment.cpp
    LIBS kiosk_cashdesk_ui Qt6::Test)
# The hall's cash flows with the emulators (tests/app).
kiosk_add_gtest(NAME HallCashTest SOURCES app/HallCashTest.cpp support/GuiEnvironment.cpp LIBS kiosk_app TIMEOUT 120)
target_compile_definitions(HallCashTest PRIVATE KIOSK_DRIVERS_DIR="${KIOSK_TEST_DRIVERS_DIR}")
add_dependencies(HallCashTest kiosk_driver_emulators)
kiosk_add_gtest(NAME HallCashWindowTest SOURCES app/HallCashWindowTest.cpp support/WidgetEnvironment.cpp
    LIBS kiosk_app_ui Qt6::Test TIMEOUT 120)
target_compile_definitions(HallCashWindowTest PRIVATE KIOSK_DRIVERS_DIR="${KIOSK_TEST_DRIVERS_DIR}")
add_dependencies(HallCashWindowTest kiosk_driver_emulators)
# The cash day on the private Firebird server of scripts/services/firebird.sh (fails without it).
kiosk_add_gtest(NAME HallCashServerTest SOURCES app/HallCashServerTest.cpp db/FirebirdFixture.cpp
    support/GuiEnvironment.cpp LIBS kiosk_app TIMEOUT 300)
target_include_directories(HallCashServerTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/db)
