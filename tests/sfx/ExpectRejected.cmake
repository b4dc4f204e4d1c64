# Runs the sound tool on a broken recipe: it must fail, name the file, explain the fault, and leave
# no clip behind.
file(REMOVE ${OUT})
execute_process(COMMAND ${TOOL} ${RECIPE} ${OUT} RESULT_VARIABLE status ERROR_VARIABLE message)
if(status EQUAL 0)
  message(FATAL_ERROR "accepted a broken recipe: ${RECIPE}")
endif()
get_filename_component(name ${RECIPE} NAME)
if(NOT message MATCHES "${name}" OR NOT message MATCHES "${EXPECT}")
  message(FATAL_ERROR "unclear message (wanted the file name and '${EXPECT}'): ${message}")
endif()
if(EXISTS ${OUT})
  message(FATAL_ERROR "left a clip behind: ${OUT}")
endif()
