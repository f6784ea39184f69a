# cmake -DEXE=hollowhouse -DWORK=folder -P BadRecordings.cmake
#
# Recordings that cannot be replayed as they are, each made from a real one:
# refused (exit 2) or reported as diverging (exit 1) with the file, the line
# and what is wrong there. Options that do not go with a replay are refused.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND ${EXE} --headless --scene game --mode 1 --frames 130 --seed 2 --data-dir "${WORK}/data"
                        --record "${WORK}/good.rec"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the recording to damage was not made (exit ${rc})\n${out}\n${err}")
endif()
file(READ "${WORK}/good.rec" good)
string(LENGTH "${good}" length)
string(FIND "${good}" "\nend " endAt REVERSE)

# Replays WORK/NAME.rec: it must exit `want` and say `expect`.
function(check name want expect)
  execute_process(COMMAND ${EXE} --headless --replay "${WORK}/${name}.rec"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL want)
    message(SEND_ERROR "${name}: exit ${rc}, not ${want}\n${out}${err}")
  elseif(NOT "${out}${err}" MATCHES "${expect}")
    message(SEND_ERROR "${name}: \"${expect}\" not in:\n${out}${err}")
  endif()
endfunction()
# The same of a recording made of `text`. A function, not a macro: a macro
# would read the text's backslashes again.
function(variant name want expect text)
  file(WRITE "${WORK}/${name}.rec" "${text}")
  check(${name} ${want} "${expect}")
endfunction()

variant(good 0 "replayed [^\n]*good.rec: 130 frames, [^\n]* 2 of 2 fingerprints matched" "${good}")
variant(empty 2 "empty.rec:1: empty: not a recording" "")
# The start of the program itself: binary, NUL bytes and all.
execute_process(COMMAND head -c 4096 "${EXE}" OUTPUT_FILE "${WORK}/foreign.rec")
check(foreign 2 "foreign.rec:1: not a recording \\(it does not start with \"hollowhouse-recording\"\\)")
string(REPLACE "hollowhouse-recording 1\n" "hollowhouse-recording 7\n" text "${good}")
variant(format 2 "format.rec:1: a recording of format version 7; this build reads version 1" "${text}")
string(REPLACE "\ngame 0.1\n" "\ngame 9.3\n" text "${good}")
variant(version 2 "version.rec:2: recorded by version 9.3 of the game; this is version 0.1" "${text}")
math(EXPR cut "${length} - 4")
string(SUBSTRING "${good}" 0 ${cut} text)
variant(cut-mid-line 2 "cut-mid-line.rec:[0-9]+: the last line is cut off \\(no line end\\): the recording is truncated"
        "${text}")
math(EXPR cut "${endAt} + 1")
string(SUBSTRING "${good}" 0 ${cut} text)
variant(no-end 2 "no-end.rec:[0-9]+: truncated: the recording stops without its end line[^\n]* 130 frames replayed" "${text}")
string(FIND "${good}" "\nbody\n" bodyAt)
math(EXPR cut "${bodyAt} + 1")
string(SUBSTRING "${good}" 0 ${cut} text)
variant(no-body 2 "no-body.rec:[0-9]+: the header never ends \\(no body line\\)" "${text}")
string(REPLACE "\nf 60\n" "\nf sixty\n" text "${good}")
variant(not-a-number 2 "not-a-number.rec:[0-9]+:3: not a number: sixty" "${text}")
string(REPLACE "\nf 60\n" "\nwarp 60\n" text "${good}")
variant(unknown-line 2 "unknown-line.rec:[0-9]+:1: unknown line \"warp\"" "${text}")
string(REPLACE "language \"" "language \"Eng\\q" text "${good}")
variant(bad-escape 2 "bad-escape.rec:5:[0-9]+: unknown escape \\\\q" "${text}")
variant(after-end 2 "after-end.rec:[0-9]+: a line after the end line" "${good}f 1\n")
string(REPLACE "\nseed 2\n" "\nseed 5\n" text "${good}")
variant(other-seed 1 "DIVERGED [^\n]*other-seed.rec:[0-9]+: second 1 \\(frame 60\\): the replay differs in random" "${text}")
string(REGEX REPLACE "\nend [0-9]+\n" "\nend 131\n" text "${good}")
variant(frame-count 1 "DIVERGED [^\n]*frame-count.rec:[0-9]+: the recording ran 131 frames, the replay 130" "${text}")


# What a replay takes from the recording cannot also come from the command line.
foreach(extra "--seed;4" "--scene;main" "--data-dir;${WORK}/data" "--autopilot;car" "--record;${WORK}/x.rec")
  execute_process(COMMAND ${EXE} --headless --replay "${WORK}/good.rec" ${extra}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "--replay takes its scene, seed, saves and input from the recording alone")
    message(SEND_ERROR "--replay with ${extra}: exit ${rc}\n${out}${err}")
  endif()
endforeach()
execute_process(COMMAND ${EXE} --headless --monkey 5 --record "${WORK}/m.rec"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 2 OR NOT err MATCHES "the monkey's console acts")
  message(SEND_ERROR "--monkey with --record: exit ${rc}\n${out}${err}")
endif()
execute_process(COMMAND ${EXE} --headless --frames 1 --check-replay
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--check-replay goes with --record")
  message(SEND_ERROR "--check-replay alone: exit ${rc}\n${out}${err}")
endif()
# The navigation mesh cache alone is 20 MB.
file(REMOVE_RECURSE "${WORK}/data")
