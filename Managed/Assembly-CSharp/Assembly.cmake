# The game's scripts, under the assembly name the player's script assemblies use: the game model
# (GameModel/: its rules in Rules/, the text readers and the save store in Storage/), the game's
# services (Services/, not built yet), stand-ins for the neighbours the model calls that are not
# built yet (Neighbours/) and the demo's behaviours (Demo/).
vezer_managed_assembly(NAME Assembly-CSharp REFERENCES VezerEngine)
