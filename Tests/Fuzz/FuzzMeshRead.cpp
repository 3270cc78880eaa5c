/*
 * Binds the mesh read target to the shared fuzz main.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/MeshFuzzTarget.h"

VEZER_FUZZ_TARGET(MeshFuzz::FuzzMeshRead)
