#pragma once

// The player's engine start, in two parts around the graphics device's creation, and its
// shut-down. The start runs the object model's stages (Runtime/BaseClasses/ObjectModelStart.h)
// and makes the engine's services between them. Main thread only.

// Engine start without graphics: records the main thread, registers the engine classes with the
// message registry and the manager slots' class IDs (stage 2), makes the temporary render-texture
// pool, the shell's screen manager and the GUI event dispatcher, and runs the classes' initialise
// functions (stage 3). True. Once per process, as the graphics state: a later start (of another
// data folder) keeps the class tables and registries of the first, which a second registration
// would only report as duplicates.
bool InitEngineThreadState();
// Once (later calls answer true at once): the version line, the job scheduler, the classes'
// post-initialise functions (among them the textures', which install the texture upload queue and
// the device's resource reloader) and message tables (stage 4), the built-in resources.
bool InitEngineGraphicsState();
// Shut-down, after the loading thread stopped: every object destroyed (DestroyAllObjects,
// SaveAndLoadHelper.h), then the engine's registries and services released.
void ShutdownEngineManagers();
