# Staff access: mode passwords and their lockout, the administrator list and log-in.
kiosk_add_gtest(NAME AccessTest SOURCES access/ModePasswordsTest.cpp access/AdministratorListTest.cpp
    access/AdministratorLoginTest.cpp LIBS kiosk_access)
