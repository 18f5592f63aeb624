# Order commit and history read with a 100,000-order history.
kiosk_add_benchmark(NAME bench_orders SOURCES OrdersBench.cpp LIBS kiosk_cashdesk)
