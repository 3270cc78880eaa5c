#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/DataFolderFuzzTarget.h"

VEZER_FUZZ_TARGET(FuzzResourcesLoad)
