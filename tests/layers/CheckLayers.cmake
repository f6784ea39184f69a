# The engine layer's folders and the folders each may include, bottom up: a
# folder may include only folders above it in this table (or, where a file
# is named, that file alone), so the arrows between folders form no circle.
# Library headers (SDL, GL, libpng, Bullet, Recast/Detour) appear only in the
# back-end folder that wraps the library, and no platform file includes the
# game or the application.
#
#   cmake -DROOT=src/platform -P tests/layers/CheckLayers.cmake
#
# prints every folder-to-folder arrow with its number of includes, and fails
# on an include the table does not allow.
set(layers
  "json"
  "assets"
  "assets/sdl: assets"
  "core: json assets"
  "input: core"
  "scene: core"
  "data: core json assets"
  "anim: core"
  "audio/synth: core/Math.h json assets"
  "audio: core scene audio/synth"
  "audio/sdl: audio audio/synth"
  "physics: core scene"
  "physics/bullet: physics core/Math.h"
  "nav: core physics"
  "nav/detour: nav core/Math.h"
  "ui: core input"
  "render: core input scene ui"
  "render/gl: render input core/Math.h"
  "services: json"
  "services/sdl: services"
)
# Library headers by the start of their names, and the folders that wrap them.
set(libraries
  "SDL:assets/sdl audio/sdl render/gl services/sdl"
  "GLES:render/gl"
  "EGL:render/gl"
  "png.h:render/gl"
  "bt:physics/bullet"
  "BulletCollision/:physics/bullet"
  "BulletDynamics/:physics/bullet"
  "LinearMath/:physics/bullet"
  "Detour:nav/detour"
  "Recast:nav/detour"
)

cmake_minimum_required(VERSION 3.20)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=src/platform -P CheckLayers.cmake")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(order)
foreach(entry IN LISTS layers)
  string(REGEX MATCH "^([^:]+)(:(.*))?$" _ "${entry}")
  set(folder "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_3}" deps)
  separate_arguments(deps)
  foreach(dep IN LISTS deps)
    set(depFolder "${dep}")
    if(dep MATCHES "\\.h$")
      get_filename_component(depFolder "${dep}" DIRECTORY)
    endif()
    if(NOT depFolder IN_LIST order)
      message(SEND_ERROR "layers: ${folder} may include ${dep}, which is not above it in the table")
    endif()
  endforeach()
  list(APPEND order "${folder}")
  set("allowed:${folder}" ${deps})
endforeach()

file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "layers: no source files under ${ROOT}")
endif()
set(arrows)
set(faults 0)
foreach(file IN LISTS files)
  get_filename_component(folder "${file}" DIRECTORY)
  if(NOT folder IN_LIST order)
    message(SEND_ERROR "layers: ${file}: the folder \"${folder}\" is not in the table")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "include[ \t]*\"platform/([^\"]+)\"")
      set(target "${CMAKE_MATCH_1}")
      get_filename_component(targetFolder "${target}" DIRECTORY)
      if(targetFolder STREQUAL folder)
        continue()
      endif()
      list(APPEND arrows "${folder} -> ${targetFolder}")
      if(NOT targetFolder IN_LIST "allowed:${folder}" AND NOT target IN_LIST "allowed:${folder}")
        message(SEND_ERROR "layers: ${file}: includes platform/${target}, and ${folder} may not include ${targetFolder}")
        math(EXPR faults "${faults} + 1")
      endif()
    elseif(line MATCHES "include[ \t]*\"(game|app)/")
      message(SEND_ERROR "layers: ${file}: the engine layer includes ${CMAKE_MATCH_1}/: ${line}")
      math(EXPR faults "${faults} + 1")
    elseif(line MATCHES "include[ \t]*<([^>]+)>")
      set(header "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "^SDL2/" "" header "${header}")
      foreach(lib IN LISTS libraries)
        string(REGEX MATCH "^([^:]+):(.*)$" _ "${lib}")
        set(prefix "${CMAKE_MATCH_1}")
        set(wrappers "${CMAKE_MATCH_2}")
        separate_arguments(wrappers)
        string(FIND "${header}" "${prefix}" at)
        if(at EQUAL 0 AND NOT folder IN_LIST wrappers)
          message(SEND_ERROR "layers: ${file}: <${header}> belongs in ${wrappers}, not in ${folder}")
          math(EXPR faults "${faults} + 1")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

list(SORT arrows)
set(seen)
foreach(arrow IN LISTS arrows)
  if(arrow IN_LIST seen)
    continue()
  endif()
  list(APPEND seen "${arrow}")
  set(count 0)
  foreach(a IN LISTS arrows)
    if(a STREQUAL arrow)
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  message(STATUS "${arrow} (${count})")
endforeach()
list(LENGTH files fileCount)
list(LENGTH seen arrowCount)
message(STATUS "${fileCount} files, ${arrowCount} folder arrows, ${faults} not allowed")
