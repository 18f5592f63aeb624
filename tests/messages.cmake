kiosk_add_gtest(NAME MessagesTest SOURCES app/MessagesTest.cpp LIBS kiosk_app)
