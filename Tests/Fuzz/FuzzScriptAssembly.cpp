#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/LoaderFuzzTargets.h"

VEZER_FUZZ_TARGET(FuzzScriptAssembly)
