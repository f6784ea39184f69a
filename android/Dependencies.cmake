# A phone's build: the game as Android's native library, libmain.so, built by
# Gradle with the NDK's toolchain file (android/app/build.gradle points its
# CMake at the repository's CMakeLists.txt, which includes this file when
# ANDROID is set). Every library under the game is built here from source, as
# SDL's Android project builds SDL itself:
#
#   HH_THIRD_PARTY/SDL                SDL 2.26 (shared: libSDL2.so, loaded by SDL's Java side)
#   HH_THIRD_PARTY/SDL_ttf            SDL2_ttf 2.20, with its vendored FreeType and HarfBuzz
#   HH_THIRD_PARTY/SDL_mixer          SDL2_mixer 2.6, WAV only (every clip is made in memory)
#   HH_THIRD_PARTY/bullet3            Bullet 3.24, single precision, its Bullet 2 libraries only
#   HH_THIRD_PARTY/recastnavigation   Recast/Detour 1.6.0
#   HH_THIRD_PARTY/json               nlohmann/json 3.11
#   HH_THIRD_PARTY/libpng             libpng 1.6, on the NDK's zlib
#
# (android/README.md says where each comes from.) The static ones are linked
# into libmain.so; each gets the name the desktop build's finds give the
# system's library, so the rest of CMakeLists.txt builds the same targets
# either way and only the executable becomes the library `main`.
set(HH_THIRD_PARTY "${CMAKE_SOURCE_DIR}/android/third_party" CACHE PATH "where the dependencies' sources are")
foreach(dep SDL SDL_ttf SDL_mixer bullet3 recastnavigation json libpng)
  if(NOT EXISTS "${HH_THIRD_PARTY}/${dep}/CMakeLists.txt")
    message(FATAL_ERROR "${HH_THIRD_PARTY}/${dep} has no CMakeLists.txt: fetch the sources as android/README.md says")
  endif()
endforeach()

set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# SDL: the shared library SDL's activity loads first.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${HH_THIRD_PARTY}/SDL SDL)

# SDL2_ttf with the FreeType and HarfBuzz it carries (external/, fetched by its
# external/download.sh), linked in statically.
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ ON CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_INSTALL OFF CACHE BOOL "" FORCE)
add_subdirectory(${HH_THIRD_PARTY}/SDL_ttf SDL_ttf)

# SDL2_mixer: the game hands it WAV data it made itself; no other format.
set(SDL2MIXER_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_INSTALL OFF CACHE BOOL "" FORCE)
foreach(codec CMD FLAC MOD MIDI MP3 OPUS VORBIS WAVPACK)
  set(SDL2MIXER_${codec} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_WAVE ON CACHE BOOL "" FORCE)
add_subdirectory(${HH_THIRD_PARTY}/SDL_mixer SDL_mixer)

# Bullet: the collision and dynamics libraries, single precision (as Debian's
# `bullet` pkg-config package), none of its demos or extras.
foreach(opt BUILD_BULLET2_DEMOS BUILD_CPU_DEMOS BUILD_OPENGL3_DEMOS BUILD_EXTRAS BUILD_UNIT_TESTS
            BUILD_PYBULLET BUILD_BULLET3 BUILD_ENET BUILD_CLSOCKET USE_GRAPHICAL_BENCHMARK
            USE_DOUBLE_PRECISION INSTALL_LIBS INSTALL_CMAKE_FILES)
  set(${opt} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory(${HH_THIRD_PARTY}/bullet3 bullet3)

set(RECASTNAVIGATION_DEMO OFF CACHE BOOL "" FORCE)
set(RECASTNAVIGATION_TESTS OFF CACHE BOOL "" FORCE)
set(RECASTNAVIGATION_EXAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${HH_THIRD_PARTY}/recastnavigation recastnavigation)

set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
set(JSON_Install OFF CACHE BOOL "" FORCE)
add_subdirectory(${HH_THIRD_PARTY}/json json)

set(PNG_SHARED OFF CACHE BOOL "" FORCE)
set(PNG_STATIC ON CACHE BOOL "" FORCE)
set(PNG_TESTS OFF CACHE BOOL "" FORCE)
set(PNG_EXECUTABLES OFF CACHE BOOL "" FORCE)
set(SKIP_INSTALL_ALL ON CACHE BOOL "" FORCE)
add_subdirectory(${HH_THIRD_PARTY}/libpng libpng)

# The game includes SDL's headers both as <SDL.h> and as <SDL2/SDL.h> (the
# desktop's pkg-config gives both folders); a folder SDL2/ with SDL's, SDL2_ttf's
# and SDL2_mixer's headers gives the same here.
set(sdl_headers "${CMAKE_BINARY_DIR}/sdl-headers")
file(GLOB headers "${HH_THIRD_PARTY}/SDL/include/*.h")
file(COPY ${headers} "${HH_THIRD_PARTY}/SDL_ttf/SDL_ttf.h" "${HH_THIRD_PARTY}/SDL_mixer/include/SDL_mixer.h"
     DESTINATION "${sdl_headers}/SDL2")

add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
target_include_directories(PkgConfig::SDL2 INTERFACE "${sdl_headers}" "${sdl_headers}/SDL2")

add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::BULLET INTERFACE BulletDynamics BulletCollision LinearMath)
target_include_directories(PkgConfig::BULLET INTERFACE "${HH_THIRD_PARTY}/bullet3/src")

# The game loads every GL function through SDL_GL_GetProcAddress; GLESv3 and
# EGL are the NDK's.
add_library(PkgConfig::GLES INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::GLES INTERFACE GLESv3 EGL)

add_library(PkgConfig::PNG INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::PNG INTERFACE png_static)
target_include_directories(PkgConfig::PNG INTERFACE "${HH_THIRD_PARTY}/libpng" "${CMAKE_BINARY_DIR}/libpng")

foreach(lib Recast Detour DetourCrowd)
  if(NOT TARGET RecastNavigation::${lib})
    add_library(RecastNavigation::${lib} ALIAS ${lib})
  endif()
endforeach()

# The phone's build has neither the tests nor the benchmarks.
set(HH_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(HH_BUILD_BENCH OFF CACHE BOOL "" FORCE)
