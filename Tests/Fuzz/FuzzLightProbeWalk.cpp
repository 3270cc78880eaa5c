/*
 * Selects the light probe walk from the light targets.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/LightFuzzTargets.h"

VEZER_FUZZ_TARGET(LightFuzz::FuzzLightProbeWalk)
