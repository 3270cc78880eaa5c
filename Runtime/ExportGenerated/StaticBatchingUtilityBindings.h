#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.StaticBatchingUtility: the two halves of one combined mesh. Mesh
// instance IDs that no longer name a mesh reach the combiner as none and are skipped there.

// A new mesh of the given name holding every instance's vertices moved by its matrix.
MonoObject* StaticBatchingUtility_InternalCombineVertices(MonoArray* meshes, MonoString* meshName);
// One submesh per instance, in order, each index offset by the instance's first vertex; the mesh
// is not readable afterwards. A null or dead mesh raises NullReferenceException (empty message).
void StaticBatchingUtility_InternalCombineIndices(MonoArray* submeshes, MonoObject* combinedMesh);
