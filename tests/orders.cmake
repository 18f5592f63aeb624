# Orders, money, order history, payment dialogs and game launch.
kiosk_add_gtest(NAME MoneyTest SOURCES cashdesk/MoneyTest.cpp LIBS kiosk_cashdesk)
kiosk_add_gtest(NAME OrdersTest SOURCES cashdesk/OrdersTest.cpp cashdesk/OrderScript.h LIBS kiosk_cashdesk)
