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
  set(label unit)
  if(module STREQUAL "window")
    set(label window)  # drives the GL driver; see test-sanitize in the Makefile
  endif()
  gtest_discover_tests(unit_${module} DISCOVERY_TIMEOUT 30 PROPERTIES LABELS ${label} TIMEOUT 120)
endfunction()

hh_unit_tests(assets hh_assets hh_assets_sdl)
hh_unit_tests(physics hh_bullet)
hh_unit_tests(nav hh_detour)
hh_unit_tests(synth hh_synth)
hh_unit_tests(services hh_services hh_services_sdl)
hh_unit_tests(core hh_core)
hh_unit_tests(game hh_game)
hh_unit_tests(window hh_window)
hh_unit_tests(level hh_game hh_bullet hh_detour)
# assets/scenes/<level>.names.h: the names the scene check looks up
target_include_directories(unit_level PRIVATE ${CMAKE_SOURCE_DIR})
hh_unit_tests(bridge hh_core hh_bullet hh_detour)
# The scripts these tests define, for their fixtures to register.
foreach(module core bridge)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/${module}/*.cpp)
  hh_type_list(unit_${module} hh::test::registerTestTypes ${srcs})
endforeach()
hh_unit_tests(app hh_app hh_core)

# Scenario files: each tests/scenarios/**/*.scn runs headless and must pass.
# Those under tests/scenarios/engine/ use the testbed with the fixture scripts.
# A file named *.fail.scn must exit 1 with FAIL lines naming its failing lines
# (listed in the file as "# expect-fail-line N").
file(GLOB_RECURSE scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.scn)
foreach(scn ${scenarios})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests/scenarios ${scn})
  set(exe hollowhouse)
  if(rel MATCHES "^engine/")
    set(exe hollowhouse_testbed)
  endif()
  add_test(NAME scenario/${rel}
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${exe}> -DSCENARIO=${scn}
            -DASSETS=${CMAKE_SOURCE_DIR}/tests/fixtures -DDATA=${CMAKE_BINARY_DIR}/test-data/${rel}
            -P ${CMAKE_SOURCE_DIR}/cmake/RunScenario.cmake)
  set_tests_properties(scenario/${rel} PROPERTIES LABELS scenario)
endforeach()

file(GLOB extra_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*/CMakeLists.txt)
foreach(f ${extra_tests})
  get_filename_component(dir ${f} DIRECTORY)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
  add_subdirectory(${dir} tests-${rel})
endforeach()
