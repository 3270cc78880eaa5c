#pragma once

class DataBuilder;

// What the builder refuses once the field values are applied, each with the description's path.

// A described value that the player's consistency check would change when it loads the object (a
// clamp, a repair) is refused, naming the field, the value and what the player would use; game
// objects and transforms are not checked, their checks repair links this builder makes itself. So
// are physics values the player would mend on load (solver count, layer collision matrix) or could
// not simulate (a mass), and a cloth beyond the 16-bit indices or whose coefficients are not one per
// vertex.
void RefuseWhatThePlayerWouldChange(DataBuilder& builder);
// Follow-up skills that lead back to a skill of their own chain would be cast forever in battle.
void RefuseFollowUpCycles(DataBuilder& builder);
// A script asset whose class its assembly lacks: the player would run without the behaviour.
void RefuseMissingScripts(DataBuilder& builder);
