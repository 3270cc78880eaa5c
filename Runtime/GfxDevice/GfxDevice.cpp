#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
GfxDevice* gDevice = nullptr;
}

GfxDevice* GetGfxDevicePtr() { return gDevice; }
GfxDevice& GetGfxDevice() { return *gDevice; }
bool IsGfxDevice() { return gDevice != nullptr; }
void SetGfxDevice(GfxDevice* device) { gDevice = device; }
