# Report engine, receipts and the order reports.
kiosk_add_gtest(NAME ReportEngineTest SOURCES reports/ReportEngineTest.cpp support/GuiEnvironment.cpp LIBS kiosk_reports)
kiosk_add_gtest(NAME ReceiptTest SOURCES reports/ReceiptTest.cpp support/GuiEnvironment.cpp LIBS kiosk_reports TIMEOUT 120)
kiosk_add_gtest(NAME ReportPeriodTest SOURCES reports/ReportPeriodTest.cpp LIBS kiosk_reports)
kiosk_add_gtest(NAME OrderReportsTest SOURCES reports/OrderReportsTest.cpp support/GuiEnvironment.cpp LIBS kiosk_reports)
kiosk_add_gtest(NAME ReportWindowsTest SOURCES reports/ReportWindowsTest.cpp support/WidgetEnvironment.cpp
    LIBS kiosk_reports_ui Qt6::Test)
# The close-of-cash workbook, read back with openpyxl.
kiosk_add_gtest(NAME CloseOfCashWorkbookTest SOURCES reports/CloseOfCashWorkbookTest.cpp LIBS kiosk_reports TIMEOUT 120)
kiosk_add_gtest(NAME WorkbookOutputTest SOURCES reports/WorkbookOutputTest.cpp LIBS kiosk_reports)
