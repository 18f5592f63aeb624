# Orders, money, order history, payment dialogs and game launch.
kiosk_add_gtest(NAME MoneyTest SOURCES cashdesk/MoneyTest.cpp LIBS kiosk_cashdesk)
