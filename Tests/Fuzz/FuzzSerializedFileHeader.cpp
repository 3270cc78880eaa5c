#include "Fuzz/FuzzTargetMain.h"
#include "Fuzz/SerializeFuzzTargets.h"

VEZER_FUZZ_TARGET(FuzzSerializedFileHeader)
