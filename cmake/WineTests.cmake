# Test programs are Windows executables that ctest runs through Wine
# (CMAKE_CROSSCOMPILING_EMULATOR). All of them share one Wine prefix inside the
# build folder and one persistent wineserver, started by the fixture below and
# stopped when the run ends.

set(STAMPSHEET_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix")
set(STAMPSHEET_TEST_ENV
  "WINEPREFIX=${STAMPSHEET_WINEPREFIX}"
  "WINEDEBUG=-all"
  # No Mono or Gecko installers when the prefix is made.
  "WINEDLLOVERRIDES=mscoree,mshtml=")
set(STAMPSHEET_TEST_REPORTS "${CMAKE_BINARY_DIR}/test-reports")

add_test(NAME wine_prefix_start
  COMMAND "${CMAKE_SOURCE_DIR}/tests/wine/prefix.sh" start "${STAMPSHEET_WINEPREFIX}")
add_test(NAME wine_prefix_stop
  COMMAND "${CMAKE_SOURCE_DIR}/tests/wine/prefix.sh" stop "${STAMPSHEET_WINEPREFIX}")
set_tests_properties(wine_prefix_start PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${STAMPSHEET_TEST_ENV}")
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine ENVIRONMENT "${STAMPSHEET_TEST_ENV}")

# stampsheet_add_test(<name> SOURCES ... [LIBS ...] [ARGS ...] [FIXTURES ...] [GUI])
# One ctest test per program; GUI programs need a display (run ctest under
# xvfb-run, as scripts/test.sh does).
function(stampsheet_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;ARGS;FIXTURES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE stampsheet_options GTest::gmock GTest::gtest ${T_LIBS})
  target_sources(${name} PRIVATE
    "${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp"
    "${CMAKE_SOURCE_DIR}/tests/support/TempFolder.cpp")
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  add_test(NAME ${name}
    COMMAND ${name} "--gtest_output=xml:Z:${STAMPSHEET_TEST_REPORTS}/${name}.xml" ${T_ARGS})
  set(labels wine)
  if(T_GUI)
    list(APPEND labels gui)
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${STAMPSHEET_TEST_ENV}"
    FIXTURES_REQUIRED "wine;${T_FIXTURES}"
    LABELS "${labels}"
    TIMEOUT 600)
  if(T_GUI)
    # The programs that show windows share one display, where a window that
    # appears takes the focus and the keys a test sends reach whichever
    # window is in front: they run one at a time.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
  endif()
endfunction()
