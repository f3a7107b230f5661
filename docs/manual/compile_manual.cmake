# Compiles the manual in a staging copy (chmcmd writes beside the project
# file) and fails on any warning, so a broken link or a page missing from the
# project stops the build instead of shipping a manual with holes.
#   cmake -DCHMCMD=... -DSOURCE_DIR=... -DSTAGE_DIR=... -DOUTPUT=... -P compile_manual.cmake
file(REMOVE_RECURSE "${STAGE_DIR}")
file(COPY "${SOURCE_DIR}/" DESTINATION "${STAGE_DIR}"
     FILES_MATCHING PATTERN "*.html" PATTERN "*.css" PATTERN "*.hhp" PATTERN "*.hhc" PATTERN "*.hhk" PATTERN "*.png")
execute_process(COMMAND "${CHMCMD}" manual.hhp
                WORKING_DIRECTORY "${STAGE_DIR}"
                RESULT_VARIABLE result
                OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "(Warning|Error)")
  message(FATAL_ERROR "chmcmd could not compile the manual:\n${output}")
endif()
file(COPY_FILE "${STAGE_DIR}/manual.chm" "${OUTPUT}")
