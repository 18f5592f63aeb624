kiosk_add_gtest(NAME MessagesTest SOURCES app/MessagesTest.cpp LIBS kiosk_app)
kiosk_add_gtest(NAME LanguageTest SOURCES app/LanguageTest.cpp LIBS kiosk_app)
