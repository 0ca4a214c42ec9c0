# Each layer of the game is one library target, linked one way only: game -> platform and core; the platform
# and the core link nothing of the layers above them. A layer is a static library of the .cpp files under its
# folder; while it has none it is an INTERFACE target, so its include root and its link direction hold from
# the start and its first source file needs no change here.
#
#   tavro_layer(<target> INCLUDE_ROOT <dir> [SOURCES <generated sources>...] [LINKS <layers>...])
function(tavro_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "INCLUDE_ROOT" "SOURCES;LINKS")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(APPEND sources ${layer_SOURCES})
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${layer_INCLUDE_ROOT})
  if(layer_LINKS)
    target_link_libraries(${target} ${scope} ${layer_LINKS})
  endif()
endfunction()
