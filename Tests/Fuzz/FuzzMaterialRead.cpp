/*
 * Hands the material read target to the shared fuzz main.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/MaterialFuzzTarget.h"

VEZER_FUZZ_TARGET(MaterialFuzz::FuzzMaterialRead)
