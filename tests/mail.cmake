# E-mail: the message text and the notices' rules, then sending through the test mail
# servers of scripts/services/smtp.sh (these fail without the service).
kiosk_add_gtest(NAME MailTextTest SOURCES mail/MailTextTest.cpp LIBS kiosk_mail)
kiosk_add_gtest(NAME MailSenderTest SOURCES mail/MailSenderTest.cpp LIBS kiosk_mail TIMEOUT 120)
kiosk_add_gtest(NAME MailNoticesTest SOURCES mail/MailNoticesTest.cpp LIBS kiosk_mail TIMEOUT 120)
# The hall's mails and the close-of-cash workbook through its wiring (test mail server).
kiosk_add_gtest(NAME HallMailTest SOURCES app/HallMailTest.cpp support/GuiEnvironment.cpp LIBS kiosk_app TIMEOUT 180)
# The same through the main window's controls.
kiosk_add_gtest(NAME MainWindowMailTest SOURCES app/MainWindowMailTest.cpp support/WidgetEnvironment.cpp
    LIBS kiosk_app_ui Qt6::Test TIMEOUT 180)
