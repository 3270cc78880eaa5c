#pragma once

#include <string>
#include <vector>

class LoadedObjectQueue;

// The engine-level steps between the serialized files, the 22 manager slots and the live scene:
// the project-wide managers read from "mainData", the main-thread half of every level load (replacing, additive, first level), the destruction of the
// current level before a replacing load and the clean-up after it, and the destruction of every
// object at shut-down. Main thread only; the loading thread's half of a level load is the
// PreloadLevelOperation (PreloadManager.h).
//
// Manager slots 0..16 hold global managers, read from "mainData", where the object at local
// identifier slot + 1 is the manager of that slot; slots 17..21 hold level managers, read from each
// level file. A slot whose class is not registered has the expected class ID -1 and stays empty.
// The script assembly manager (MonoManager, slot 5) loads the script assemblies in its awake step
// while the global managers load.

// Reads the managers of slots 0, 1, 11, 6 and 12 (in that order) from the file; the first that is
// missing or of another class stops with "Could not preload global game manager #<slot>".
void PreloadGlobalManagers(std::string& error, const std::string& path);
// Reads (or creates with default values) the managers of slots 0..16, then puts every live manager
// into its slot; the error text says what failed. Reserves the low instance IDs on success.
void PlayerLoadGlobalManagers(std::string& error, const std::string& path);
// Puts the one live manager of each slot's class into the slot; " Missing <class>" and " Too many
// instances of <class>" for global slots.
void ResolveManagerSlots(std::string& error);
// Wakes the queue's managers (mode 3), then fills every slot with the live manager of its exact
// class, creating the missing ones; several of one class are reported and the first by address used.
void AwakeLoadedManagers(LoadedObjectQueue& queue);

// Replacing load (after UnloadCurrentLevel): registers and wakes the level, then LevelLoadCleanup.
void LoadLevelObjects(const std::string& levelPath, LoadedObjectQueue& queue);
// Additive load: registers and wakes the level; merges its lightmaps into the live ones.
void LoadLevelAdditiveObjects(const std::string& levelPath, LoadedObjectQueue& queue);
// The first level, read from "mainData": the level managers made empty at start give way.
void LoadFirstLevelObjects(LoadedObjectQueue& queue);
// Destroys the scene: every game object that is neither persistent nor don't-save (roots first),
// then the level managers; resets the physics scene; prints "UnloadTime: <ms> ms".
void UnloadCurrentLevel();
// After a replacing load: unused assets (the managed heap scanned), text cache, render textures,
// device state, managed garbage, particles, physics settings, the after-load delayed calls, quality
// level.
void LevelLoadCleanup();
// Closes the level file unless it was opened explicitly, then wakes every bucket (mode 3).
void AwakeLevelFileObjects(const std::string& levelPath, LoadedObjectQueue& queue);
void MergeAdditiveLightmaps(LoadedObjectQueue& queue);
void ShiftLoadedLightmapIndices(LoadedObjectQueue& queue);
// Appends the live game objects that are neither persistent nor don't-save.
void CollectSceneGameObjectIDs(std::vector<int>& out);
// Appends the slot managers derived from LevelGameManager.
void CollectLevelManagerIDs(std::vector<int>& out);

// Every object destroyed, at shut-down (ShutdownEngineManagers, EngineStartAndShutdown.h).
void DestroyAllObjects();
// Destroys the loaded objects of a file and forgets its instance IDs.
void UnloadFileObjects(const std::string& path);
