# The demo game's scripts, under the assembly name the player's script assemblies use.
vezer_managed_assembly(NAME Assembly-CSharp SOURCES_DIR "${CMAKE_SOURCE_DIR}/Managed/DemoScripts" REFERENCES VezerEngine)
