#pragma once

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/SerializeMacros.h"

// The engine's singletons that are saved with the project (global managers, read from the main data
// at start-up) or with each scene (level managers). Each has a fixed manager slot from which every
// subsystem fetches it.

// X(slot class name), in slot order: slots 0..16 hold global managers, 17..21 level managers.
#define VEZER_MANAGER_SLOTS(X) \
    X(PlayerSettings) \
    X(InputManager) \
    X(TagManager) \
    X(AudioManager) \
    X(ScriptMapper) \
    X(MonoManager) \
    X(GraphicsSettings) \
    X(TimeManager) \
    X(AnimationManager) \
    X(DelayedCallManager) \
    X(PhysicsManager) \
    X(BuildSettings) \
    X(QualitySettings) \
    X(ResourceManager) \
    X(NetworkManager) \
    X(MasterServerInterface) \
    X(NavMeshLayers) \
    X(SceneSettings) \
    X(RenderSettings) \
    X(HaloManager) \
    X(LightmapSettings) \
    X(NavMeshSettings)

// kPlayerSettingsSlot = 0 ... kNavMeshSettingsSlot = 21
enum ManagerSlot : int
{
#define VEZER_MANAGER_SLOT_CONSTANT(name) k##name##Slot,
    VEZER_MANAGER_SLOTS(VEZER_MANAGER_SLOT_CONSTANT)
#undef VEZER_MANAGER_SLOT_CONSTANT
    kManagerSlotCount,
    kFirstLevelManagerSlot = kSceneSettingsSlot,
};
static_assert(kManagerSlotCount == 22 && kFirstLevelManagerSlot == 17);

class GameManager : public Object
{
public:
    static constexpr int kClassID = kClassGameManager;

    GameManager(MemoryLabel label, ObjectCreationMode mode) : Object(label) {}
    // Clears every slot that holds this manager, so a destroyed manager is never found through one.
    ~GameManager() override;
    int GetClassID() const override { return kClassID; }

    // Hooks the player calls on the network manager and the master-server interface; each does
    // nothing here.
    virtual void NetworkOnApplicationQuit() {}  // at quit
    virtual void NetworkUpdate() {}             // once per frame after the scripts' Update
};

// Per-scene managers.
class LevelGameManager : public GameManager
{
public:
    static constexpr int kClassID = kClassLevelGameManager;
    LevelGameManager(MemoryLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}
    int GetClassID() const override { return kClassID; }
    const char* GetName() const override { return ObjectClassName(this).c_str(); }

    // The field walk, run by the four transfer operations (GameManager.cpp): no fields of its own..
    DECLARE_OBJECT_SERIALIZE()
};

// One per application.
class GlobalGameManager : public GameManager
{
public:
    static constexpr int kClassID = kClassGlobalGameManager;
    GlobalGameManager(MemoryLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}
    int GetClassID() const override { return kClassID; }
    const char* GetName() const override { return ObjectClassName(this).c_str(); }

    // The field walk, run by the four transfer operations (GameManager.cpp): no fields of its own..
    DECLARE_OBJECT_SERIALIZE()
};

// The manager slot table: 22 managers (none while empty), then the class each slot expects (-1 for
// none). Read without locking from any thread once filled.
struct ManagerSlots
{
    Object* managers[kManagerSlotCount];
    int classIDs[kManagerSlotCount];
};

// Sets the expected class IDs to -1, then to the class ID of each slot's class name.
void FillManagerClassIDs(ManagerSlots& table);
// Fills the global table (engine start, after class registration and the message registry).
void InitializeManagerClassIDs();
// The slot is not range-checked; pass the slot constants.
Object* GetManagerInSlot(int slot);
Object* GetManagerInSlotRaw(int slot);
Object* GetGameManager(int slot);
void SetManagerInSlot(int slot, Object* manager);
ManagerSlots& GetManagerSlots();
// The slot class names in slot order.
const char* ManagerSlotClassName(int slot);

// True for the whole life of this program: code that behaves differently outside play always
// takes the play path.
bool IsPlayMode();

void RegisterGameManagerClassID();
void RegisterLevelGameManagerClassID();
void RegisterGlobalGameManagerClassID();
