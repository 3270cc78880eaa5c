#pragma once

class Object;
struct LoadProgress;

// What the level loader and the loading thread ask of the subsystems around them (graphics,
// shaders, text, GUI, physics, lightmaps, procedural materials and the
// unused-asset collection). Each subsystem fills the members it owns and installs them with
// SetLoadingServices; a member left null skips its call, and a query then answers the fallback
// named beside it. Main thread unless a member says otherwise.
struct LoadingServices
{
    // Textures: uploads what the loading thread queued for upload.
    void (*uploadQueuedTextures)();

    // Procedural materials (the system itself comes from ProceduralMaterialHooks::getSubstanceSystem).
    // Loading thread: the next generation of substances belongs to the load that starts now.
    void (*advanceSubstanceLoadStamp)(void* system);
    bool (*isSubstanceSystemIdle)(void* system);  // null: true
    void (*substanceSystemUpdate)(void* system, bool force);
    // Loading thread: waits until the substances of the current stamp are generated.
    void (*waitForPendingSubstances)(void* system, LoadProgress* progress);

    // Destroys the assets nothing references any more, optionally scanning the managed heap.
    void (*collectUnusedAssets)(bool scanManagedHeap);

    // Graphics device, render textures and shaders.
    bool (*isGfxDeviceCreated)();  // null: false
    void (*gfxFinishRendering)();
    void (*gfxInvalidateState)();
    void (*createTempRenderTexturePool)();
    void (*destroyTempRenderTexturePool)();
    // Destroys every texture the temporary pool holds, when the pool exists.
    void (*releaseTempRenderTextures)();
    // Makes the back buffer the render target and releases every render texture's surfaces.
    void (*releaseAllRenderTextures)();
    void (*createShaderRuntimeState)();
    void (*releaseShaderRuntimeState)();
    void (*createDefaultShader)();
    void (*forgetGrabPassTextures)();

    // Text and the immediate-mode GUI.
    void (*clearTextGeneratorCache)();
    void (*createGUIEventDispatcher)();
    void (*destroyGUIEventDispatcher)();

    // Physics: releases and recreates the physics scene of the physics manager (slot 10).
    void (*resetPhysicsScene)(Object& physicsManager);

    // Lightmaps: the lightmaps mode (0..3) and lightmap count of a LightmapSettings object, and the
    // append of a loaded one's lightmaps to the live one (which keeps at most 254 and reports the rest).
    int (*getLightmapsMode)(Object& lightmapSettings);  // null: 0
    int (*getLightmapCount)(Object& lightmapSettings);  // null: 0
    void (*appendLightmaps)(Object& liveSettings, Object& loadedSettings);
    // Renderers: the lightmap index (-1 for the stored 255) and its setter.
    int (*getLightmapIndex)(Object& renderer);  // null: -1
    void (*setLightmapIndex)(Object& renderer, int index);
};

// Takes the non-null members and keeps the others as they are; null restores every default.
void SetLoadingServices(const LoadingServices* services);
const LoadingServices& GetLoadingServices();
