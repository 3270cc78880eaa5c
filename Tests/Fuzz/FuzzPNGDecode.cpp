#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/ImageFileFuzzTargets.h"

VEZER_FUZZ_TARGET(ImageFileFuzz::FuzzPNGDecode)
