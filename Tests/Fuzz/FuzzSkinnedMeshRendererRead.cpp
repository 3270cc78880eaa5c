#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/SkinnedMeshRendererFuzzTarget.h"

VEZER_FUZZ_TARGET(SkinnedMeshRendererFuzz::FuzzSkinnedMeshRendererRead)
