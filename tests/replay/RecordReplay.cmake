# cmake -DEXE=hollowhouse "-DRUN=options" "-DTOLD=regex" -DWORK=folder -P RecordReplay.cmake
#
# Records the run, replays it in the same process (--check-replay) and in a
# fresh one, and records it once more in another process: every fingerprint
# must match, and the two recordings must be the same bytes.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
separate_arguments(run UNIX_COMMAND "${RUN}")

# The replay's closing line, with every fingerprint it had matched.
macro(check_replayed what file)
  string(REGEX MATCH "replayed [^\n]*${file}: [0-9]+ frames, [^\n]* ([0-9]+) of ([0-9]+) fingerprints matched"
         line "${out}")
  if(line STREQUAL "" OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2 OR CMAKE_MATCH_2 EQUAL 0 OR out MATCHES "DIVERGED")
    message(FATAL_ERROR "${what}: the replay did not match the recording\n${out}\n${err}")
  endif()
  message(STATUS "${what}: ${line}")
endmacro()

# The run itself may end as it will (an autopilot that gives up exits 1);
# its replay must match it either way.
execute_process(COMMAND ${EXE} ${run} --data-dir "${WORK}/data1" --record "${WORK}/first.rec" --check-replay
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(rc GREATER 1 OR NOT out MATCHES "recorded [^\n]*first.rec: [0-9]+ frames")
  message(FATAL_ERROR "the recorded run failed (exit ${rc})\n${out}\n${err}")
endif()
if(NOT out MATCHES "${TOLD}")
  message(FATAL_ERROR "the recorded run never says \"${TOLD}\"\n${out}")
endif()
check_replayed("in the recording process" first.rec)

execute_process(COMMAND ${EXE} --headless --replay "${WORK}/first.rec"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay in a fresh process exited ${rc}\n${out}\n${err}")
endif()
check_replayed("in a fresh process" first.rec)

execute_process(COMMAND ${EXE} ${run} --data-dir "${WORK}/data2" --record "${WORK}/second.rec"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/first.rec" "${WORK}/second.rec"
  RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "two runs of the same command recorded different sessions: ${WORK}/first.rec, ${WORK}/second.rec")
endif()
file(SIZE "${WORK}/first.rec" bytes)
message(STATUS "recorded twice alike, ${bytes} bytes")
# The recordings stay to look at; the data folders (20 MB of navigation mesh
# cache each) go.
file(REMOVE_RECURSE "${WORK}/data1" "${WORK}/data2")
