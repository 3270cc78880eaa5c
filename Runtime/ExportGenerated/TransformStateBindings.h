#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of the batch reads of VezerEngine.Transform that the game's scripts use to watch
// many transforms at once (a widget panel's hierarchy): one call reads what a loop of property
// reads would, for every element of an array.

// states[i] for transforms[i], i < count (each array at least count long, else nothing is read):
// the local pose, the game object's layer and these flags: 1 the transform lives, 2 its game object
// is active in the hierarchy, 4 behaviours[i] lives, 8 it is enabled. behaviours may be null, as
// may its elements. The state of a destroyed transform is zero.
void Transform_ReadStates(MonoArray* transforms, MonoArray* behaviours, int count, MonoArray* states);
// matrices[i] = the local-to-world matrix of transforms[i], i < count (the identity for a destroyed
// transform); nothing is read when an array is shorter than count.
void Transform_ReadLocalToWorldMatrices(MonoArray* transforms, int count, MonoArray* matrices);
