# Report engine: full receipt listing to PDF, preview of a 10-page report.
kiosk_add_benchmark(NAME bench_reports SOURCES ReportsBench.cpp LIBS kiosk_reports_ui)
