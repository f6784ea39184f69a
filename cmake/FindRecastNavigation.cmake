# Finds Recast/Detour, which ships neither a CMake config nor a pkg-config
# file on Debian (librecast-dev puts its headers in include/recastnavigation/).
#
# Components: Recast, Detour, DetourCrowd, DetourTileCache (all four when none
# is asked for). Each found one becomes the imported target
# RecastNavigation::<component>, whose headers are system headers, so their
# own warnings never fail our build. Sets RecastNavigation_FOUND and
# RecastNavigation_INCLUDE_DIR. A different install is found through
# CMAKE_PREFIX_PATH or RecastNavigation_ROOT.

find_path(RecastNavigation_INCLUDE_DIR NAMES Recast.h DetourNavMesh.h PATH_SUFFIXES recastnavigation)
mark_as_advanced(RecastNavigation_INCLUDE_DIR)

set(_rn_all Recast Detour DetourCrowd DetourTileCache)
# What each library needs of the others when linked.
set(_rn_needs_DetourCrowd Detour)
set(_rn_needs_DetourTileCache Detour)

if(NOT RecastNavigation_FIND_COMPONENTS)
  set(RecastNavigation_FIND_COMPONENTS ${_rn_all})
  foreach(c ${_rn_all})
    set(RecastNavigation_FIND_REQUIRED_${c} ${RecastNavigation_FIND_REQUIRED})
  endforeach()
endif()

# A component brings the ones it needs.
set(_rn_wanted)
foreach(c ${RecastNavigation_FIND_COMPONENTS})
  if(NOT c IN_LIST _rn_all)
    message(FATAL_ERROR "RecastNavigation: no component ${c} (there are: ${_rn_all})")
  endif()
  list(APPEND _rn_wanted ${c} ${_rn_needs_${c}})
endforeach()
list(REMOVE_DUPLICATES _rn_wanted)

foreach(c ${_rn_wanted})
  find_library(RecastNavigation_${c}_LIBRARY NAMES ${c})
  mark_as_advanced(RecastNavigation_${c}_LIBRARY)
  if(RecastNavigation_${c}_LIBRARY AND RecastNavigation_INCLUDE_DIR)
    set(RecastNavigation_${c}_FOUND TRUE)
  else()
    set(RecastNavigation_${c}_FOUND FALSE)
  endif()
endforeach()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RecastNavigation
  REQUIRED_VARS RecastNavigation_INCLUDE_DIR
  HANDLE_COMPONENTS)

if(RecastNavigation_FOUND)
  foreach(c ${_rn_wanted})
    if(RecastNavigation_${c}_FOUND AND NOT TARGET RecastNavigation::${c})
      add_library(RecastNavigation::${c} UNKNOWN IMPORTED)
      set_target_properties(RecastNavigation::${c} PROPERTIES
        IMPORTED_LOCATION "${RecastNavigation_${c}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${RecastNavigation_INCLUDE_DIR}")
    endif()
  endforeach()
  foreach(c ${_rn_wanted})
    foreach(dep ${_rn_needs_${c}})
      if(TARGET RecastNavigation::${c} AND TARGET RecastNavigation::${dep})
        set_property(TARGET RecastNavigation::${c} APPEND PROPERTY INTERFACE_LINK_LIBRARIES RecastNavigation::${dep})
      endif()
    endforeach()
  endforeach()
endif()

unset(_rn_all)
unset(_rn_wanted)
unset(_rn_needs_DetourCrowd)
unset(_rn_needs_DetourTileCache)
