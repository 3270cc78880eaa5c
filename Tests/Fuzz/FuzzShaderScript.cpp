#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/ShaderScriptFuzzTarget.h"

VEZER_FUZZ_TARGET(ShaderScriptFuzz::FuzzShaderScript)
