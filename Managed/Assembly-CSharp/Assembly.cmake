# The game's scripts, under the assembly name the player's script assemblies use: the game model
# (GameModel/: its rules in Rules/, the text readers and the save store in Storage/), the game's
# services (Services/, not built yet), stand-ins for the neighbours the model calls that are not
# built yet (Neighbours/) and the demo's behaviours (Demo/). The libraries the game's scripts are
# compiled with (Managed/TweenLibrary/) are folders of their own, built into this assembly.
set(game_library_sources)
foreach(library TweenLibrary)
  file(GLOB_RECURSE library_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Managed/${library}/*.cs")
  list(APPEND game_library_sources ${library_sources})
endforeach()
vezer_managed_assembly(NAME Assembly-CSharp REFERENCES VezerEngine EXTRA_SOURCES ${game_library_sources})
