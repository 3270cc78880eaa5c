#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/TextureUploadFuzzTarget.h"

VEZER_FUZZ_TARGET(TextureUploadFuzz::FuzzTextureUpload)
