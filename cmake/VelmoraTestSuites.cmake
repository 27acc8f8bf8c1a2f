# Run as a script after a test executable is linked: writes OUT, which registers one CTest entry
# per GoogleTest suite of EXE, run in WORKDIR with ENVIRONMENT (a list of NAME=value).
# One process per suite keeps the tests of the suite on the process's loaded design data and start
# costs, while the suites still run side by side; a failed suite's output names its failed tests.
execute_process(COMMAND "${EXE}" --gtest_list_tests WORKING_DIRECTORY "${WORKDIR}" RESULT_VARIABLE status
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${status}):\n${listing}${errors}")
endif()
# Test lines are indented and may carry their parameter after "#": count them, keep the suite lines.
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REGEX REPLACE ";" "" listing "${listing}")
string(REGEX REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
  elseif(line MATCHES "^  [^ ]" AND DEFINED suite)
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${EXE} lists no test suite:\n${listing}")
endif()
get_filename_component(exe_name "${EXE}" NAME)
set(script "# Written by VelmoraTestSuites.cmake from ${exe_name} --gtest_list_tests.\n")
foreach(suite IN LISTS suites)
  # Suites with more tests start first when CTest has no timings of its own yet.
  string(APPEND script "add_test([==[${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
         "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
         " LABELS [==[${exe_name}]==] COST ${count_${suite}}")
  if(ENVIRONMENT)
    string(APPEND script " ENVIRONMENT [==[${ENVIRONMENT}]==]")
  endif()
  string(APPEND script ")\n")
endforeach()
file(WRITE "${OUT}.tmp" "${script}")
file(RENAME "${OUT}.tmp" "${OUT}")
