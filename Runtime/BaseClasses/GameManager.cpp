/*
 * Keeps the process-wide table that pairs each manager slot with the object filling it and the
 * class ID expected there. Startup fills the class IDs from the slot names, SetManagerInSlot
 * stores the managers, and a manager's destructor takes it out again. The three registration
 * functions hand over callbacks that register the manager base classes.
 */
#include "Runtime/BaseClasses/GameManager.h"

#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
// The list macro turns each name into a string, so entry 0 is "PlayerSettings" and entry 21
// "NavMeshSettings", in step with the ManagerSlot enum built from the same list.
const char* const kManagerSlotClassNames[kManagerSlotCount] = {
#define VEZER_MANAGER_SLOT_NAME(name) #name,
    VEZER_MANAGER_SLOTS(VEZER_MANAGER_SLOT_NAME)
#undef VEZER_MANAGER_SLOT_NAME
};

// Zeroed before any code runs (static storage).
ManagerSlots gManagerSlots;
const bool gIsPlayMode = true;
}

GameManager::~GameManager()
{
    // The whole table is scanned, since a manager does not record its slot and SetManagerInSlot
    // lets one object sit in several.
    for (Object*& manager : gManagerSlots.managers)
        if (manager == this)
            manager = nullptr;
}

void FillManagerClassIDs(ManagerSlots& table)
{
    for (int& classID : table.classIDs)
        classID = -1;
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
        table.classIDs[slot] = ClassIDOfNameCString(kManagerSlotClassNames[slot]);
}

void InitializeManagerClassIDs() { FillManagerClassIDs(gManagerSlots); }

Object* GetManagerInSlot(int slot) { return gManagerSlots.managers[slot]; }
Object* GetManagerInSlotRaw(int slot) { return gManagerSlots.managers[slot]; }
Object* GetGameManager(int slot) { return gManagerSlots.managers[slot]; }
void SetManagerInSlot(int slot, Object* manager) { gManagerSlots.managers[slot] = manager; }
ManagerSlots& GetManagerSlots() { return gManagerSlots; }

const char* ManagerSlotClassName(int slot)
{
    // Unlike the slot accessors above, this checks the range: -1 or 22 gives an empty string.
    return slot >= 0 && slot < kManagerSlotCount ? kManagerSlotClassNames[slot] : "";
}

bool IsPlayMode() { return gIsPlayMode; }

void RegisterGameManagerClassID()
{
    RegisterClassCallbacks(kClassGameManager, [] { RegisterEngineClass<GameManager>(); }, nullptr, nullptr, nullptr);
}

void RegisterLevelGameManagerClassID()
{
    RegisterClassCallbacks(kClassLevelGameManager, [] { RegisterEngineClass<LevelGameManager>(); }, nullptr, nullptr, nullptr);
}

void RegisterGlobalGameManagerClassID()
{
    RegisterClassCallbacks(kClassGlobalGameManager, [] { RegisterEngineClass<GlobalGameManager>(); }, nullptr, nullptr, nullptr);
}

IMPLEMENT_OBJECT_SERIALIZE(LevelGameManager)
IMPLEMENT_OBJECT_SERIALIZE(GlobalGameManager)

template<class TransferFunction>
void LevelGameManager::Transfer(TransferFunction& transfer)
{
}

template<class TransferFunction>
void GlobalGameManager::Transfer(TransferFunction& transfer)
{
}
