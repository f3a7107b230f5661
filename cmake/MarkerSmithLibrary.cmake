# marksmith_library(NAME [RECURSE] [EXCLUDE folders...] [PUBLIC deps...] [PRIVATE deps...]):
# one static library per source folder, built from every .cpp in it (and, with
# RECURSE, in its feature folders but those EXCLUDE names, which build
# something of their own). New files join their layer without
# touching the build description; the dependency lists are the layer's
# contract: PUBLIC for the libraries its headers include, PRIVATE for those
# only its sources use. tests/layer_includes holds every file to that list.
function(marksmith_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "EXCLUDE;PUBLIC;PRIVATE" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  foreach(folder IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})

  # The layers this folder may include: itself and the project libraries it names.
  get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(allowed ${layer})
  foreach(dep IN LISTS ARG_PUBLIC ARG_PRIVATE)
    if(dep MATCHES "^marksmith_(.+)$")
      list(APPEND allowed ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(JOIN allowed "," allowed)
  set_property(GLOBAL APPEND PROPERTY MARKSMITH_LAYERS "${layer}:${allowed}")
endfunction()

# Writes the layer map the include check reads: one "folder:allowed,..." per line.
function(marksmith_write_layer_map path)
  get_property(layers GLOBAL PROPERTY MARKSMITH_LAYERS)
  list(JOIN layers "\n" text)
  file(WRITE ${path} "${text}\n")
endfunction()
