#pragma once

// The data builder tests' fixture: each test builds into a folder of its own (named after the
// test), and what a persistent manager loaded from it is destroyed, with the manager, at the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/File.h"

// Runs a shell command; its standard output (and whatever the command sends there) goes into
// output. Answers its exit status, or -1 when it could not run or did not exit.
inline int RunShellCommand(const std::string& command, std::string& output)
{
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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

    // The first object of class T in the folder's "sharedassets0.assets", loaded through a new
    // persistent manager over the files the builder wrote; null when there is none.
    template<class T>
    T* LoadSharedAsset(const std::vector<std::string>& files)
    {
        InitPersistentManager(2);
        for (const std::string& name : files)
            GetPersistentManager().SetPathRemap(name, m_Folder + "/" + name);
        GetPersistentManager().SetPathRemap("library/vezer default resources", m_Folder + "/vezer default resources");
        SerializedFile* stream = GetPersistentManager().GetStreamByName("sharedassets0.assets");
        if (stream == nullptr)
            return nullptr;
        for (const ObjectTableEntry& entry : stream->GetObjectTable())
            if (auto* object = dynamic_cast<T*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("sharedassets0.assets", entry.pathId))))
                return object;
        return nullptr;
    }

    std::string m_Folder;

private:
    const char* m_Prefix;
};
