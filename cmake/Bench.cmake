# bench/<area>/CMakeLists.txt each add their benchmark programs (`make bench`
# runs them). A few also add a short test run of theirs, which counts only
# when the tests are built too.
file(GLOB bench_dirs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*/CMakeLists.txt)
foreach(f ${bench_dirs})
  get_filename_component(dir ${f} DIRECTORY)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/bench ${dir})
  add_subdirectory(${dir} bench-${rel})
endforeach()
