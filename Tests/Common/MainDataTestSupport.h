#pragma once

// A "mainData" that an engine start can read: the managers of the slots the start reads before
// the graphics (player settings, input manager, build settings, graphics and quality settings,
// those this program has, less leftOutSlot) at local identifier slot + 1, with their default values. For a process
// that has not started the engine yet: registers the engine's classes (the start does it again),
// so register a test's own classes before. The managers made for the file are destroyed again.

#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Misc/RegisterEngineClasses.h"
#include "Runtime/Serialize/SerializedFileWriter.h"

inline bool WritePreloadedManagersFile(const std::string& path, int leftOutSlot = -1)
{
    RegisterEngineClasses();
    RunClassRegistration();
    InitializeManagerClassIDs();
    SerializedFileWriter writer;
    std::vector<Object*> managers;
    for (int slot : {kPlayerSettingsSlot, kInputManagerSlot, kBuildSettingsSlot, kGraphicsSettingsSlot, kQualitySettingsSlot})
    {
        const int classID = slot != leftOutSlot ? GetManagerSlots().classIDs[slot] : -1;
        Object* manager = classID != -1 ? CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault) : nullptr;
        if (manager == nullptr)
            continue;
        manager->Reset();
        writer.AddObject(slot + 1, *manager);
        managers.push_back(manager);
    }
    const bool written = writer.WriteToFile(path);
    for (Object* manager : managers)
        DestroyObjectNow(manager);
    return written;
}
