# Tables of the game's scripts, run inside the engine by the Game test area: a test assembly,
# built into TestData/Managed.
vezer_managed_assembly(NAME VezerGameTests TEST REFERENCES VezerEngine Assembly-CSharp Assembly-CSharp-firstpass PluginRestKit VuvovidIzuze)
