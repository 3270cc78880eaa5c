# The game's scripts, under the assembly name the player's script assemblies use: the game model
# (GameModel/: its rules in Rules/, the text readers and the save store in Storage/), the game's
# services (Services/), the screens (Screens/), what the game level holds beside them (Content/: the
# milestone observer and the content's small wiring) and the demo's behaviours (Demo/). The libraries the game's scripts are
# compiled with (Managed/TweenLibrary/, the widget toolkit in Managed/WidgetToolkit/, the HTTP and WebSocket client in Managed/WebClients/HTTP/)
# are folders of their own, built into this assembly. It stands on the first-pass assembly (the
# Game Center plug-in layer) and the REST kit.
set(game_library_sources)
foreach(library TweenLibrary WidgetToolkit WebClients/HTTP)
  file(GLOB_RECURSE library_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Managed/${library}/*.cs")
  list(APPEND game_library_sources ${library_sources})
endforeach()
vezer_managed_assembly(NAME Assembly-CSharp REFERENCES VezerEngine PluginRestKit Assembly-CSharp-firstpass
                       SYSTEM_REFERENCES "${MONO_FRAMEWORK_DIR}/Mono.Security.dll" EXTRA_SOURCES ${game_library_sources})
