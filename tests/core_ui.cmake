# The on-screen keyboard, the touch-input filter and the pop-up notice.
kiosk_add_gtest(NAME ScreenKeyboardTest SOURCES core/ScreenKeyboardTest.cpp core/TouchInputTest.cpp
    core/PopupNoticeTest.cpp support/WidgetEnvironment.cpp LIBS kiosk_core_ui Qt6::Test TIMEOUT 120)
# Through the main window: touched fields of the settings, the price keypad, notices.
kiosk_add_gtest(NAME MainWindowKeyboardTest SOURCES app/MainWindowKeyboardTest.cpp support/WidgetEnvironment.cpp
    LIBS kiosk_app_ui Qt6::Test TIMEOUT 120)
