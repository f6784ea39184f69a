# Runs scenario files one after another, headless, on one fresh data folder;
# every run must pass. RUNS lists the files, separated by '|'.
string(REPLACE "|" ";" runs "${RUNS}")
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
foreach(scn ${runs})
  execute_process(
    COMMAND ${EXE} --headless --assets ${ASSETS} --seed 1 --data-dir ${DATA} --scenario ${scn}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${scn}:\n${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${scn} exited ${rc}")
  endif()
endforeach()
