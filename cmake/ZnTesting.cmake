# zn_add_gtest(<name> SOURCES ... LIBS ...)
# One executable per area; CTest runs each test case in a process of its own,
# so every case starts like a fresh app.
find_package(GTest REQUIRED)
include(GoogleTest)

function(zn_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 120)
endfunction()
