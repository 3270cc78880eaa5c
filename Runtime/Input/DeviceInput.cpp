/*
 * Routes device queries to the installed implementation, or to a neutral default while none is
 * installed; the pointer is not owned.
 */
#include "Runtime/Input/DeviceInput.h"

namespace
{
DeviceInput gNeutralDeviceInput;
DeviceInput* gInstalledDeviceInput = nullptr;
} // namespace

DeviceInput& GetDeviceInput() { return gInstalledDeviceInput != nullptr ? *gInstalledDeviceInput : gNeutralDeviceInput; }

void InstallDeviceInput(DeviceInput* input) { gInstalledDeviceInput = input; }

DeviceInput* GetInstalledDeviceInput() { return gInstalledDeviceInput; }
