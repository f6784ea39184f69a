# Runs the car autopilot once and checks that it reached the closing scene
# and saved the level and the achievement.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(
  COMMAND ${EXE} --headless --autopilot car --mode ${MODE} --seed ${SEED} --data-dir ${DATA}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(REGEX MATCH "reached \"final\"[^\n]*" last "${out}")
if(NOT rc EQUAL 0 OR last STREQUAL "")
  message(FATAL_ERROR "seed ${SEED}: the autopilot did not finish (exit ${rc})\n${out}\n${err}")
endif()
# The story a person reads: what was found and opened, timed, and the escape;
# the autopilot's own walks and taps only with --verbose.
if(NOT out MATCHES "\n +[0-9]+:[0-9][0-9]  found the car key\n" OR NOT out MATCHES "\nEscaped after [0-9]+ min")
  message(FATAL_ERROR "seed ${SEED}: no story of the escape:\n${out}")
endif()
if(out MATCHES "\n(walk to|tap) ")
  message(FATAL_ERROR "seed ${SEED}: the autopilot's trace without --verbose:\n${out}")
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
message(STATUS "seed ${SEED}: ${last}")
