#include "Fuzz/GfxDeviceFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return GfxDeviceFuzz::FuzzSplitGlslSource(data, size);
}
