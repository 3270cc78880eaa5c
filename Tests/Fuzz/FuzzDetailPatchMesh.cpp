/*
 * Selects the detail patch mesh target from the terrain targets.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/TerrainFuzzTargets.h"

VEZER_FUZZ_TARGET(TerrainFuzz::FuzzDetailPatchMesh)
