# Discount cards: the registry rules, the card dialog and the card readers.
kiosk_add_gtest(NAME CardRegistryTest SOURCES cards/CardRegistryTest.cpp support/GuiEnvironment.cpp
    LIBS kiosk_cards TIMEOUT 120)
kiosk_add_gtest(NAME CardDialogTest SOURCES cards/CardDialogTest.cpp support/WidgetEnvironment.cpp
    LIBS kiosk_cards_ui Qt6::Test TIMEOUT 120)

# Reader libraries of our own, each installed as "function.dll" by the tests.
foreach(reader card nocard nofunction blocking)
    add_library(kiosk_test_reader_${reader} MODULE cards/reader_${reader}.c)
    set_target_properties(kiosk_test_reader_${reader} PROPERTIES PREFIX "" C_VISIBILITY_PRESET default)
endforeach()
kiosk_add_gtest(NAME CardReaderTest SOURCES cards/CardReaderTest.cpp LIBS kiosk_cards ${CMAKE_DL_LIBS} TIMEOUT 120)
target_compile_definitions(CardReaderTest PRIVATE
    KIOSK_READER_CARD="$<TARGET_FILE:kiosk_test_reader_card>"
    KIOSK_READER_NOCARD="$<TARGET_FILE:kiosk_test_reader_nocard>"
    KIOSK_READER_NOFUNCTION="$<TARGET_FILE:kiosk_test_reader_nofunction>"
    KIOSK_READER_BLOCKING="$<TARGET_FILE:kiosk_test_reader_blocking>")
add_dependencies(CardReaderTest kiosk_test_reader_card kiosk_test_reader_nocard kiosk_test_reader_nofunction
    kiosk_test_reader_blocking)

# Cards through the hall's wiring: a paid play with a card, stored on disk.
kiosk_add_gtest(NAME HallCardsTest SOURCES app/HallCardsTest.cpp support/GuiEnvironment.cpp LIBS kiosk_app TIMEOUT 120)
# Cards in the main window: the cards page, the reader polling and the card dialog of a paid play.
kiosk_add_gtest(NAME HallCardsWindowTest SOURCES app/HallCardsWindowTest.cpp support/WidgetEnvironment.cpp LIBS kiosk_app_ui Qt6::Test TIMEOUT 180
    RESOURCE_LOCK pcsc_card)
target_compile_definitions(HallCardsWindowTest PRIVATE KIOSK_READER_CARD="$<TARGET_FILE:kiosk_test_reader_card>")
add_dependencies(HallCardsWindowTest kiosk_test_reader_card)
# The PC/SC reader against pcscd with vpcd and our virtual card (scripts/services/pcscd.sh; fails without it).
kiosk_add_gtest(NAME PcscReaderTest SOURCES cards/PcscReaderTest.cpp LIBS kiosk_cards TIMEOUT 120
    RESOURCE_LOCK pcsc_card)
# The card reports on the report engine.
kiosk_add_gtest(NAME CardReportsTest SOURCES cards/CardReportsTest.cpp support/GuiEnvironment.cpp LIBS kiosk_reports
    TIMEOUT 120)
target_include_directories(CardReportsTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/reports)
# Cards in server mode on the private Firebird server of scripts/services/firebird.sh (fails without it).
kiosk_add_gtest(NAME CardServerTest SOURCES cards/CardServerTest.cpp db/FirebirdFixture.cpp support/GuiEnvironment.cpp
    LIBS kiosk_cards Qt6::Sql TIMEOUT 300)
target_include_directories(CardServerTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/db)
