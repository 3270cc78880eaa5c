/*
 * Fills the manager slots, finishes level loads on the main thread, and tears down a scene or the
 * whole object set. A load arrives as a queue that is locked first. Replacing and first loads then
 * wake and slot the managers before the other objects, while an additive load leaves the slots
 * alone and folds its lightmap settings into the live ones. The slot table is the shared state:
 * loads rewrite it, and teardown reads it to find managers. Destruction works from instance IDs
 * rather than pointers, because destroying one object can take others with it.
 */
#include "Runtime/Filters/Misc/TextGeneratorCache.h"
#include "Runtime/Serialize/SaveAndLoadHelper.h"

#include <map>
#include <set>

#include "External/ShaderScript/Pass.h"
#include "Platform/AbsoluteTime.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/GarbageCollectSharedAssets.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Particles/ParticleEmitter.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUpdate.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// The global managers read before the graphics device exists, in this order.
const int kPreloadedManagerSlots[] = {kPlayerSettingsSlot, kInputManagerSlot, kBuildSettingsSlot, kGraphicsSettingsSlot, kQualitySettingsSlot};
// Level managers start right after the global ones, so with the first level slot at 17 this is 16.
constexpr int kLastGlobalManagerSlot = kFirstLevelManagerSlot - 1;
// Renderers with a stored lightmap index from here on (254, 255 = none) are not lightmapped.
constexpr int kFirstNonLightmapIndex = 254;

const char* const kLightmapsModeNames[] = {"Single Lightmaps", "Dual Lightmaps", "Directional Lightmaps", "RNM"};

const char* LightmapsModeName(int mode)
{
    // An unknown mode yields an empty string, so the warning that prints it with %s still gets a
    // valid pointer. The bound 4 has to match the number of names in the table.
    return mode >= 0 && mode < 4 ? kLightmapsModeNames[mode] : "";
}

// A manager for a slot whose file holds none: created, reset, woken as created from code and named
// after its class. None when the class cannot be produced.
Object* CreateDefaultManager(int classID)
{
    Object* manager = CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (manager == nullptr)
        return nullptr;
    // Defaults go in before the awake step, so the manager wakes with its reset values rather than
    // unset ones.
    manager->Reset();
    manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
    manager->SetName(ClassNameOfID(classID).c_str());
    return manager;
}

// The settings the scene applies after a load: the physics manager wakes again (it re-applies its
// settings to the physics scene), the after-load delayed calls, the current quality level.
void ApplySettingsAfterLevelLoad()
{
    if (Object* physics = GetManagerInSlot(kPhysicsManagerSlot))
        physics->AwakeAfterLoad(kDefaultAwakeFromLoad);
    if (DelayedCallManager* delayedCalls = GetDelayedCallManagerPtr())
        delayedCalls->Update(kRunAfterLevelLoad);
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->ApplyCurrentLevel(-1, false);
}

// An ID whose object is already gone, such as a child destroyed along with its parent, finds
// nothing and is skipped.
void DestroyByInstanceID(const std::vector<int>& ids)
{
    for (int instanceID : ids)
        if (Object* object = FindObjectByInstanceIDNoLock(instanceID))
            DestroyObjectChecked(object);
}

// Every live object, each looked up again by its ID (an earlier destruction may have taken it).
template<class Function>
void ForEachLiveObject(Function function)
{
    // The list is complete before the first call, so objects that the function itself causes to be
    // created are not visited.
    std::vector<int> ids;
    FindAllObjectsOfClass(kClassObject, &ids, false);
    for (int instanceID : ids)
        if (Object* object = FindObjectByInstanceIDNoLock(instanceID))
            function(*object);
}

bool HasDontSave(const Object& object) { return (object.GetHideFlags() & kDontSave) != 0; }
}

// ---------------------------------------------------------------------------------------------
// The global managers

void PreloadGlobalManagers(std::string& error, const std::string& path)
{
    error.clear();
    PersistentManager* manager = GetPersistentManagerPtr();
    const ManagerSlots& slots = GetManagerSlots();
    // Slots are filled one by one and are not rolled back. If slot 11 fails, slots 0 and 1 keep
    // their managers, 11 is emptied, and 6 and 12 are not touched.
    for (int slot : kPreloadedManagerSlots)
    {
        const int expected = slots.classIDs[slot];
        // The slot's class is not in this program: the slot stays empty.
        if (expected == -1)
            continue;
        // Path IDs start at 1 while slots start at 0, so slot 11 is read from path ID 12. A
        // missing persistent manager ends up in the same error branch as an unreadable object.
        Object* object = manager != nullptr ? DereferencePPtr(manager->FindLoadedObjectId(path, slot + 1)) : nullptr;
        if (object == nullptr || !object->IsDerivedFrom(expected))
        {
            // The refusal's text names neither the file nor what was found there: this line does.
            if (object == nullptr)
                ErrorString(Format("The file '%s' has no readable %s at path ID %d.", path.c_str(), ClassNameOfID(expected).c_str(), slot + 1).c_str());
            else
                ErrorString(Format("The object at path ID %d of '%s' is a %s where the data expects a %s.", slot + 1, path.c_str(),
                                   ObjectClassName(object).c_str(), ClassNameOfID(expected).c_str())
                                .c_str());
            // An object of another class never sits in a slot whose users cast to the slot's class.
            SetManagerInSlot(slot, nullptr);
            error = Format("Could not preload global game manager #%i", slot);
            return;
        }
        SetManagerInSlot(slot, object);
    }
}

void PlayerLoadGlobalManagers(std::string& error, const std::string& path)
{
    error.clear();
    PersistentManager* manager = GetPersistentManagerPtr();
    const ManagerSlots& slots = GetManagerSlots();
    for (int slot = 0; slot <= kLastGlobalManagerSlot; ++slot)
    {
        // The class recorded in the file decides how the slot is filled. A global manager class
        // means that the object must load and fit the slot, or the whole load stops; anything else
        // gets a default manager.
        const int fileClassID = manager != nullptr ? manager->GetClassIDInFile(path, slot + 1) : -1;
        const int expected = slots.classIDs[slot];
        if (expected == -1)
        {
            SetManagerInSlot(slot, nullptr);
            continue;
        }
        if (IsDerivedFromClassID(fileClassID, kClassGlobalGameManager))
        {
            Object* object = DereferencePPtr(manager->FindLoadedObjectId(path, slot + 1));
            if (object == nullptr || !object->IsDerivedFrom(expected))
            {
                // Stopping here skips both the slot resolution and the ID reservation below, while
                // slots filled so far keep their managers.
                error = Format("Could not load global game manager #%i\n", slot);
                return;
            }
            SetManagerInSlot(slot, object);
        }
        else
            SetManagerInSlot(slot, CreateDefaultManager(expected));
    }

    // The slots are now rebuilt from the live objects. This is also where a default manager that
    // could not be created comes to light: its slot was set to null above, and it is reported as
    // missing.
    std::string resolveErrors;
    ResolveManagerSlots(resolveErrors);
    if (!resolveErrors.empty())
    {
        error = Format("PlayerLoadGlobalManagers: %s\n", resolveErrors.c_str());
        return;
    }
    if (manager != nullptr)
        manager->ReserveLowInstanceIDs();
    else
        ReserveLowInstanceIDs();
}

// Matches by derivation, so a manager of a subclass can fill the slot, unlike AwakeLoadedManagers,
// which looks up the exact class. Errors accumulate over all slots instead of stopping at the
// first.
void ResolveManagerSlots(std::string& error)
{
    error.clear();
    std::vector<Object*> managers;
    FindAllObjectsOfClassAsObjects(kClassGameManager, &managers, false);
    const ManagerSlots& slots = GetManagerSlots();
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        // Clearing first means that a slot without exactly one match ends up null instead of
        // keeping its previous pointer.
        SetManagerInSlot(slot, nullptr);
        const int expected = slots.classIDs[slot];
        if (expected == -1)
            continue;
        Object* found = nullptr;
        int count = 0;
        for (Object* manager : managers)
        {
            if (!manager->IsDerivedFrom(expected))
                continue;
            found = manager;
            ++count;
        }
        // With two matches the choice would be arbitrary, so the slot stays empty. Level slots, 17
        // and up, stay empty without an error, since their managers come with a level file.
        if (count == 1)
            SetManagerInSlot(slot, found);
        else if (slot <= kLastGlobalManagerSlot)
            error += (count == 0 ? " Missing " : " Too many instances of ") + ClassNameOfID(expected);
    }
}

void AwakeLoadedManagers(LoadedObjectQueue& queue)
{
    // Bucket 0 is woken and then emptied, so that waking the rest of the queue later does not wake
    // these managers a second time.
    queue.AwakeBucket(0, kDidLoadFromDiskThreaded);
    queue.ClearBucket(0);

    std::vector<Object*> live;
    FindAllObjectsOfClassAsObjects(kClassGameManager, &live, false);
    // Grouped by each object's own class ID. A manager whose class merely derives from the slot's
    // class is therefore not found below, and a default one is created for that slot.
    std::map<int, std::set<Object*>> byClass;
    for (Object* manager : live)
        byClass[manager->GetHeaderClassID()].insert(manager);

    const ManagerSlots& slots = GetManagerSlots();
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        SetManagerInSlot(slot, nullptr);
        const int expected = slots.classIDs[slot];
        if (expected == -1)
            continue;
        auto found = byClass.find(expected);
        if (found == byClass.end() || found->second.empty())
        {
            // This can still leave the slot null, when the class cannot be produced.
            SetManagerInSlot(slot, CreateDefaultManager(expected));
            continue;
        }
        if (found->second.size() > 1)
            ErrorString(("Multiple managers are loaded of type: " + ClassNameOfID(expected)).c_str());
        SetManagerInSlot(slot, *found->second.begin());
    }
}

// ---------------------------------------------------------------------------------------------
// Level loads

void AwakeLevelFileObjects(const std::string& levelPath, LoadedObjectQueue& queue)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    if (manager == nullptr)
    {
        // Without a persistent manager there is no level file to close, so the queue wakes its own
        // objects.
        queue.AwakeAll(kDidLoadFromDiskThreaded);
        return;
    }
    // A level file opened on demand is closed: its objects are all read.
    if (!manager->IsFileLoaded(levelPath))
        manager->UnloadExternalStream(levelPath);
    manager->AwakeQueue(queue);
}

void LoadLevelObjects(const std::string& levelPath, LoadedObjectQueue& queue)
{
    // The order matters: managers are slotted first so that scene objects can find them while
    // waking, and the clean-up comes last, once the level's objects are live and their assets can
    // be seen as in use.
    queue.Lock();
    AwakeLoadedManagers(queue);
    AwakeLevelFileObjects(levelPath, queue);
    LevelLoadCleanup();
}

void LoadLevelAdditiveObjects(const std::string& levelPath, LoadedObjectQueue& queue)
{
    queue.Lock();
    AwakeLevelFileObjects(levelPath, queue);
    // The merge walks the queue's buckets again, so it relies on their entries still being there
    // after the wake step. AwakeLoadedManagers, which empties bucket 0, is not called on this
    // path.
    MergeAdditiveLightmaps(queue);
}

void LoadFirstLevelObjects(LoadedObjectQueue& queue)
{
    // The level managers made empty at start give way to the level's own.
    std::vector<int> levelManagers;
    // This has to happen before AwakeLoadedManagers. Otherwise the empty managers would be live
    // next to the loaded ones of the same class, causing the "Multiple managers" error, and the
    // lower address could put an empty one in the slot.
    CollectLevelManagerIDs(levelManagers);
    DestroyByInstanceID(levelManagers);

    queue.Lock();
    AwakeLoadedManagers(queue);
    AwakeLevelFileObjects(kMainDataFileName, queue);
    ApplySettingsAfterLevelLoad();
}

void MergeAdditiveLightmaps(LoadedObjectQueue& queue)
{
    LightmapSettings* loaded = nullptr;
    // The first lightmap settings object found in bucket 0 is taken as the loaded level's; if
    // there is none, nothing needs merging.
    for (const LoadedObjectQueue::Entry& entry : queue.GetBucket(0))
    {
        Object* object = DereferencePPtr(entry.instanceID);
        if (object != nullptr && object->IsDerivedFrom(kClassLightmapSettings))
        {
            loaded = static_cast<LightmapSettings*>(object);
            break;
        }
    }
    if (loaded == nullptr)
        return;

    LightmapSettings* live = GetLightmapSettingsPtr();
    // A level without lightmaps skips the shift and the append, but its settings object is still
    // destroyed below.
    if (loaded->GetLightmapCount() > 0 && live != nullptr && live != loaded)
    {
        // A mode mismatch does not stop the merge: the live mode stays in force and the loaded
        // lightmaps are appended anyway.
        const int currentMode = live->GetLightmapsMode();
        const int loadedMode = loaded->GetLightmapsMode();
        if (currentMode != loadedMode)
            WarningString(Format("The loaded level has a different lightmaps mode than the current one. Current: %s. Loaded: %s. Will use: %s.",
                                 LightmapsModeName(currentMode), LightmapsModeName(loadedMode), LightmapsModeName(currentMode))
                              .c_str());
        // Shifting must come before appending, because the offset is the live lightmap count. With
        // 3 live and 2 loaded lightmaps the offset is 3; after the append it would be 5, and
        // loaded indices would point past their textures.
        ShiftLoadedLightmapIndices(queue);
        live->AppendLightmaps(loaded->GetLightmaps());
    }
    // The live settings keep their slot.
    DestroyObjectChecked(loaded);
}

void ShiftLoadedLightmapIndices(LoadedObjectQueue& queue)
{
    LightmapSettings* live = GetLightmapSettingsPtr();
    const int offset = live != nullptr ? live->GetLightmapCount() : 0;
    // With no live lightmaps the loaded ones start at index 0, so the stored indices are already
    // right.
    if (offset == 0)
        return;

    for (const LoadedObjectQueue::Entry& entry : queue.GetBucket(3))
    {
        Object* object = FindObjectByInstanceIDNoLock(entry.instanceID);
        if (object == nullptr || !object->IsDerivedFrom(kClassRenderer))
            continue;
        Renderer* renderer = static_cast<Renderer*>(object);
        const int index = renderer->GetLightmapIndex();
        // With an offset of 3, index 1 becomes 4, while 254, 255 and negative values stay as they
        // are because they refer to no lightmap.
        if (index >= 0 && index < kFirstNonLightmapIndex)
            renderer->SetLightmapIndex(index + offset);
    }

    // Terrains keep their lightmap index themselves: they are told the offset.
    Object* terrainScript = ResourceManager::GetBuiltinResource(kClassMonoScript, "Terrain");
    // Without the built-in script there is nothing to recognise terrains by, so the second pass is
    // skipped.
    if (terrainScript == nullptr)
        return;
    for (const LoadedObjectQueue::Entry& entry : queue.GetBucket(LoadedObjectQueue::kScriptBucket))
    {
        Object* behaviour = FindObjectByInstanceIDNoLock(entry.instanceID);
        // The component check is what makes the cast to Component below valid.
        if (behaviour == nullptr || !behaviour->IsDerivedFrom(kClassComponent))
            continue;
        // Terrains are recognised by the identity of their script object, not by a class name.
        if (GetScriptingHost().GetBehaviourScriptInstanceID(*behaviour) != terrainScript->GetInstanceID())
            continue;
        MessageData data = MessageData::FromInt(offset);
        SendMessageToComponent(*static_cast<Component*>(behaviour), kShiftLightmapIndex, data);
    }
}

void CollectSceneGameObjectIDs(std::vector<int>& out)
{
    std::vector<Object*> gameObjects;
    FindAllObjectsOfClassAsObjects(kClassGameObject, &gameObjects, false);
    for (Object* gameObject : gameObjects)
        if (!gameObject->IsPersistent() && !HasDontSave(*gameObject))
            out.push_back(gameObject->GetInstanceID());
}

void CollectLevelManagerIDs(std::vector<int>& out)
{
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        Object* manager = GetManagerInSlot(slot);
        if (manager != nullptr && manager->IsDerivedFrom(kClassLevelGameManager))
            out.push_back(manager->GetInstanceID());
    }
}

void UnloadCurrentLevel()
{
    const uint64_t start = GetAbsoluteTimeTicks();

    // The IDs are gathered once and used by both passes. If A is the parent of B, destroying A
    // takes B along, and B's ID then finds nothing in the second pass.
    std::vector<int> sceneObjects;
    CollectSceneGameObjectIDs(sceneObjects);
    // Roots first: each takes its children with it.
    for (int instanceID : sceneObjects)
    {
        GameObject* gameObject = DynamicObjectCast<GameObject>(FindObjectByInstanceIDNoLock(instanceID));
        if (gameObject == nullptr)
            continue;
        Transform* transform = static_cast<Transform*>(GetComponentExact(*gameObject, kClassTransform));
        if (transform != nullptr && transform->GetParent() == nullptr)
            DestroyObjectChecked(gameObject);
    }
    // Then what is left: children of kept roots, game objects without a transform.
    DestroyByInstanceID(sceneObjects);

    std::vector<int> levelManagers;
    CollectLevelManagerIDs(levelManagers);
    DestroyByInstanceID(levelManagers);

    // Runs after the scene's objects are destroyed, since the physics scene is recreated on the
    // condition that it is empty.
    if (PhysicsManager* physics = GetPhysicsManagerPtr())
        physics->RecreateSceneIfEmpty();

    // Ticks go to nanoseconds, then seconds, then milliseconds: 250,000,000 ns is 0.25 s and
    // prints as 250.000000 ms.
    const float seconds = float(double(TicksToNanoseconds(GetAbsoluteTimeTicks() - start)) * 1e-9);
    ConsolePrintf("UnloadTime: %f ms\n", seconds * 1000.0f);
}

void LevelLoadCleanup()
{
    CollectUnusedAssets(true);
    ClearTextGeneratorCache();
    RenderTexture::ReleaseAll();
    // The device may be absent, in which case there is no cached state to drop.
    if (GfxDevice* device = GetGfxDevicePtr())
        device->InvalidateState();
    GetScriptingHost().CollectManagedGarbage();
    // Begin and End run back to back, so the particle systems have finished updating before the
    // pending renderers are handled.
    ParticleSystemBeginUpdateAll();
    ParticleSystemEndUpdateAll();
    UpdateAllParticleEmitters();
    UpdatePendingRenderers();
    ApplySettingsAfterLevelLoad();
}

// ---------------------------------------------------------------------------------------------
// Shut-down

void DestroyAllObjects()
{
    // Ordinary scene objects go first and the don't-save ones in the second pass, so the latter
    // are still there while the scene is torn down. Persistent game objects are left for the
    // sweeps under the lock.
    ForEachLiveObject([](Object& object) {
        if (object.IsDerivedFrom(kClassGameObject) && !object.IsPersistent() && !HasDontSave(object))
            DestroyObjectChecked(&object);
    });
    ForEachLiveObject([](Object& object) {
        if (object.IsDerivedFrom(kClassGameObject) && !object.IsPersistent())
            DestroyObjectChecked(&object);
    });

    // The slot managers leave their files before the object-creation lock is taken: the
    // persistent manager's lock is never waited for while holding it.
    if (PersistentManager* manager = GetPersistentManagerPtr())
        for (int slot = kManagerSlotCount - 1; slot >= 1; --slot)
            if (Object* slotManager = GetManagerInSlot(slot))
                manager->MakeUnpersistent(slotManager->GetInstanceID(), 0);

    // Held until the end of the function, which is why the destructions from here on use
    // DestroyObjectUnlocked instead of DestroyObjectChecked.
    LockObjectCreation();
    ClearTextGeneratorCache();
    // The grab passes' textures are the pool's: forgotten before the pool destroys them.
    ShaderScript::ForgetGrabTextures();
    if (TempRenderTexturePool* pool = GetTempRenderTexturePoolPtr())
        pool->ReleaseAll();

    // Managers are spared in this sweep and the next, so that they still exist while the objects
    // that may use them are destroyed.
    ForEachLiveObject([](Object& object) {
        if (!object.IsDerivedFrom(kClassGameManager) && !HasDontSave(object))
            DestroyObjectUnlocked(&object);
    });
    ForEachLiveObject([](Object& object) {
        if (!object.IsDerivedFrom(kClassGameManager))
            DestroyObjectUnlocked(&object);
    });
    // Slots are emptied from the highest down, level managers before global ones. Slot 0 is left
    // out, so the player settings outlive the other slot managers.
    for (int slot = kManagerSlotCount - 1; slot >= 1; --slot)
    {
        if (Object* manager = GetManagerInSlot(slot))
            DestroyObjectUnlocked(manager);
        // Cleared at once, so that destroying the next manager cannot reach this one through its
        // slot.
        SetManagerInSlot(slot, nullptr);
    }
    // Takes what the slot loop left: the player settings and managers that sat in no slot.
    ForEachLiveObject([](Object& object) { DestroyObjectUnlocked(&object); });
    // Slot 0's player settings went with the rest: no slot may point at a destroyed manager.
    SetManagerInSlot(kPlayerSettingsSlot, nullptr);

    if (ApplicationShell* shell = GetApplicationShell())
        shell->WaitForScreenshotWriter();
    // Creation stays blocked until the screenshot writer has been waited for.
    UnlockObjectCreation();
}

void UnloadFileObjects(const std::string& path)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    if (manager == nullptr)
        return;
    std::set<int32_t> ids;
    // The IDs are fetched before the object-creation lock is taken, in keeping with the lock order
    // that DestroyAllObjects follows: the persistent manager is not called while that lock is
    // held.
    manager->GetLoadedInstanceIDsOfFile(path, ids);
    LockObjectCreation();
    // An ID may no longer have a live object, so each is looked up before it is destroyed.
    for (int32_t instanceID : ids)
        if (Object* object = FindObjectByInstanceIDNoLock(instanceID))
            DestroyObjectUnlocked(object);
    // Released before the stream is unloaded, for the same lock order. The objects are gone by
    // then, so the file's IDs can be forgotten.
    UnlockObjectCreation();
    manager->UnloadStream(path);
}
