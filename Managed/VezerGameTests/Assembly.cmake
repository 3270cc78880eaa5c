# Tables of the game's scripts, run inside the engine by the Game test area.
vezer_managed_assembly(NAME VezerGameTests REFERENCES VezerEngine Assembly-CSharp)
