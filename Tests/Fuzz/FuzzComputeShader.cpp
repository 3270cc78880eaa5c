/*
 * Passes the compute shader target to the shared fuzz main.
 */
#include "Fuzz/ComputeShaderFuzzTarget.h"
#include "Fuzz/FuzzTargetMain.h"

VEZER_FUZZ_TARGET(ComputeShaderFuzz::FuzzComputeShader)
