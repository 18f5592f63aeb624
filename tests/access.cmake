# Staff access: mode passwords and their lockout, the administrator list and log-in.
kiosk_add_gtest(NAME AccessTest SOURCES access/ModePasswordsTest.cpp access/AdministratorListTest.cpp
    access/AdministratorLoginTest.cpp LIBS kiosk_access)
# The dialogs through the main window's wiring.
kiosk_add_gtest(NAME MainWindowAccessTest SOURCES app/MainWindowAccessTest.cpp support/WidgetEnvironment.cpp
    LIBS kiosk_app_ui Qt6::Test TIMEOUT 120)
# The switch-off through a fake systemd-logind on a private bus (needs dbus-daemon).
kiosk_add_gtest(NAME PowerOffTest SOURCES access/PowerOffTest.cpp access/FakeLogind.h support/WidgetEnvironment.cpp
    LIBS kiosk_app_ui Qt6::DBus Qt6::Test TIMEOUT 120)
# The key grabs and the hidden docks on the test display (xvfb service; xdotool).
find_package(X11 REQUIRED)
kiosk_add_gtest(NAME LockdownTest SOURCES access/LockdownTest.cpp support/GuiEnvironment.cpp
    LIBS kiosk_platform X11::X11 Qt6::Gui)
kiosk_add_gtest(NAME AutostartTest SOURCES access/AutostartTest.cpp LIBS kiosk_platform)
kiosk_add_gtest(NAME AccessWidgetsTest SOURCES access/AccessWidgetsTest.cpp support/WidgetEnvironment.cpp
    LIBS kiosk_access_ui Qt6::Test)
# Full screen with and without a window manager on a private Xvfb (xdotool, openbox).
kiosk_add_gtest(NAME FullScreenTest SOURCES access/FullScreenTest.cpp LIBS kiosk_app_ui X11::X11 Qt6::Test TIMEOUT 120)
