#include "Fuzz/SubstanceEngineFuzzTargets.h"
#include "Fuzz/FuzzTargetMain.h"

VEZER_FUZZ_TARGET(FuzzSubstanceLinkedData)
