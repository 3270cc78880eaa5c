/*
 * Connects the LOD group read target to the fuzz main.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/LODGroupFuzzTarget.h"

VEZER_FUZZ_TARGET(LODGroupFuzz::FuzzLODGroupRead)
