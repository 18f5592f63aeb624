kiosk_add_gtest(NAME PlainImageTest SOURCES storage/PlainImageTest.cpp LIBS kiosk_storage)
