# The game's scripts, under the assembly name the player's script assemblies use: the game model
# (GameModel/), stand-ins for the neighbours it calls that are not built yet (Neighbours/) and the
# demo's behaviours (Demo/).
vezer_managed_assembly(NAME Assembly-CSharp REFERENCES VezerEngine)
