# cmake -DEXE=hollowhouse -DSEED=N -DSECONDS=S -DDATA=folder [-DTWICE=ON] -P RunMonkey.cmake
# Runs the monkey on a fresh data folder; with TWICE, a second time from a
# fresh folder again, and both runs must have done exactly the same.
cmake_minimum_required(VERSION 3.20)

function(play out)
  file(REMOVE_RECURSE "${DATA}")
  execute_process(COMMAND ${EXE} --monkey ${SECONDS} --seed ${SEED} --data-dir ${DATA} --verbose
    RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REGEX MATCH "monkey: .*" report "${text}")
    message(FATAL_ERROR "monkey seed ${SEED}: exit ${rc}\n${report}\n${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

play(first)
string(REGEX MATCH "monkey: [^\n]*\n[^\n]*\n[^\n]*" summary "${first}")
message("${summary}")
if(TWICE)
  play(second)
  if(NOT first STREQUAL second)
    file(WRITE "${DATA}-first.txt" "${first}")
    file(WRITE "${DATA}-second.txt" "${second}")
    message(FATAL_ERROR "seed ${SEED} played two different games: compare ${DATA}-first.txt and ${DATA}-second.txt")
  endif()
endif()
