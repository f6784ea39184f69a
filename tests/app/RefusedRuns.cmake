# cmake -DEXE=hollowhouse -DWORK=folder -P RefusedRuns.cmake
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/folder.scn")
file(WRITE "${WORK}/a-file" "not a folder")
file(WRITE "${WORK}/empty.scn" "")
file(WRITE "${WORK}/comments.scn" "# nothing but a comment\n\n")

# Checks the run just made: exit 2, and `expect` in what it printed.
macro(check what expect)
  if(NOT rc EQUAL 2)
    message(SEND_ERROR "${what}: exit ${rc}, not 2\n${out}${err}")
  elseif(NOT "${out}${err}" MATCHES "${expect}")
    message(SEND_ERROR "${what}: \"${expect}\" not in:\n${out}${err}")
  endif()
endmacro()

# Each run gets 60 s: one that hangs is as wrong as one that succeeds.
execute_process(COMMAND ${EXE} --headless --frames 1 --data-dir ""
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
check("an empty data folder" "--data-dir needs a value, not an empty one")

execute_process(COMMAND ${EXE} --headless --frames 1 --data-dir "${WORK}/a-file"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
check("a file as the data folder" "--data-dir [^\n]*a-file: not a folder")

execute_process(COMMAND ${EXE} --headless --frames 1 --data-dir "${WORK}/a-file/saves"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
check("a data folder below a file" "--data-dir [^\n]*: cannot be created")

foreach(scn empty comments)
  execute_process(COMMAND ${EXE} --headless --data-dir "${WORK}/data" --scenario "${WORK}/${scn}.scn"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  check("the scenario ${scn}.scn" "${scn}.scn: no commands to run")
endforeach()

execute_process(COMMAND ${EXE} --headless --data-dir "${WORK}/data" --scenario "${WORK}/folder.scn"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
check("a folder as the scenario" "folder.scn: is a folder, not a scenario file")

execute_process(COMMAND ${EXE} --headless --autopilot car --data-dir "${WORK}/data" --frame-time 1e-45
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
check("a frame of 1e-45 s" "--frame-time needs seconds between 0.001 and 1")

# The store settings a release ships with its assets: a broken one stops the
# start with the file and the place, a sound one starts the game.
file(WRITE "${WORK}/bad-app/app.json" "{\n  \"packageId\": \"no-dots\"\n}\n")
execute_process(COMMAND ${EXE} --headless --frames 1 --data-dir "${WORK}/data" --assets "${WORK}/bad-app"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
check("a broken app.json" "app.json:2:[0-9]+: .no-dots. is not a package identifier")

file(WRITE "${WORK}/good-app/app.json" "{ \"packageId\": \"com.example.house\" }\n")
execute_process(COMMAND ${EXE} --headless --frames 1 --data-dir "${WORK}/data" --assets "${WORK}/good-app"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(SEND_ERROR "a sound app.json: exit ${rc}\n${out}${err}")
endif()
