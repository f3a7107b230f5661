cmake_minimum_required(VERSION 3.25)
# cmake -DSOURCE_DIR=<src> -DLAYER_MAP=<file> -P CheckLayerIncludes.cmake
#
# Fails when a file of one layer includes a header of a project layer its
# library does not name. Every library shares the include root src/, so the
# compiler alone would let an upward or sideways include through.
file(STRINGS ${LAYER_MAP} entries)
set(known_layers "")
foreach(entry IN LISTS entries)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 layer)
  list(GET parts 1 allowed)
  string(REPLACE "," ";" allowed "${allowed}")
  set(allowed_${layer} ${allowed})
  list(APPEND known_layers ${layer})
endforeach()

set(faults "")
foreach(layer IN LISTS known_layers)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(path IN LISTS files)
    file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([a-z_]+)/.*$" "\\1" target "${line}")
      if(NOT target IN_LIST known_layers OR target IN_LIST allowed_${layer})
        continue()
      endif()
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${path})
      string(STRIP "${line}" line)
      string(APPEND faults "  src/${shown}: ${line} (${layer} does not link ${target})\n")
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that cross the layers:\n${faults}")
endif()
message(STATUS "Every include stays inside the layers its library links.")
