# Orders, money, order history, payment dialogs and game launch.
kiosk_add_gtest(NAME OrdersTest SOURCES cashdesk/OrdersTest.cpp LIBS kiosk_cashdesk)
# The crash test kills this order-making program at random moments.
add_executable(order_loop cashdesk/order_loop.cpp)
kiosk_common_options(order_loop)
target_link_libraries(order_loop PRIVATE kiosk_cashdesk)
kiosk_add_gtest(NAME OrderCrashTest SOURCES cashdesk/OrderCrashTest.cpp LIBS kiosk_cashdesk TIMEOUT 300)
target_compile_definitions(OrderCrashTest PRIVATE KIOSK_ORDER_LOOP="$<TARGET_FILE:order_loop>")
add_dependencies(OrderCrashTest order_loop)
# Launch and supervision with real child processes of a stand-in game.
add_executable(testgame games/testgame.cpp)
kiosk_add_gtest(NAME GameSessionTest SOURCES games/GameSessionTest.cpp LIBS kiosk_games TIMEOUT 120)
target_compile_definitions(GameSessionTest PRIVATE KIOSK_TEST_GAME="$<TARGET_FILE:testgame>")
add_dependencies(GameSessionTest testgame)
kiosk_add_gtest(NAME GlobalKeysTest SOURCES games/GlobalKeysTest.cpp LIBS kiosk_platform TIMEOUT 60)
kiosk_add_gtest(NAME PaymentDialogsTest SOURCES cashdesk/PaymentDialogsTest.cpp LIBS kiosk_cashdesk_ui Qt6::Test)
