#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/ProceduralFuzzTargets.h"

VEZER_FUZZ_TARGET(ProceduralFuzz::FuzzSubstancePreset)
