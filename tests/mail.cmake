# E-mail: the message text and the notices' rules, then sending through the test mail
# servers of scripts/services/smtp.sh (these fail without the service).
kiosk_add_gtest(NAME MailTextTest SOURCES mail/MailTextTest.cpp LIBS kiosk_mail)
kiosk_add_gtest(NAME MailSenderTest SOURCES mail/MailSenderTest.cpp LIBS kiosk_mail TIMEOUT 120)
kiosk_add_gtest(NAME MailNoticesTest SOURCES mail/MailNoticesTest.cpp LIBS kiosk_mail TIMEOUT 120)
