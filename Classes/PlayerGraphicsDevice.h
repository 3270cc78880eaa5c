#pragma once

// The player's graphics device: the rendering size, the main display's context and the device for
// its API (the OpenGL ES 2.0 device or the 1.1 device), presenting to the main display's surface.
// Main thread only.

#include <cstdint>

class GfxDevice;

// Opaque: the colour the shell clears every frame to until cameras draw, 8-bit RGBA.
constexpr uint8_t kShellClearColor[4] = {32, 48, 80, 255};

// Starts opening the display a headless main screen's context will be made on (loading the GL
// driver) on a thread of its own, so that CreateGraphicsDevice finds it open; nothing for a
// windowed main screen or before the displays are made. CreateGraphicsDevice and
// FinishGraphicsWarmUp wait for it.
void StartOpeningGraphicsDisplay();
// Chooses the rendering size and the API, makes the main connection's context current, hands the
// size to the screen manager and the camera manager, has the player's wiring make and install the
// graphics device for the context's API (WireGraphicsDevice: the OpenGL ES 2.0 device or
// CreateGLESGfxDevice's 1.1 device) and starts the engine's side of it (InitializeGfxDevice).
// False when no context or no device could be made.
bool CreateGraphicsDevice();
// The main screen's size in pixels (as the game view lies on it) becomes the engine's screen: the
// rendering size chosen for it goes to the screen manager (current and native) and the camera
// manager. CreateGraphicsDevice runs it, and the shell again when the screen's size changes.
void SetEngineScreenFromMainScreen(int screenWidth, int screenHeight);
// The device for the current EGL context's API, after its capability detection: the OpenGL ES 2.0
// device or the 1.1 device, presenting to the main display; replaces (uninstalls and destroys) the
// one made before. Null without a current context. Not installed: WireGraphicsDevice installs it.
GfxDevice* MakeGfxDeviceForCurrentContext();
// The device made last and not yet destroyed, or null.
GfxDevice* GetPlayerGraphicsDevice();
// Ends what StartOpeningGraphicsDisplay and CreateGraphicsDevice started beside the main context
// to have the first frames' work ready sooner (the display's opening; a headless context of the
// driver's compiler, kept until the first level has loaded); nothing when none runs.
void FinishGraphicsWarmUp();
// Uninstalls and destroys the device CreateGraphicsDevice made (nothing without one). The process
// entry runs it after the displays are gone, since their surface records belong to the device.
void DestroyGraphicsDevice();
// The device's present: presents the main display.
void EnginePresentFrame();

// The rendering size of ComputeRenderingResolution for a target resolution setting, a device
// generation and the main screen's size in pixels (products truncated toward zero).
void ComputeRenderingSize(int targetResolution, int deviceGeneration, int screenWidth, int screenHeight, int& width,
                          int& height);
