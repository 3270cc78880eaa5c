#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/TextureDecompressFuzzTarget.h"

VEZER_FUZZ_TARGET(TextureDecompressFuzz::FuzzTextureDecompress)
