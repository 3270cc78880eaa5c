#pragma once

// The data builder tests' fixture: each test builds into a folder of its own (named after the
// test), and what a persistent manager loaded from it is destroyed, with the manager, at the end.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/File.h"

class DataBuilderFolderTest : public testing::Test
{
protected:
    explicit DataBuilderFolderTest(const char* prefix) : m_Prefix(prefix) {}

    void SetUp() override
    {
        m_Folder = testing::TempDir() + m_Prefix + std::to_string(getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name();
        DeletePathRecursively(m_Folder);
    }

    void TearDown() override
    {
        CloseLoadedFolder();
        DeletePathRecursively(m_Folder);
    }

    // Destroys what the persistent manager loaded, and the manager.
    void CloseLoadedFolder()
    {
        if (GetPersistentManagerPtr() != nullptr)
        {
            std::vector<Object*> objects;
            FindAllObjectsOfClassAsObjects(kClassObject, &objects, false);
            for (Object* object : objects)
                if (object->GetInstanceID() > 0)
                    DestroyObjectNow(object);
            PersistentManager::Destroy();
        }
    }

    std::string m_Folder;

private:
    const char* m_Prefix;
};
