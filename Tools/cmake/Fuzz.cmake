# The fuzz targets: one executable per Tests/Fuzz/Fuzz*.cpp, named after the file. With
# -DVEZER_FUZZ=ON and clang (-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang, best with
# -DVEZER_SANITIZE=ON, so that memory errors stop the run) they are libFuzzer binaries, for example:
#   build-fuzz/FuzzSerializedFileHeader -max_total_time=60 Tests/Fuzz/corpus/serialized_file_header
# In every other build they are linked with Tests/Fuzz/ReplayMain.cpp and run each file named on
# their command line once. The Serialize and GfxDevice tests run the entry functions over their
# corpora in every build.
option(VEZER_FUZZ "Build the libFuzzer targets (clang only)" OFF)

set(VEZER_LIBFUZZER OFF)
if(VEZER_FUZZ)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
  check_cxx_source_compiles(
    "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }"
    VEZER_HAS_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)

  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR NOT VEZER_HAS_LIBFUZZER)
    message(STATUS "VEZER_FUZZ: the compiler has no -fsanitize=fuzzer; fuzz targets skipped")
  else()
    set(VEZER_LIBFUZZER ON)
    # Coverage feedback from the engine code the targets drive.
    foreach(layer ${VEZER_LAYERS})
      target_compile_options(${layer} PRIVATE -fsanitize=fuzzer-no-link)
    endforeach()
  endif()
endif()

file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Tests/Fuzz/Fuzz*.cpp)
foreach(source ${fuzz_sources})
  get_filename_component(name ${source} NAME_WE)
  if(VEZER_LIBFUZZER)
    add_executable(${name} ${source})
    target_compile_options(${name} PRIVATE ${VEZER_WARNINGS} -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${source} ${CMAKE_SOURCE_DIR}/Tests/Fuzz/ReplayMain.cpp)
    target_compile_options(${name} PRIVATE ${VEZER_WARNINGS})
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/Tests)
  target_link_libraries(${name} PRIVATE Vezer VezerBuildPaths)
  # The data-folder target loads the build's managed assemblies.
  add_dependencies(${name} VezerManagedData)
endforeach()
