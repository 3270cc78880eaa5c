# The game's web and platform service clients, three units beside each other: the REST kit of the
# plug-in vendor (RestKit/: JSON, OAuth signing, requests, object mapping, the persistent managers,
# the main-thread queue and the test screens' GUI base) as PluginRestKit.dll; the Game Center
# plug-in layer (GameCenter/: its JSON codec, records, binding, message receiver and test screens,
# and the Steam glue over the Steam client binding)
# as the first-pass game assembly, which stands on the kit; the game's HTTP and WebSocket client (HTTP/) is compiled into Assembly-CSharp.dll
# beside its callers (Managed/Assembly-CSharp/Assembly.cmake takes its sources).
set(web_clients_dir "${CMAKE_SOURCE_DIR}/Managed/WebClients")
vezer_managed_assembly(NAME PluginRestKit SOURCES_DIR "${web_clients_dir}/RestKit" REFERENCES VezerEngine)
vezer_managed_assembly(NAME Assembly-CSharp-firstpass SOURCES_DIR "${web_clients_dir}/GameCenter" REFERENCES VezerEngine PluginRestKit VuvovidIzuze)
