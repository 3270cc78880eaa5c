# The engine's scripting API. WebSecurity verifies signatures with the runtime's security library
# and trusts the strong-name public keys that the setting VEZER_TRUSTED_ASSEMBLY_KEYS lists: hex
# texts (whitespace ignored), as the key writer's "public" command prints them. None by default,
# so by default no assembly loads from bytes.
set(VEZER_TRUSTED_ASSEMBLY_KEYS "" CACHE STRING
    "Strong-name public keys (hex, ;-separated) of the assemblies WebSecurity may load from bytes")
set(VEZER_TRUSTED_ASSEMBLY_KEYS_CS "")
foreach(key IN LISTS VEZER_TRUSTED_ASSEMBLY_KEYS)
  string(REGEX REPLACE "[ \t\r\n]" "" hex "${key}")
  string(LENGTH "${hex}" length)
  math(EXPR odd "${length} % 2")
  if(hex STREQUAL "" OR NOT hex MATCHES "^[0-9A-Fa-f]+$" OR odd)
    message(FATAL_ERROR "VEZER_TRUSTED_ASSEMBLY_KEYS: \"${key}\" is not a public key in hex")
  endif()
  string(APPEND VEZER_TRUSTED_ASSEMBLY_KEYS_CS "\"${hex}\", ")
endforeach()
set(trusted_keys_source "${CMAKE_BINARY_DIR}/Generated/Managed/TrustedAssemblyKeys.cs")
configure_file("${CMAKE_SOURCE_DIR}/Managed/VezerEngine/TrustedAssemblyKeys.cs.in" "${trusted_keys_source}" @ONLY)

vezer_managed_assembly(NAME VezerEngine UNSAFE SYSTEM_REFERENCES "${MONO_FRAMEWORK_DIR}/Mono.Security.dll"
                       EXTRA_SOURCES "${trusted_keys_source}")
