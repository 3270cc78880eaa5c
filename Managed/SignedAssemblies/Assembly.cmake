# Strong-name keys and the signed assemblies of the verified-loading tests. The key tool (source
# StrongNameKeys.cs, built into Tools/ of the build) writes key pairs and prints public keys. The
# build writes two fresh test key pairs, "trusted" and "other", into TestData/SignedAssemblies with
# the trusted public key ("trusted.pub"), and builds Fixture/ three times there:
# SignedFixtureTrusted.dll (trusted key), SignedFixtureOtherKey.dll (other key) and
# SignedFixtureUnsigned.dll. No key is kept in the tree.
find_program(MONO_PROGRAM mono REQUIRED)
set(strong_name_keys_tool "${CMAKE_BINARY_DIR}/Tools/StrongNameKeys.exe")
set(signed_dir "${CMAKE_BINARY_DIR}/TestData/SignedAssemblies")
set(signed_sources_dir "${CMAKE_SOURCE_DIR}/Managed/SignedAssemblies")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/Tools" "${signed_dir}")

add_custom_command(OUTPUT "${strong_name_keys_tool}"
  COMMAND ${MCS_PROGRAM} -nologo ${VEZER_MCS_WARNINGS} -target:exe -r:Mono.Security.dll "-out:${strong_name_keys_tool}"
          "${signed_sources_dir}/StrongNameKeys.cs"
  DEPENDS "${signed_sources_dir}/StrongNameKeys.cs"
  COMMENT "Building the strong-name key tool" VERBATIM)

set(signed_outputs)
foreach(key trusted other)
  add_custom_command(OUTPUT "${signed_dir}/${key}.snk" "${signed_dir}/${key}.pub"
    COMMAND ${MONO_PROGRAM} "${strong_name_keys_tool}" write "${signed_dir}/${key}.snk"
    COMMAND ${MONO_PROGRAM} "${strong_name_keys_tool}" public "${signed_dir}/${key}.snk" "${signed_dir}/${key}.pub"
    DEPENDS "${strong_name_keys_tool}"
    COMMENT "Writing the ${key} test key pair" VERBATIM)
endforeach()

set(fixture_source "${signed_sources_dir}/Fixture/SignedFixture.cs")
foreach(variant Trusted OtherKey Unsigned)
  set(key_flags)
  set(key_deps)
  if(variant STREQUAL "Trusted")
    set(key_flags "-keyfile:${signed_dir}/trusted.snk")
    set(key_deps "${signed_dir}/trusted.snk")
  elseif(variant STREQUAL "OtherKey")
    set(key_flags "-keyfile:${signed_dir}/other.snk")
    set(key_deps "${signed_dir}/other.snk")
  endif()
  set(out "${signed_dir}/SignedFixture${variant}.dll")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${MCS_PROGRAM} -nologo ${VEZER_MCS_WARNINGS} -target:library ${key_flags} "-out:${out}" "${fixture_source}"
    DEPENDS "${fixture_source}" ${key_deps}
    COMMENT "Building SignedFixture${variant}.dll" VERBATIM)
  list(APPEND signed_outputs "${out}")
endforeach()

add_custom_target(SignedTestAssemblies DEPENDS ${signed_outputs} "${signed_dir}/trusted.pub")
add_dependencies(VezerTestManagedData SignedTestAssemblies)
