# Prints, one a line and relative to BUILD, the files inside the build folder
# that the tests carrying LABEL run or hand to what they run: the programs of
# their commands, and the arguments and environment values that name a file
# there. Building those builds all the tests need, even before any is built.
#
#   cmake -DBUILD=DIR -DLABEL=NAME -P test-programs.cmake
#
# It reads the build's CTestTestfile.cmake files, whose commands it defines.

cmake_minimum_required(VERSION 3.25)

macro(subdirs)
  foreach(dir ${ARGN})
    include("${CMAKE_CURRENT_LIST_DIR}/${dir}/CTestTestfile.cmake" OPTIONAL)
  endforeach()
endmacro()

# Each argument is kept whole, even one holding ";".
function(add_test name)
  set(words)
  foreach(i RANGE 1 ${ARGC})
    if(i LESS ARGC)
      list(APPEND words "${ARGV${i}}")
    endif()
  endforeach()
  set(test_words_${name} "${words}" PARENT_SCOPE)
endfunction()

function(set_tests_properties)
  set(names)
  set(i 0)
  while(i LESS ARGC AND NOT ARGV${i} STREQUAL "PROPERTIES")
    list(APPEND names "${ARGV${i}}")
    math(EXPR i "${i} + 1")
  endwhile()
  math(EXPR i "${i} + 1")
  set(labels)
  set(environment)
  while(i LESS ARGC)
    math(EXPR value "${i} + 1")
    if(ARGV${i} STREQUAL "LABELS")
      set(labels "${ARGV${value}}")
    elseif(ARGV${i} STREQUAL "ENVIRONMENT")
      set(environment "${ARGV${value}}")
    endif()
    math(EXPR i "${i} + 2")
  endwhile()
  if(NOT LABEL IN_LIST labels)
    return()
  endif()
  set(found "${test_programs}")
  foreach(name IN LISTS names)
    set(words "${test_words_${name}}")
    foreach(setting IN LISTS environment)
      string(REGEX REPLACE "^[^=]*=" "" setting "${setting}")
      list(APPEND words "${setting}")
    endforeach()
    foreach(word IN LISTS words)
      if(word MATCHES "^${BUILD}/")
        file(RELATIVE_PATH program "${BUILD}" "${word}")
        list(APPEND found "${program}")
      endif()
    endforeach()
  endforeach()
  set(test_programs "${found}" PARENT_SCOPE)
endfunction()

set(test_programs)
include("${BUILD}/CTestTestfile.cmake")
list(REMOVE_DUPLICATES test_programs)
foreach(program IN LISTS test_programs)
  message("${program}")
endforeach()
