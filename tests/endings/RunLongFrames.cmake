# Runs one scenario headless with frames of 0.1 s on a fresh data folder;
# it must pass.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(
  COMMAND ${EXE} --headless --frame-time 0.1 --assets ${ASSETS} --seed 1 --data-dir ${DATA} --scenario ${SCENARIO}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario exited ${rc}")
endif()
