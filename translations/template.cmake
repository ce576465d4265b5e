# Makes the translation template from the sources:
#
#   cmake -DLUPDATE=PATH -DSOURCES=DIR -DOUTPUT=FILE [-DEXPECTED=FILE] -P template.cmake
#
# With EXPECTED it fails unless the template made equals that file, and says
# how to bring it up to date.
cmake_minimum_required(VERSION 3.25)

file(REMOVE ${OUTPUT})
execute_process(
  COMMAND ${LUPDATE} -silent -recursive -extensions cpp,h,in -locations none -no-obsolete
    -source-language en ${SOURCES} -ts ${OUTPUT}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status})")
endif()

if(DEFINED EXPECTED)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${OUTPUT} RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    execute_process(COMMAND diff -u ${EXPECTED} ${OUTPUT})
    message(FATAL_ERROR "${EXPECTED} is not what the sources hold now; make it afresh with\n"
      "  cmake --build --preset test --target translation_template")
  endif()
endif()
