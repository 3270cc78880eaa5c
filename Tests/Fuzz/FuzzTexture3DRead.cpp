#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/TextureStreamFuzzTargets.h"

VEZER_FUZZ_TARGET(TextureStreamFuzz::FuzzTexture3DRead)
