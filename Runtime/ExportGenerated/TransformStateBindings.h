#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of the batch reads of VezerEngine.Transform that the game's scripts use to watch
// many transforms at once (a widget panel's hierarchy): one call reads what a loop of property
// reads would, for every element of an array.

// states[i] for transforms[i], i < count (transforms and states at least count long, else nothing
// is read): the local pose, the game object's layer and these flags: 1 the transform lives, 2 its
// game object is active in the hierarchy, 4 behaviours[i] lives, 8 it is enabled, 16 the pose was
// written. behaviours may be null, as may its elements. seenPoseWrites (null, or at least count
// long) holds each transform's count of pose writes (Transform::GetPoseWrites) as last read: where
// it is still the count, the pose in states[i] is left as it is (it is the pose read then) and
// flag 16 is clear; else the pose is written and the count kept. The state of a destroyed transform
// is zero but for flag 16, and its seen count 0. Every live transform read is watched from then on
// (Transform::WatchPoseWrites).
void Transform_ReadStates(MonoArray* transforms, MonoArray* behaviours, int count, MonoArray* seenPoseWrites, MonoArray* states);
// matrices[i] = the local-to-world matrix of transforms[i] and poseWrites[i] its count of pose
// writes (Transform::GetPoseWrites), i < count (the identity and 0 for a destroyed transform);
// nothing is read when transforms or matrices is shorter than count, and poseWrites is left out when
// it is (null, say).
void Transform_ReadLocalToWorldMatrices(MonoArray* transforms, int count, MonoArray* matrices, MonoArray* poseWrites);
// The addresses of the count of watched transforms' pose writes and of the count of behaviour pass
// changes, for scripts to read without a call.
intptr_t Transform_GetWatchedPoseWritesAddress();
intptr_t Transform_GetBehaviourPassChangesAddress();
