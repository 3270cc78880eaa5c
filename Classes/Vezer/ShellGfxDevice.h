#pragma once

// The shell's stand-in graphics device, used while the engine's OpenGL ES devices are not part of
// the build: each engine frame it binds the main surface's framebuffer and clears colour and depth
// to one clear colour (no camera draws yet), and presents through EnginePresentFrame. It serves
// the player loop's graphics-device hooks. Main thread only.

#include <cstdint>

// Opaque: the colour every frame starts from, 8-bit RGBA.
constexpr uint8_t kShellClearColor[4] = {32, 48, 80, 255};

// Makes the device for the current context (api 1 or 2) and installs its player hooks; false for
// another api or without a current context.
bool CreateShellGfxDevice(int api);
// Removes its hooks (nothing when it was not made).
void DestroyShellGfxDevice();
bool IsShellGfxDeviceCreated();
// The frames it has begun (for tests and the run summary).
int GetShellGfxDeviceFrameCount();
