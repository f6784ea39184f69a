# Runs one scenario file headless with a fresh data folder and checks its
# outcome: exit 0 for a normal file; for a *.fail.scn, exit 1 with a FAIL line
# for each "# expect-fail-line N" the file lists, and no other FAIL line.
# Fixtures that carry a real scene's name ("game", "badend") live under
# tests/fixtures/areas/<area>/, seen only by the scenarios of that area, so
# they never stand in for the real scenes elsewhere.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
get_filename_component(area_dir ${SCENARIO} DIRECTORY)
get_filename_component(area ${area_dir} NAME)
set(area_assets)
if(IS_DIRECTORY ${ASSETS}/areas/${area})
  set(area_assets --assets ${ASSETS}/areas/${area})
endif()
execute_process(
  COMMAND ${EXE} --headless ${area_assets} --assets ${ASSETS} --seed 1 --data-dir ${DATA} --scenario ${SCENARIO}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT SCENARIO MATCHES "\\.fail\\.scn$")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scenario exited ${rc}")
  endif()
  return()
endif()
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "a failing scenario must exit 1, it exited ${rc}")
endif()
file(STRINGS ${SCENARIO} wanted REGEX "^# expect-fail-line [0-9]+")
string(REGEX MATCHALL "FAIL [^\n]*" fails "${out}")
list(LENGTH wanted nwanted)
list(LENGTH fails nfails)
if(NOT nwanted EQUAL nfails)
  message(FATAL_ERROR "expected ${nwanted} FAIL lines, found ${nfails}")
endif()
foreach(w ${wanted})
  string(REGEX REPLACE "^# expect-fail-line " "" n "${w}")
  if(NOT out MATCHES "FAIL ${SCENARIO}:${n}: ")
    message(FATAL_ERROR "no FAIL line for line ${n}")
  endif()
endforeach()
