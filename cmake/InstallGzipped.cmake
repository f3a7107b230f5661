# marksmith_install_gzipped(<file> <destination>): installs <file> compressed
# as <destination>/<name>.gz, the way Debian wants man pages and changelogs.
# -n leaves the time stamp out of the gzip header, so two builds of one
# source give the same bytes.
function(marksmith_install_gzipped file destination)
  get_filename_component(name ${file} NAME)
  get_filename_component(source ${file} ABSOLUTE)
  string(MAKE_C_IDENTIFIER "gzip_${name}" target)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name}.gz)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/gzipped
                     COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${source} ${output}
                     DEPENDS ${source}
                     VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
  install(FILES ${output} DESTINATION ${destination})
endfunction()
