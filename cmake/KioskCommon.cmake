# Options shared by every target of the project.
function(kiosk_common_options target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF AUTOMOC ON)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Werror)
    target_compile_definitions(${target} PRIVATE
        QT_NO_KEYWORDS # GStreamer and others use signals/slots/emit as identifiers
        QT_NO_URL_CAST_FROM_STRING
        QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
        QT_DISABLE_DEPRECATED_BEFORE=0x060000)
    if(KIOSK_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# A GoogleTest executable registered with CTest. Usage:
#   kiosk_add_gtest(NAME LzssTest SOURCES LzssTest.cpp LIBS kiosk_storage)
function(kiosk_add_gtest)
    cmake_parse_arguments(T "" "NAME;TIMEOUT;RESOURCE_LOCK" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    kiosk_common_options(${T_NAME})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests) # "support/..." test helpers
    target_compile_definitions(${T_NAME} PRIVATE KIOSK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
        KIOSK_BINARY_DIR="${CMAKE_BINARY_DIR}")
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 600)
    endif()
    set(props TIMEOUT ${T_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(T_LABELS)
        list(APPEND props LABELS "${T_LABELS}")
    endif()
    if(T_RESOURCE_LOCK) # a shared thing (a file of a service) two tests must not use at once
        list(APPEND props RESOURCE_LOCK ${T_RESOURCE_LOCK})
    endif()
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# A libFuzzer target (built only with -DKIOSK_FUZZ=ON and clang). Its name starts
# with fuzz_; scripts/fuzz.sh runs it from fuzz/corpus/<name without fuzz_>.
function(kiosk_add_fuzzer)
    cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${F_NAME} ${F_SOURCES})
    kiosk_common_options(${F_NAME})
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
    add_dependencies(fuzzers ${F_NAME})
endfunction()

# A Google Benchmark program under bench/; scripts/bench.sh runs every bench_* program.
function(kiosk_add_benchmark)
    cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${B_NAME} ${B_SOURCES})
    kiosk_common_options(${B_NAME})
    target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
