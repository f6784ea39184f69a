# cmake -DSOURCE=REPO -DBUILD=DIR -P CheckAndroid.cmake
# What can be checked of the phone's build without the Android SDK and NDK:
# the manifest and the resources are well-formed and say what the game needs
# (CheckManifest.py), and the build configures with a cross toolchain (clang
# aiming at 64-bit ARM Android, cross-toolchain.cmake) over stand-ins of the
# dependencies' sources, making the library `main` with SDL_main.h forced in,
# and none of the desktop's programs.
find_program(PYTHON python3 REQUIRED)
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/CheckManifest.py ${SOURCE}/android
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the Android project: ${out}")
endif()

file(REMOVE_RECURSE ${BUILD})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -G "Unix Makefiles"
          -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_DIR}/cross-toolchain.cmake
          -DHH_THIRD_PARTY=${CMAKE_CURRENT_LIST_DIR}/stand-ins
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the phone's build does not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target help OUTPUT_VARIABLE targets)
if(NOT targets MATCHES "\\.\\.\\. main\n")
  message(FATAL_ERROR "the phone's build makes no library main:\n${targets}")
endif()
foreach(desktop hollowhouse hollowhouse-pack hollowhouse_testbed unit_core)
  if(targets MATCHES "\\.\\.\\. ${desktop}\n")
    message(FATAL_ERROR "the phone's build makes the desktop's ${desktop}")
  endif()
endforeach()
file(READ ${BUILD}/CMakeFiles/main.dir/flags.make flags)
foreach(want "-include SDL_main.h" "sdl-headers/SDL2")
  string(FIND "${flags}" "${want}" at)
  if(at LESS 0)
    message(FATAL_ERROR "main.cpp is not compiled with ${want}:\n${flags}")
  endif()
endforeach()
file(REMOVE_RECURSE ${BUILD})
