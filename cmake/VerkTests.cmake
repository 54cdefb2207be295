# Every test ends within its timeout: a test that hangs fails instead of
# stalling the suite. The timeout is ten times the test's usual run on the
# default build (USUAL seconds, 2 unless given), more in the sanitizer build,
# whose code runs several times slower.
set(VERK_TEST_SLOWDOWN 1)
if(VERK_SANITIZE)
    set(VERK_TEST_SLOWDOWN 10)
endif()

function(verk_test_timeout test usual)
    math(EXPR seconds "10 * ${usual} * ${VERK_TEST_SLOWDOWN}")
    set_tests_properties(${test} PROPERTIES TIMEOUT ${seconds})
endfunction()

# A test registered with CTest: add_test's NAME and COMMAND, then its usual
# run in seconds.
#   verk_add_test(NAME name COMMAND command... [USUAL seconds])
function(verk_add_test)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;USUAL" "COMMAND")
    if(NOT arg_USUAL)
        set(arg_USUAL 2)
    endif()
    add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
    verk_test_timeout(${arg_NAME} ${arg_USUAL})
endfunction()

# A QTest executable registered with CTest, run on the offscreen platform.
#   verk_add_qtest(name source [USUAL seconds] libraries...)
function(verk_add_qtest name source)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "USUAL" "")
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE Qt6::Test ${arg_UNPARSED_ARGUMENTS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
    verk_warnings(${name})
    verk_add_test(NAME ${name} COMMAND ${name} USUAL ${arg_USUAL})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
