kiosk_add_gtest(NAME SettingsFileTest SOURCES storage/SettingsFileTest.cpp LIBS kiosk_storage)
