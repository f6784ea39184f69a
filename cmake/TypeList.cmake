# Writes OUT, a C++ file defining FUNCTION (a qualified name such as
# hh::game::registerScripts) that adds to a TypeRegistry every type the
# sources named in SOURCES_FILE (one path a line) register with an
# HH_SCRIPT(Type) or HH_COMPONENT(Type, "Name") row at the start of a line.
# OUT is rewritten only when its text changes, so an edit elsewhere in a
# source recompiles nothing (the build then runs this again the next time,
# which costs a few milliseconds). Run by the build (see hh_type_list in
# CMakeLists.txt) whenever one of the sources changes:
#
#   cmake -DSOURCES_FILE=list.txt -DOUT=types.cpp -DFUNCTION=ns::name -P TypeList.cmake
cmake_minimum_required(VERSION 3.20)

foreach(var SOURCES_FILE OUT FUNCTION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "TypeList.cmake: ${var} is not set")
  endif()
endforeach()

file(STRINGS "${SOURCES_FILE}" sources)
set(types)
foreach(source IN LISTS sources)
  file(STRINGS "${source}" rows REGEX "^HH_(SCRIPT|COMPONENT)\\(")
  foreach(row IN LISTS rows)
    if(NOT row MATCHES "^HH_(SCRIPT|COMPONENT)\\(([A-Za-z_][A-Za-z0-9_]*)[,)]")
      message(FATAL_ERROR "${source}: cannot read the type of the row \"${row}\"")
    endif()
    list(APPEND types "${CMAKE_MATCH_2}")
  endforeach()
endforeach()
list(SORT types)
list(REMOVE_DUPLICATES types)

string(REGEX MATCH "^(.*)::([A-Za-z_][A-Za-z0-9_]*)$" qualified "${FUNCTION}")
if(qualified)
  set(namespace "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
else()
  set(namespace "")
  set(name "${FUNCTION}")
endif()

set(text "// Written by the build from the HH_SCRIPT and HH_COMPONENT rows of its sources\n")
string(APPEND text "// (cmake/TypeList.cmake); edit the rows, not this file.\n")
string(APPEND text "namespace hh {\nclass TypeRegistry;\n}\n\n")
foreach(type IN LISTS types)
  string(APPEND text "extern \"C\" void hhRegister_${type}(::hh::TypeRegistry&);\n")
endforeach()
if(namespace)
  string(APPEND text "\nnamespace ${namespace} {\n")
endif()
string(APPEND text "\nvoid ${name}(::hh::TypeRegistry& types) {\n")
if(NOT types)
  string(APPEND text "    (void)types;\n")
endif()
foreach(type IN LISTS types)
  string(APPEND text "    hhRegister_${type}(types);\n")
endforeach()
string(APPEND text "}\n")
if(namespace)
  string(APPEND text "\n}  // namespace ${namespace}\n")
endif()

set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
