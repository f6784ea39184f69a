# Runs the autopilot to one escape once and checks that it reached the
# closing scene, that the closing scene plays that escape's finale, and that
# the level and the escape's achievement were saved. The run's --report line
# says whether it escaped.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(
  COMMAND ${EXE} --headless --autopilot ${ESCAPE} --mode ${MODE} --seed ${SEED} --data-dir ${DATA} --report ${EXTRA}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(REGEX MATCH "report: [^\n]*" report "${out}")
string(REGEX MATCH "reached \"${CLOSING}\"[^\n]*" last "${out}")
if(NOT rc EQUAL 0 OR NOT report MATCHES " reached=1 ")
  message(FATAL_ERROR "${ESCAPE} seed ${SEED}: the autopilot did not finish (exit ${rc})\n${out}\n${err}")
endif()
if(NOT last MATCHES "Level ${LEVEL}, ${ACHIEVEMENT} 1")
  message(FATAL_ERROR "${ESCAPE} seed ${SEED}: finished without saving the level and the achievement: ${last}")
endif()
if(NOT FINALE STREQUAL "" AND NOT out MATCHES "\"${CLOSING}\" plays ${FINALE}\n")
  message(FATAL_ERROR "${ESCAPE} seed ${SEED}: \"${CLOSING}\" did not play ${FINALE}\n${out}")
endif()
# The story a person reads: what was found, each at its game time, and the
# escape; the autopilot's own walks and taps only with --verbose.
if(NOT out MATCHES "\n +[0-9]+:[0-9][0-9]  found " OR NOT out MATCHES "\nEscaped after [0-9]+ min")
  message(FATAL_ERROR "${ESCAPE} seed ${SEED}: no story of the escape:\n${out}")
endif()
if(out MATCHES "\n(walk to|tap) ")
  message(FATAL_ERROR "${ESCAPE} seed ${SEED}: the autopilot's trace without --verbose:\n${out}")
endif()
# What a later start of the game reads back, not only what the run held.
if(NOT EXISTS ${DATA}/save.txt)
  message(FATAL_ERROR "${ESCAPE} seed ${SEED}: no save in ${DATA}")
endif()
file(READ ${DATA}/save.txt save)
if(NOT save MATCHES "\"Level\": ${LEVEL}[,\n]" OR NOT save MATCHES "\"${ACHIEVEMENT}\": 1[,\n]")
  message(FATAL_ERROR "${ESCAPE} seed ${SEED}: the save lacks Level ${LEVEL} and ${ACHIEVEMENT} 1:\n${save}")
endif()
message(STATUS "${ESCAPE} seed ${SEED}: ${report}")
