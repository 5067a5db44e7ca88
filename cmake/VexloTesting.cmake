# Test registration for both trees. Windows tests run under Wine through the
# harness (tests/harness/wine-env), which ctest prepends as the emulator.
if(VEXLO_WIN)
  set(VEXLO_WINE_ENV ${CMAKE_SOURCE_DIR}/tests/harness/wine-env)
  set(CMAKE_CROSSCOMPILING_EMULATOR bash;${VEXLO_WINE_ENV};run;${CMAKE_BINARY_DIR})
endif()
set(VEXLO_TEST_RESULTS ${CMAKE_BINARY_DIR}/test-results)

# vexlo_register_test(NAME n TARGET exe [FILTER f] [DRIVES "d=fixed ..."]
#                     [WINVER winxp] [DPI 144] [ENV K=V ...] [ARGS ...] [LABELS ...]
#                     [SERVERS --nginx ROOT --python script.py ...])
# SERVERS are handed to tests/servers/with_servers.py, which starts them on
# loopback and tells the test their ports through the environment.
# One ctest entry for one gtest executable; several entries may share an
# executable with different filters, drives, Windows versions or DPIs.
# A run at another DPI runs alone: every program starting meanwhile would
# get that DPI too.
function(vexlo_register_test)
  cmake_parse_arguments(T "" "NAME;TARGET;FILTER;DRIVES;WINVER;DPI;TIMEOUT" "ENV;ARGS;LABELS;SERVERS" ${ARGN})
  set(args --gtest_output=xml:${VEXLO_TEST_RESULTS}/${T_NAME}.xml)
  if(T_FILTER)
    list(APPEND args --gtest_filter=${T_FILTER})
  endif()
  if(T_SERVERS)
    set(run $<TARGET_FILE:${T_TARGET}>)
    if(VEXLO_WIN)
      set(run ${CMAKE_CROSSCOMPILING_EMULATOR} ${run})
    endif()
    add_test(NAME ${T_NAME} COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/servers/with_servers.py
      ${T_SERVERS} -- ${run} ${args} ${T_ARGS})
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_TARGET} ${args} ${T_ARGS})
  endif()
  set(env VEXLO_RUN_NAME=${T_NAME} ${T_ENV})
  if(T_DRIVES)
    list(APPEND env "VEXLO_DRIVES=${T_DRIVES}")
  endif()
  if(T_WINVER)
    list(APPEND env "VEXLO_WINVER=${T_WINVER}")
  endif()
  if(T_DPI)
    list(APPEND env "VEXLO_DPI=${T_DPI}")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT})
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
  if(VEXLO_WIN)
    set_tests_properties(${T_NAME} PROPERTIES FIXTURES_REQUIRED wine)
    # Drive letters and per-program versions live in the one shared prefix.
    if(T_DRIVES OR T_WINVER)
      set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK wine_drives)
    endif()
    if(T_DPI)
      set_tests_properties(${T_NAME} PROPERTIES RUN_SERIAL TRUE)
    endif()
  endif()
endfunction()

# vexlo_add_test(name SOURCES ... [LIBS ...] [WIN_ONLY] [NATIVE_ONLY] [NO_REGISTER]
#                [DRIVES ...] [WINVER ...] [ENV ...])
function(vexlo_add_test name)
  cmake_parse_arguments(T "WIN_ONLY;NATIVE_ONLY;NO_REGISTER" "DRIVES;WINVER;TIMEOUT" "SOURCES;LIBS;ENV;LABELS;SERVERS" ${ARGN})
  if(T_WIN_ONLY AND NOT VEXLO_WIN)
    return()
  endif()
  if(T_NATIVE_ONLY AND VEXLO_WIN)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gmock gtest_main)
  # Tests are above every floor: they may reach their folders' test helpers
  # by source path.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(VEXLO_WIN)
    # Console subsystem so gtest's output reaches ctest.
    target_link_options(${name} PRIVATE -mconsole)
    # tests/support: box answerers, the window watcher.
    target_link_libraries(${name} PRIVATE test_support_win)
  endif()
  if(NOT T_NO_REGISTER)
    vexlo_register_test(NAME ${name} TARGET ${name} DRIVES "${T_DRIVES}" WINVER "${T_WINVER}"
      ENV ${T_ENV} LABELS ${T_LABELS} TIMEOUT "${T_TIMEOUT}" SERVERS ${T_SERVERS})
  endif()
endfunction()

if(VEXLO_WIN)
  add_test(NAME wine_prepare COMMAND bash ${VEXLO_WINE_ENV} prepare ${CMAKE_BINARY_DIR})
  set_tests_properties(wine_prepare PROPERTIES FIXTURES_SETUP wine TIMEOUT 600)
  add_test(NAME wine_stop COMMAND bash ${VEXLO_WINE_ENV} stop ${CMAKE_BINARY_DIR})
  set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)
endif()

# The harness's own tests: the script against stand-ins for Wine's tools,
# and this tree's real prefix while the run goes on (no letter may be
# mapped meanwhile, hence the drives lock).
if(VEXLO_WIN)
  set(harness_test ${CMAKE_SOURCE_DIR}/tests/harness/wine_env_test.py)
  add_test(NAME harness_script_test COMMAND python3 ${harness_test} Hermetic)
  set_tests_properties(harness_script_test PROPERTIES TIMEOUT 120)
  add_test(NAME harness_prefix_test COMMAND python3 ${harness_test} Live)
  set_tests_properties(harness_prefix_test PROPERTIES ENVIRONMENT VEXLO_BUILD=${CMAKE_BINARY_DIR}
    FIXTURES_REQUIRED wine RESOURCE_LOCK wine_drives TIMEOUT 60)
endif()
