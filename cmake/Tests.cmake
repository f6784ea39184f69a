include(GoogleTest)

# tests/unit/<module>/*.cpp becomes the executable unit_<module>.
function(hh_unit_tests module)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/${module}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(unit_${module} ${srcs})
  target_link_libraries(unit_${module} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_compile_definitions(unit_${module} PRIVATE HH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(unit_${module} DISCOVERY_TIMEOUT 30 PROPERTIES LABELS unit)
endfunction()

hh_unit_tests(physics hh_bullet)
hh_unit_tests(nav hh_detour)
hh_unit_tests(synth hh_synth)
hh_unit_tests(services hh_services)
hh_unit_tests(core hh_core)
hh_unit_tests(game -Wl,--whole-archive hh_game -Wl,--no-whole-archive hh_core)
hh_unit_tests(window hh_window)

# Scenario files: each tests/scenarios/**/*.scn runs headless and must pass.
# A file named *.fail.scn must fail with exit code 1 (it proves FAIL reporting).
file(GLOB_RECURSE scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.scn)
foreach(scn ${scenarios})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests/scenarios ${scn})
  add_test(NAME scenario/${rel}
    COMMAND hollowhouse --headless --assets ${CMAKE_SOURCE_DIR}/tests/fixtures --seed 1
            --data-dir ${CMAKE_BINARY_DIR}/test-data/${rel} --scenario ${scn})
  set_tests_properties(scenario/${rel} PROPERTIES LABELS scenario)
  if(scn MATCHES "\\.fail\\.scn$")
    set_tests_properties(scenario/${rel} PROPERTIES WILL_FAIL TRUE)
  endif()
endforeach()

file(GLOB extra_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*/CMakeLists.txt)
foreach(f ${extra_tests})
  get_filename_component(dir ${f} DIRECTORY)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
  add_subdirectory(${dir} tests-${rel})
endforeach()

file(GLOB bench_dirs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*/CMakeLists.txt)
foreach(f ${bench_dirs})
  get_filename_component(dir ${f} DIRECTORY)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/bench ${dir})
  add_subdirectory(${dir} bench-${rel})
endforeach()
