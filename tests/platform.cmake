# Processes: the subreaper, the process list, a play's process tree, signals.
kiosk_add_gtest(NAME ProcessTest SOURCES platform/ProcessTest.cpp LIBS kiosk_platform TIMEOUT 60)
