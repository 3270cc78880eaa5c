# Managed assemblies: the self-contained Data/Managed folder of the build, which holds only what
# the player loads, and the test data folder TestData/Managed, which holds the test assemblies.
#
# vezer_managed_assembly(NAME <name> [TEST] [UNSAFE] [START_PROFILE] [SOURCES_DIR <dir>] [REFERENCES <name>...]
#                        [SYSTEM_REFERENCES <dll>...] [EXTRA_SOURCES <file>...])
# compiles every .cs file under SOURCES_DIR (default Managed/<name>) with mcs into
# ${VEZER_MANAGED_DIR}/<name>.dll, or with TEST into ${VEZER_TEST_MANAGED_DIR}/<name>.dll (target
# VezerTestManagedData, which every test and benchmark program depends on). REFERENCES name
# player assemblies built by this function; EXTRA_SOURCES are further .cs files, such as sources
# the build writes; UNSAFE allows unsafe code. Every player assembly is also linked into
# TestData/Managed, so that a script host started on the data folder TestData loads player and
# test assemblies from one "Managed". START_PROFILE gives the assembly a native image of the
# start's methods only (see the start's profile below).

find_program(MCS_PROGRAM mcs REQUIRED)
pkg_get_variable(MONO_PREFIX mono-2 prefix)
get_filename_component(MONO_PREFIX "${MONO_PREFIX}" REALPATH)
set(MONO_FRAMEWORK_DIR "${MONO_PREFIX}/lib/mono/4.5")
set(VEZER_MANAGED_DIR "${CMAKE_BINARY_DIR}/Data/Managed")
set(VEZER_TEST_MANAGED_DIR "${CMAKE_BINARY_DIR}/TestData/Managed")
file(MAKE_DIRECTORY "${VEZER_MANAGED_DIR}" "${VEZER_TEST_MANAGED_DIR}")
# The warnings every mcs command of the build turns into errors, and the language version of the
# build's assemblies.
set(VEZER_MCS_WARNINGS -warnaserror+:CS0108)
set(VEZER_MCS_LANGUAGE -langversion:7.2)

# The class libraries every managed assembly stands on, copied out of the runtime's framework
# folder (most are links into its assembly cache), and the runtime's native helper under the
# name the class libraries ask for, and their TLS provider.
set(VEZER_CLASS_LIBRARIES mscorlib System System.Core Mono.Security System.Configuration System.Xml System.Numerics)
set(class_library_outputs)
foreach(lib ${VEZER_CLASS_LIBRARIES})
  set(out "${VEZER_MANAGED_DIR}/${lib}.dll")
  add_custom_command(OUTPUT "${out}"
    COMMAND cp -L "${MONO_FRAMEWORK_DIR}/${lib}.dll" "${out}"
    DEPENDS "${MONO_FRAMEWORK_DIR}/${lib}.dll"
    COMMENT "Copying ${lib}.dll into Data/Managed" VERBATIM)
  list(APPEND class_library_outputs "${out}")
endforeach()
find_library(MONO_NATIVE_LIBRARY NAMES mono-native PATHS "${MONO_PREFIX}/lib" REQUIRED)
add_custom_command(OUTPUT "${VEZER_MANAGED_DIR}/libSystem.Native.so"
  COMMAND cp -L "${MONO_NATIVE_LIBRARY}" "${VEZER_MANAGED_DIR}/libSystem.Native.so"
  DEPENDS "${MONO_NATIVE_LIBRARY}" VERBATIM)
list(APPEND class_library_outputs "${VEZER_MANAGED_DIR}/libSystem.Native.so")
# The class libraries' TLS provider, beside them as the runtime's helper is.
find_library(MONO_BTLS_LIBRARY NAMES mono-btls-shared PATHS "${MONO_PREFIX}/lib" REQUIRED)
add_custom_command(OUTPUT "${VEZER_MANAGED_DIR}/libmono-btls-shared.so"
  COMMAND cp -L "${MONO_BTLS_LIBRARY}" "${VEZER_MANAGED_DIR}/libmono-btls-shared.so"
  DEPENDS "${MONO_BTLS_LIBRARY}" VERBATIM)
list(APPEND class_library_outputs "${VEZER_MANAGED_DIR}/libmono-btls-shared.so")

# Every assembly of Data/Managed also gets its native image beside it ("<name>.dll.so", compiled
# ahead of time by the runtime's own compiler), which the runtime loads in place of compiling each
# method on its first call: the start's scripts run without waiting for the compiler. An image is
# used only with the very assemblies it was compiled against (the runtime checks their ids, and
# compiles the methods itself otherwise), so each is rebuilt with any assembly it depends on.
#
# The runtime's thread suspension policy, which the engine selects before the runtime starts
# (MonoSelectThreadSuspendPolicy, given it through VEZER_MONO_THREADS_SUSPEND) and under which the
# images are compiled. Under the compiler's own default, a cooperative policy, every method entry
# and every loop's back edge gets a safepoint poll (a load through the image's table, a test and a
# branch, and a call of the runtime's poll when it is set), which the preemptive policy never
# needs: it stops threads by signal, and the code the runtime compiles at run time has no polls.
set(VEZER_MONO_THREADS_SUSPEND preemptive)
set_source_files_properties("${CMAKE_SOURCE_DIR}/Runtime/Mono/MonoAdapter.cpp" PROPERTIES
  COMPILE_DEFINITIONS "VEZER_MONO_THREADS_SUSPEND=\"${VEZER_MONO_THREADS_SUSPEND}\"")
find_program(MONO_PROGRAM mono REQUIRED)
set(class_library_dlls)
foreach(lib ${VEZER_CLASS_LIBRARIES})
  list(APPEND class_library_dlls "${VEZER_MANAGED_DIR}/${lib}.dll")
endforeach()
# vezer_native_image(<out_var> <dll> [PROFILES <file>...] [DEPENDS <file>...]): with PROFILES the
# image holds only the methods those profiles name.
function(vezer_native_image out_var dll)
  cmake_parse_arguments(ARG "" "" "PROFILES;DEPENDS" ${ARGN})
  set(aot --aot)
  if(ARG_PROFILES)
    set(aot "--aot=")
    foreach(profile ${ARG_PROFILES})
      string(APPEND aot "profile=${profile},")
    endforeach()
    string(APPEND aot "profile-only")
  endif()
  add_custom_command(OUTPUT "${dll}.so"
    COMMAND ${CMAKE_COMMAND} -E env "MONO_PATH=${VEZER_MANAGED_DIR}" "MONO_THREADS_SUSPEND=${VEZER_MONO_THREADS_SUSPEND}"
            ${MONO_PROGRAM} ${aot} "${dll}" > /dev/null
    DEPENDS "${dll}" ${class_library_dlls} ${ARG_DEPENDS} ${ARG_PROFILES}
    COMMENT "Compiling the native image of ${dll}" VERBATIM)
  set(${out_var} "${dll}.so" PARENT_SCOPE)
endfunction()

# The start's profile: the player run headless to its first presented frame ("-frames 2") on the
# game and on the demo, each writing the methods it called (VEZER_AOT_PROFILE,
# Runtime/Mono/MonoRuntime.cpp), with a user folder of its own, made anew, and no shader cache. An
# assembly built with START_PROFILE gets a native image of those methods only: the start runs them
# from the image, and the rest (the game's frame-by-frame code) is compiled at run time, which runs
# faster than code from an image (calls and statics through the image's tables, class
# initialisation tests, no inlining across them). The runs stand on the player and on the data, so
# such an image is built after them. Under the sanitizers (the runs would need their set-up) the
# image holds every method.
set(VEZER_START_PROFILE_DIR "${CMAKE_BINARY_DIR}/StartProfile")
function(vezer_start_profiles out_var)
  set(profiles)
  foreach(run "game;${CMAKE_BINARY_DIR}" "demo;${CMAKE_BINARY_DIR}/Demo")
    list(GET run 0 name)
    list(GET run 1 bundle)
    set(profile "${VEZER_START_PROFILE_DIR}/${name}.aotprofile")
    set(user "${VEZER_START_PROFILE_DIR}/${name}-user")
    add_custom_command(OUTPUT "${profile}"
      COMMAND ${CMAKE_COMMAND} -E rm -rf "${user}" "${profile}"
      COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY "VEZER_HEADLESS=1" "VEZER_BUNDLE_PATH=${bundle}" "XDG_DATA_HOME=${user}"
              "MESA_SHADER_CACHE_DISABLE=true" "VEZER_AOT_PROFILE=${profile}" $<TARGET_FILE:VezerPlayer> -frames 2
              > "${VEZER_START_PROFILE_DIR}/${name}.log" 2>&1
      COMMAND ${CMAKE_COMMAND} -E cat "${profile}" > /dev/null
      DEPENDS VezerPlayer "${bundle}/Data/mainData" ${ARGN}
      COMMENT "Recording the start's profile of the ${name}" VERBATIM)
    list(APPEND profiles "${profile}")
  endforeach()
  set(${out_var} ${profiles} PARENT_SCOPE)
endfunction()
file(MAKE_DIRECTORY "${VEZER_START_PROFILE_DIR}")
# System.Configuration's image would need System.Security, which the folder does not hold (the
# runtime refuses an image whose assemblies it cannot load): that library has none, also in a
# build folder made earlier.
file(REMOVE "${VEZER_MANAGED_DIR}/System.Configuration.dll.so")
foreach(dll ${class_library_dlls})
  if(NOT dll MATCHES "/System\\.Configuration\\.dll$")
    vezer_native_image(image "${dll}")
    list(APPEND class_library_outputs "${image}")
  endif()
endforeach()

add_custom_target(VezerManagedData ALL DEPENDS ${class_library_outputs})
add_custom_target(VezerTestManagedData ALL)
add_dependencies(VezerTestManagedData VezerManagedData)

function(vezer_managed_assembly)
  cmake_parse_arguments(ARG "TEST;UNSAFE;START_PROFILE" "NAME;SOURCES_DIR" "REFERENCES;SYSTEM_REFERENCES;EXTRA_SOURCES" ${ARGN})
  if(NOT ARG_SOURCES_DIR)
    set(ARG_SOURCES_DIR "${CMAKE_SOURCE_DIR}/Managed/${ARG_NAME}")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_SOURCES_DIR}/*.cs")
  list(APPEND sources ${ARG_EXTRA_SOURCES})
  if(ARG_TEST)
    set(out "${VEZER_TEST_MANAGED_DIR}/${ARG_NAME}.dll")
    # A test assembly never stays in the player's folder, also in a build folder made earlier.
    file(REMOVE "${VEZER_MANAGED_DIR}/${ARG_NAME}.dll" "${VEZER_MANAGED_DIR}/${ARG_NAME}.dll.mdb")
  else()
    set(out "${VEZER_MANAGED_DIR}/${ARG_NAME}.dll")
  endif()
  set(ref_flags)
  set(ref_deps)
  foreach(ref ${ARG_REFERENCES})
    list(APPEND ref_flags "-r:${VEZER_MANAGED_DIR}/${ref}.dll")
    list(APPEND ref_deps "${VEZER_MANAGED_DIR}/${ref}.dll")
  endforeach()
  foreach(ref ${ARG_SYSTEM_REFERENCES})
    list(APPEND ref_flags "-r:${ref}")
  endforeach()
  set(unsafe_flags)
  if(ARG_UNSAFE)
    list(APPEND unsafe_flags -unsafe)
  endif()
  # mcs compiles against the framework it runs on (4.5), the one copied above; its -sdk switch
  # resolves no folder with this packaging, so none is given.
  add_custom_command(OUTPUT "${out}"
    COMMAND ${MCS_PROGRAM} -nologo -target:library -debug -optimize+ -nowarn:1591 ${VEZER_MCS_WARNINGS} ${unsafe_flags}
            ${VEZER_MCS_LANGUAGE} "-out:${out}" ${ref_flags} ${sources}
    DEPENDS ${sources} ${ref_deps}
    COMMENT "Building managed assembly ${ARG_NAME}.dll" VERBATIM)
  if(ARG_TEST)
    add_custom_target(Managed_${ARG_NAME} DEPENDS "${out}")
    add_dependencies(VezerTestManagedData Managed_${ARG_NAME})
  elseif(ARG_START_PROFILE AND NOT VEZER_SANITIZE)
    # The player's folder holds the assembly before the start is recorded, its image after.
    vezer_start_profiles(profiles "${out}" ${ref_deps})
    vezer_native_image(image "${out}" PROFILES ${profiles} DEPENDS ${ref_deps})
    add_custom_target(Managed_${ARG_NAME} DEPENDS "${out}")
    add_dependencies(VezerManagedData Managed_${ARG_NAME})
    add_custom_target(Managed_${ARG_NAME}_Image ALL DEPENDS "${image}")
    add_dependencies(VezerTestManagedData Managed_${ARG_NAME}_Image)
  else()
    vezer_native_image(image "${out}" DEPENDS ${ref_deps})
    add_custom_target(Managed_${ARG_NAME} DEPENDS "${out}" "${image}")
    add_dependencies(VezerManagedData Managed_${ARG_NAME})
  endif()
  if(NOT ARG_TEST)
    set(links)
    foreach(file "${ARG_NAME}.dll" "${ARG_NAME}.dll.mdb" "${ARG_NAME}.dll.so")
      add_custom_command(OUTPUT "${VEZER_TEST_MANAGED_DIR}/${file}"
        COMMAND ${CMAKE_COMMAND} -E create_symlink "${VEZER_MANAGED_DIR}/${file}" "${VEZER_TEST_MANAGED_DIR}/${file}"
        DEPENDS "${out}" VERBATIM)
      list(APPEND links "${VEZER_TEST_MANAGED_DIR}/${file}")
    endforeach()
    add_custom_target(Managed_${ARG_NAME}_TestLinks DEPENDS ${links})
    add_dependencies(VezerTestManagedData Managed_${ARG_NAME}_TestLinks)
  endif()
endfunction()

# vezer_managed_library(<sources_var> <folder> [REFERENCES <name>...] [SYSTEM_REFERENCES <dll>...])
# appends the .cs files under Managed/<folder>, a library compiled into another assembly, to
# <sources_var>, and checks that the library stands on nothing more than it says: a build step of
# ALL (target VezerManagedLibraryChecks) compiles the folder alone against VezerEngine, the player
# assemblies REFERENCES and the class libraries SYSTEM_REFERENCES (beside those mcs references
# itself) into ManagedChecks/ of the build, which nothing loads. So a type of the assembly the
# library is compiled into, such as a game script used by a library, fails the build. The step
# runs Tools/cmake/ManagedLibraryCheck.cmake, which the test ManagedLibraryCheck runs on fixtures.
set(VEZER_MANAGED_CHECKS_DIR "${CMAKE_BINARY_DIR}/ManagedChecks")
file(MAKE_DIRECTORY "${VEZER_MANAGED_CHECKS_DIR}")
set(VEZER_MANAGED_CHECK_SCRIPT "${CMAKE_SOURCE_DIR}/Tools/cmake/ManagedLibraryCheck.cmake")
set(VEZER_MANAGED_CHECK_FLAGS -nologo -target:library -nowarn:1591 ${VEZER_MCS_WARNINGS} ${VEZER_MCS_LANGUAGE})
add_custom_target(VezerManagedLibraryChecks ALL)
function(vezer_managed_library sources_var folder)
  cmake_parse_arguments(ARG "" "" "REFERENCES;SYSTEM_REFERENCES" ${ARGN})
  set(dir "${CMAKE_SOURCE_DIR}/Managed/${folder}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cs")
  set(refs "${VEZER_MANAGED_DIR}/VezerEngine.dll")
  foreach(ref ${ARG_REFERENCES})
    list(APPEND refs "${VEZER_MANAGED_DIR}/${ref}.dll")
  endforeach()
  set(ref_deps ${refs})
  list(APPEND refs ${ARG_SYSTEM_REFERENCES})
  string(REPLACE "/" "." name "${folder}")
  set(out "${VEZER_MANAGED_CHECKS_DIR}/${name}.dll")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} "-DMCS=${MCS_PROGRAM}" "-DNAME=${folder}" "-DSOURCES_DIR=${dir}" "-DOUT=${out}"
            "-DREFERENCES=${refs}" "-DFLAGS=${VEZER_MANAGED_CHECK_FLAGS}" -P "${VEZER_MANAGED_CHECK_SCRIPT}"
    DEPENDS ${sources} ${ref_deps} "${VEZER_MANAGED_CHECK_SCRIPT}"
    COMMENT "Checking that managed library ${folder} compiles alone" VERBATIM)
  string(REPLACE "/" "_" target "ManagedCheck_${folder}")
  add_custom_target(${target} DEPENDS "${out}")
  add_dependencies(VezerManagedLibraryChecks ${target})
  set(${sources_var} ${${sources_var}} ${sources} PARENT_SCOPE)
endfunction()

# The check's own test: a library fixture that uses a game script fails it, the same fixture with
# the game's assembly given passes, and a clean fixture passes.
add_test(NAME ManagedLibraryCheck
  COMMAND ${CMAKE_COMMAND} "-DMCS=${MCS_PROGRAM}" "-DENGINE=${VEZER_MANAGED_DIR}/VezerEngine.dll"
          "-DGAME=${VEZER_MANAGED_DIR}/Assembly-CSharp.dll" "-DFLAGS=${VEZER_MANAGED_CHECK_FLAGS}"
          "-DCHECK_SCRIPT=${VEZER_MANAGED_CHECK_SCRIPT}" "-DFIXTURES=${CMAKE_SOURCE_DIR}/Tests/Tools/ManagedLibraryCheck"
          "-DWORK_DIR=${CMAKE_BINARY_DIR}/Testing/ManagedLibraryCheck"
          -P "${CMAKE_SOURCE_DIR}/Tests/Tools/ManagedLibraryCheckTests.cmake")

# Every folder under Managed/ with a Assembly.cmake describes its own assembly; folders without
# one are built with no references.
file(GLOB managed_dirs LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/Managed/*")
foreach(dir ${managed_dirs})
  if(IS_DIRECTORY "${dir}")
    if(EXISTS "${dir}/Assembly.cmake")
      include("${dir}/Assembly.cmake")
    else()
      get_filename_component(name "${dir}" NAME)
      vezer_managed_assembly(NAME ${name})
    endif()
  endif()
endforeach()
