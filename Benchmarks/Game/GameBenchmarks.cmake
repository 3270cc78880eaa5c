# The managed side of the game's benchmarks and the packaged JSON library they compare with
# (Tools/setup.sh installs it), with the class libraries it references, in a folder of their own
# that only these benchmarks add to the runtime's assembly path: nothing here reaches Data/Managed.
find_file(VEZER_NEWTONSOFT_JSON Newtonsoft.Json.dll PATHS /usr/lib/cli/Newtonsoft.Json-5.0 NO_DEFAULT_PATH)
set(game_bench_dir "${CMAKE_BINARY_DIR}/Benchmarks/GameManaged")
if(VEZER_NEWTONSOFT_JSON)
  file(MAKE_DIRECTORY "${game_bench_dir}")
  set(game_bench_outputs)
  foreach(dll "${VEZER_NEWTONSOFT_JSON}" ${MONO_FRAMEWORK_DIR}/System.Xml.dll ${MONO_FRAMEWORK_DIR}/System.Xml.Linq.dll
          ${MONO_FRAMEWORK_DIR}/System.Numerics.dll ${MONO_FRAMEWORK_DIR}/System.Data.dll
          ${MONO_FRAMEWORK_DIR}/System.Runtime.Serialization.dll)
    get_filename_component(name "${dll}" NAME)
    add_custom_command(OUTPUT "${game_bench_dir}/${name}"
      COMMAND cp -L "${dll}" "${game_bench_dir}/${name}"
      DEPENDS "${dll}" VERBATIM)
    list(APPEND game_bench_outputs "${game_bench_dir}/${name}")
  endforeach()
  set(source "${CMAKE_SOURCE_DIR}/Benchmarks/Game/JsonDocuments.cs")
  add_custom_command(OUTPUT "${game_bench_dir}/VezerGameBenchmarks.dll"
    COMMAND ${MCS_PROGRAM} -nologo ${VEZER_MCS_WARNINGS} -target:library -optimize+ "-out:${game_bench_dir}/VezerGameBenchmarks.dll"
            "-r:${VEZER_MANAGED_DIR}/VezerEngine.dll" "-r:${VEZER_MANAGED_DIR}/Assembly-CSharp.dll"
            "-r:${game_bench_dir}/Newtonsoft.Json.dll" "${source}"
    DEPENDS "${source}" "${VEZER_MANAGED_DIR}/Assembly-CSharp.dll" "${game_bench_dir}/Newtonsoft.Json.dll"
    COMMENT "Building VezerGameBenchmarks.dll" VERBATIM)
  add_custom_target(GameBenchmarksManaged DEPENDS ${game_bench_outputs} "${game_bench_dir}/VezerGameBenchmarks.dll")
  add_dependencies(GameBenchmarks GameBenchmarksManaged VezerTestManagedData)
else()
  message(STATUS "Newtonsoft.Json.dll not found (run Tools/setup.sh): the game's JSON comparison is skipped")
endif()
target_compile_definitions(GameBenchmarks PRIVATE VEZER_GAME_BENCHMARKS_DIR="${game_bench_dir}")
# The game tests' recorder of the Game Center plug-in, which the tests' fakes of the neighbours read.
target_link_libraries(GameBenchmarks PRIVATE VezerGameTestSupport)
target_include_directories(GameBenchmarks PRIVATE ${CMAKE_SOURCE_DIR})
