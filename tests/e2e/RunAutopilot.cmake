# Runs the car autopilot once and checks that it reached the closing scene
# and saved the level and the achievement. Its --report line says whether it
# escaped; the line before it what the save holds.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(
  COMMAND ${EXE} --headless --autopilot car --mode ${MODE} --seed ${SEED} --data-dir ${DATA} --report
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(REGEX MATCH "report: [^\n]*" report "${out}")
string(REGEX MATCH "reached \"final\"[^\n]*" last "${out}")
if(NOT rc EQUAL 0 OR NOT report MATCHES " reached=1 ")
  message(FATAL_ERROR "seed ${SEED}: the autopilot did not finish (exit ${rc})\n${out}\n${err}")
endif()
if(NOT last MATCHES "Level 1, Achievement1 1")
  message(FATAL_ERROR "seed ${SEED}: finished without saving the level and the achievement: ${last}")
endif()
# What a later start of the game reads back, not only what the run held.
if(NOT EXISTS ${DATA}/save.txt)
  message(FATAL_ERROR "seed ${SEED}: no save in ${DATA}")
endif()
file(READ ${DATA}/save.txt save)
if(NOT save MATCHES "\"Level\": 1[,\n]" OR NOT save MATCHES "\"Achievement1\": 1[,\n]")
  message(FATAL_ERROR "seed ${SEED}: the save lacks Level 1 and Achievement1 1:\n${save}")
endif()
message(STATUS "seed ${SEED}: ${report}")
