# The binding post-processor on its fixtures (cmake -P, with TOOL, FIXTURES and OUTPUT set):
# - Golden_raw.cpp.in, tolua++'s output of Golden.pkg (every form the tool rewrites), must come out
#   as Golden_bind.cpp.golden;
# - Refused_raw.cpp.in, tolua++'s output of Refused.pkg (texts, values and strict numbers in forms
#   the tool does not know), must fail it, with the file, the line and the reason of each, and
#   write nothing.
# After a deliberate change of the rewrite, review the difference this prints and copy the new
# output over Golden_bind.cpp.golden.
file(MAKE_DIRECTORY ${OUTPUT})

set(golden ${OUTPUT}/Golden_bind.cpp)
execute_process(COMMAND ${TOOL} ${FIXTURES}/Golden_raw.cpp.in ${golden}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the post-processor failed on the golden fixture:\n${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FIXTURES}/Golden_bind.cpp.golden ${golden}
  RESULT_VARIABLE different)
if(different)
  execute_process(COMMAND diff -u ${FIXTURES}/Golden_bind.cpp.golden ${golden} OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "the rewrite differs from Golden_bind.cpp.golden:\n${difference}")
endif()

set(refused ${OUTPUT}/Refused_bind.cpp)
file(REMOVE ${refused})
execute_process(COMMAND ${TOOL} ${FIXTURES}/Refused_raw.cpp.in ${refused}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(status EQUAL 0 OR EXISTS ${refused})
  message(FATAL_ERROR "the post-processor took forms it does not know")
endif()
foreach(expected
    "Refused_raw.cpp.in:40: a text read in a form this program does not know: .*tolua_tostring"
    "Refused_raw.cpp.in:86: a text read in a form this program does not know: .*tolua_tofieldcppstring"
    "Refused_raw.cpp.in:122: a value read in a form this program does not know: .*tolua_tovalue"
    "Refused_raw.cpp.in:158: a strict number in a form this program does not know: .*StrictFloat tolua_ret")
  if(NOT errors MATCHES "${expected}")
    message(FATAL_ERROR "no message \"${expected}\" in:\n${errors}")
  endif()
endforeach()
