# Plays one escape with the old people awake and keeps the run's --report
# line in ${OUT} for the tally of its mode. Whether this seed escapes is the
# tally's business; what every run owes is a clean end: an escape, or a
# give-up that names its reason, never a crash or a run without a report.
# In Hard a catch ends the game, so a run that does not escape must end there.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
file(REMOVE ${OUT})
execute_process(
  COMMAND ${EXE} --headless --autopilot ${ESCAPE} --mode ${MODE} --seed ${SEED} --data-dir ${DATA} --report
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(REGEX MATCH "report: [^\n]*" report "${out}")
if(report STREQUAL "")
  message(FATAL_ERROR "${ESCAPE} mode ${MODE} seed ${SEED}: no report line (exit ${rc})\n${out}\n${err}")
endif()
if(report MATCHES " reached=1 ")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ESCAPE} mode ${MODE} seed ${SEED}: escaped but exited ${rc}\n${err}")
  endif()
elseif(NOT rc EQUAL 1 OR NOT out MATCHES "\nautopilot: gave up after [^\n]*: [^\n]+")
  message(FATAL_ERROR "${ESCAPE} mode ${MODE} seed ${SEED}: did not escape and gave no reason (exit ${rc})\n${out}\n${err}")
elseif(MODE EQUAL 2 AND NOT out MATCHES "\nautopilot: gave up after [^\n]*: caught: the bad end\n")
  message(FATAL_ERROR "${ESCAPE} Hard seed ${SEED}: a run that did not escape must end at the bad end\n${out}")
endif()
file(WRITE ${OUT} "${report}\n")
message(STATUS "${ESCAPE} mode ${MODE} seed ${SEED}: ${report}")
