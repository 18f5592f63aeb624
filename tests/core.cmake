# The lowest library: messages and languages, money.
kiosk_add_gtest(NAME MessagesTest SOURCES core/MessagesTest.cpp LIBS kiosk_core)
kiosk_add_gtest(NAME LanguageTest SOURCES core/LanguageTest.cpp LIBS kiosk_core)
kiosk_add_gtest(NAME MoneyTest SOURCES core/MoneyTest.cpp LIBS kiosk_core)
kiosk_add_gtest(NAME SettingsRulesTest SOURCES core/SettingsRulesTest.cpp LIBS kiosk_core)
