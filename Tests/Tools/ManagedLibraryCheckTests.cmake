# The managed library check (Tools/cmake/ManagedLibraryCheck.cmake), run as the build runs it on
# the fixture folders of ManagedLibraryCheck/: a library that uses a game script fails it and names
# the script's type, the same library given the game's assembly passes (the game script is its only
# fault), and a library on the engine's API passes. Run with cmake -P by the test
# ManagedLibraryCheck (Tools/cmake/Managed.cmake), which gives MCS, FLAGS, ENGINE, GAME,
# CHECK_SCRIPT, FIXTURES and WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(failures 0)
# Each case: name | fixture folder | references (comma-separated) | expected outcome.
set(cases
    "crossing|Crossing|${ENGINE}|fails"
    "crossing with the game|Crossing|${ENGINE},${GAME}|passes"
    "clean|Clean|${ENGINE}|passes")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 fixture)
  list(GET fields 2 refs)
  list(GET fields 3 expected)
  string(REPLACE "," ";" refs "${refs}")
  set(out "${WORK_DIR}/${fixture}.dll")
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DMCS=${MCS}" "-DNAME=${fixture}" "-DSOURCES_DIR=${FIXTURES}/${fixture}"
                          "-DOUT=${out}" "-DREFERENCES=${refs}" "-DFLAGS=${FLAGS}" -P "${CHECK_SCRIPT}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(fault)
  if(expected STREQUAL "passes")
    if(NOT result EQUAL 0 OR NOT EXISTS "${out}")
      set(fault "failed, expected to pass")
    endif()
  elseif(result EQUAL 0 OR EXISTS "${out}")
    set(fault "passed, expected to fail")
  elseif(NOT output MATCHES "error CS0103: The name `ScreenTexts' does not exist"
         OR NOT output MATCHES "Managed library Crossing does not compile alone")
    set(fault "failed without naming the game script's type and the library")
  endif()
  if(fault)
    message("${name}: ${fault}:\n${output}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the managed library check failed")
endif()
