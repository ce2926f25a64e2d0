# cmake -DGENERATOR=program -DEXPECTED=file -P CompareGenerated.cmake
# Fails unless the program's output today is the committed file, byte for byte.
execute_process(COMMAND ${GENERATOR} OUTPUT_VARIABLE generated RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
file(READ ${EXPECTED} committed)
if(NOT generated STREQUAL committed)
  message(FATAL_ERROR "${EXPECTED} is not what ${GENERATOR} writes today: regenerate it")
endif()
