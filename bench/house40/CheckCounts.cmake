# Runs house40 for 300 measured frames (5 s of game time after the usual
# warm-up) and checks the work it reports, never its time:
#   cmake -DEXE=path/to/house40 -P CheckCounts.cmake
if(NOT EXE)
  message(FATAL_ERROR "pass -DEXE=<house40 executable>")
endif()
execute_process(COMMAND ${EXE} --frames 300 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "house40 exited with ${rc}\n${out}${err}")
endif()
message(STATUS "${out}")

function(figure name var)
  if(NOT out MATCHES " ${name}=([0-9.]+)")
    message(FATAL_ERROR "no ${name} in: ${out}")
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

set(failures "")
# name, lowest, highest accepted. Exact where the workload fixes the count:
# 5 s at 0.02 s steps, 3 agents asking every 0.5 s, 500 counters each frame.
# The agents cannot outwalk 3 x 3.5 m/s x 5 s; they chase all the time, so
# they walk most of it. The player alone passes a doorway and a circle box.
# Most boxes lie still on the floor by then; an agent may be shoving one.
foreach(check
    "physics_steps;250;250"
    "path_queries;30;30"
    "counter_calls;150000;150000"
    "boxes_at_rest;40;50"
    "agent_metres;40;52.6"
    "trigger_enters;2;100"
    "trigger_exits;2;100")
  list(GET check 0 name)
  list(GET check 1 low)
  list(GET check 2 high)
  figure(${name} value)
  if(value LESS low OR value GREATER high)
    string(APPEND failures "  ${name}=${value}, expected ${low}..${high}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "house40 did other work than the workload asks:\n${failures}")
endif()
