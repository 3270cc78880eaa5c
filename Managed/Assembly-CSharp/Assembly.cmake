# The game's scripts, under the assembly name the player's script assemblies use: the game model
# (GameModel/: its rules in Rules/, the text readers and the save store in Storage/), the game's
# services (Services/), the screens (Screens/), what the game level holds beside them (Content/: the
# milestone observer and the content's small wiring) and the demo's behaviours (Demo/). The libraries the game's scripts are
# compiled with (Managed/TweenLibrary/, the widget toolkit in Managed/WidgetToolkit/, the HTTP and WebSocket client in Managed/WebClients/HTTP/)
# are folders of their own, built into this assembly. It stands on the first-pass assembly (the
# Game Center plug-in layer) and the REST kit.
# The libraries stand side by side below the game's scripts, and the build checks each alone
# (vezer_managed_library): the tween library and the widget toolkit stand on the engine's API only,
# the HTTP client also on the REST kit (its JSON scanner and percent encoding) and the runtime's
# security library. No library uses another library or the game's scripts.
# Its native image holds only the methods the player's start calls (START_PROFILE): the game's
# frame-by-frame code runs compiled at run time.
set(game_library_sources)
vezer_managed_library(game_library_sources TweenLibrary)
vezer_managed_library(game_library_sources WidgetToolkit)
vezer_managed_library(game_library_sources WebClients/HTTP REFERENCES PluginRestKit
                      SYSTEM_REFERENCES "${MONO_FRAMEWORK_DIR}/Mono.Security.dll")
vezer_managed_assembly(NAME Assembly-CSharp START_PROFILE REFERENCES VezerEngine PluginRestKit Assembly-CSharp-firstpass VuvovidIzuze
                       SYSTEM_REFERENCES "${MONO_FRAMEWORK_DIR}/Mono.Security.dll" EXTRA_SOURCES ${game_library_sources})
