/*
 * Makes loading an image into a texture this program's fuzz entry.
 */
#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/ImageLoadFuzzTarget.h"

VEZER_FUZZ_TARGET(ImageLoadFuzz::FuzzLoadImageIntoTexture)
