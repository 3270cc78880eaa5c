# Compiles one managed library folder alone: every .cs file under SOURCES_DIR, with mcs (MCS) and
# the flags FLAGS, against the assemblies REFERENCES (paths) only, into OUT, an output nobody loads.
# A type from outside those assemblies, such as one of the game's scripts, fails the compile and
# with it this script. NAME names the library in the message. Run with cmake -P, by the build
# (vezer_managed_library in Managed.cmake) and by its test.
foreach(input MCS NAME SOURCES_DIR OUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "ManagedLibraryCheck.cmake: ${input} is not given")
  endif()
endforeach()

file(GLOB_RECURSE sources "${SOURCES_DIR}/*.cs")
if(NOT sources)
  message(FATAL_ERROR "Managed library ${NAME}: no .cs file under ${SOURCES_DIR}")
endif()
list(SORT sources)
set(ref_flags)
foreach(ref IN LISTS REFERENCES)
  list(APPEND ref_flags "-r:${ref}")
endforeach()
# mcs leaves no output when it fails; an earlier one would still look current.
file(REMOVE "${OUT}")
execute_process(COMMAND "${MCS}" ${FLAGS} "-out:${OUT}" ${ref_flags} ${sources} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  set(allowed)
  foreach(ref IN LISTS REFERENCES)
    get_filename_component(ref_name "${ref}" NAME)
    string(APPEND allowed " ${ref_name}")
  endforeach()
  message(FATAL_ERROR "Managed library ${NAME} does not compile alone: it may use the class libraries "
                      "and${allowed} only.")
endif()
