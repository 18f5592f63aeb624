# End-to-end checks of the kiosk program through the accessibility bus.
add_test(NAME KioskEndToEnd COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_e2e.sh $<TARGET_FILE:kiosk>)
set_tests_properties(KioskEndToEnd PROPERTIES TIMEOUT 240 RUN_SERIAL TRUE)
