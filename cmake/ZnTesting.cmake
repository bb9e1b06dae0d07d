# zn_add_gtest(<name> SOURCES ... LIBS ... [LOADS_MODULE])
# One executable per area; CTest runs each test case in a process of its own,
# so every case starts like a fresh app. LOADS_MODULE: the test dlopens libzephyrnook, whose path it
# gets as ZN_MODULE_PATH, the way the injection framework loads it into a host.
find_package(GTest REQUIRED)
include(GoogleTest)

function(zn_add_gtest name)
  cmake_parse_arguments(ARG "LOADS_MODULE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(ARG_LOADS_MODULE)
    add_dependencies(${name} zephyrnook)
    target_compile_definitions(${name} PRIVATE ZN_MODULE_PATH="$<TARGET_FILE:zephyrnook>")
    target_link_libraries(${name} PRIVATE ${CMAKE_DL_LIBS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 120)
endfunction()
