#pragma once

// The whole-folder fuzz target: a data folder made of the input's files, started, loaded and run as
// the player runs it, then destroyed. The engine's statics and the scripting runtime start once per
// process (the runtime cannot start twice); each input then goes through the player's start
// (PlayerInitEngineNoGraphics, PlayerInitEngineGraphics), the first level's load, which integrates
// and awakes its objects, one frame, a replacing load of the level file "level0" when the input has
// one and a frame in it, and the destruction of every object, manager and the persistent manager.
// No graphics device and no application shell: the frame renders nothing.
//
// After the frames, every resource path of the resource table is loaded as Resources.Load loads
// it, and every built-in resource as the engine asks for it.
//
// Input layout: up to seven files, each a little-endian 32-bit size followed by that many bytes, in
// the order "mainData", "sharedassets0.assets" (the first level's shared assets; the first level
// itself lives in mainData), "level0" (the file of the build's second level),
// "sharedassets1.assets", "resources.assets" and the two built-in resource files. A size beyond
// what is left is cut to it; a file the input does not reach, or of no bytes, is not written. A
// data folder of the data builder packs as its files in that order.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerControl.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Common/ScriptingHostForTests.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace DataFolderFuzz
{
constexpr int kFileCount = 7;
inline const char* const kFileNames[kFileCount] = {"mainData",         "sharedassets0.assets",    "level0",
                                                   "sharedassets1.assets", "resources.assets", "vezer default resources",
                                                   "Resources/vezer_builtin_extra"};
constexpr int kResourcesFile = 4;

// The files of a folder by the index of their names; absent files have no entry past the end.
using Files = std::vector<std::vector<uint8_t>>;

inline Files SplitInput(const uint8_t* data, size_t size)
{
    Files files;
    size_t at = 0;
    while (files.size() < size_t(kFileCount) && size - at >= 4)
    {
        const uint32_t stated = uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 | uint32_t(data[at + 3]) << 24;
        at += 4;
        const size_t length = std::min<size_t>(stated, size - at);
        files.emplace_back(data + at, data + at + length);
        at += length;
    }
    return files;
}

inline std::vector<uint8_t> JoinInput(const Files& files)
{
    std::vector<uint8_t> bytes;
    for (const std::vector<uint8_t>& file : files)
    {
        const uint32_t length = uint32_t(file.size());
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(length >> shift));
        bytes.insert(bytes.end(), file.begin(), file.end());
    }
    return bytes;
}

// The process's bundle: <bundle>/Data is the data folder, its "Managed" a link to the build's
// managed assemblies. Removed when the process ends.
struct Runtime
{
    std::string bundle;
    std::string dataFolder;
    bool scripting = false;
};

inline Runtime& GetRuntime()
{
    static Runtime runtime = [] {
        Runtime made;
        char pattern[] = "/tmp/vezer-fuzz-folder-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        made.bundle = pattern;
        made.dataFolder = JoinPath(made.bundle, "Data");
        const std::string managed = std::string(VEZER_BUILD_DIR) + "/Data/Managed";
        if (!MakeDirectories(JoinPath(made.dataFolder, "Resources")) || symlink(managed.c_str(), JoinPath(made.dataFolder, "Managed").c_str()) != 0)
            std::abort();
        InitEngineStatics();
        InstallScriptingHost();
        SetPlayerControl(&GetScriptedPlayerControl());
        made.scripting = InitializeScriptingRuntime(std::vector<std::string>{managed}, managed, 0, nullptr);
        if (made.scripting)
            RegisterStrippedInternalCalls();
        return made;
    }();
    static bool s_RemoveAtExit = [] {
        std::atexit([] { DeleteTree(GetRuntime().bundle); });
        return true;
    }();
    (void)s_RemoveAtExit;
    return runtime;
}

// What one run reached.
struct Outcome
{
    bool started = false;
    bool loadedLevelFile = false;
};

// Every entry of the resource table through the single resource load, and every built-in resource.
inline void LoadEveryResource()
{
    if (ResourceManager* manager = GetResourceManagerSlot())
    {
        std::vector<std::string> paths;
        for (ResourceManager::iterator it = manager->GetContainer().first; it != manager->GetContainer().second; ++it)
            paths.push_back(it->first);
        for (const std::string& path : paths)
            if (GetResourceManagerSlot() != nullptr)
                GetResourceManagerSlot()->FindResource(path, kClassObject);
    }
    const std::vector<BuiltinResourceTable::Entry> builtins = GetBuiltinResourceTable().GetEntries();
    for (const BuiltinResourceTable::Entry& entry : builtins)
        ResourceManager::GetBuiltinResource(entry.classID, entry.name);
}

// Writes the folder, starts, loads, runs and destroys as above.
inline Outcome RunFolder(const Files& files)
{
    Runtime& runtime = GetRuntime();
    for (int i = 0; i < kFileCount; ++i)
    {
        const std::string path = JoinPath(runtime.dataFolder, kFileNames[i]);
        std::remove(path.c_str());
        if (size_t(i) < files.size() && !files[i].empty())
            WriteBytesToFile(files[i].data(), files[i].size(), path);
    }

    Outcome outcome;
    outcome.started = PlayerInitEngineNoGraphics(runtime.dataFolder, runtime.bundle) && PlayerInitEngineGraphics(false);
    if (outcome.started)
    {
        PlayerLoadFirstLevel();
        PlayerLoop(false, true, nullptr);
        if (files.size() > 2 && !files[2].empty())
        {
            PreloadLevelOperation* operation =
                LoadLevelAsync(kFileNames[2], kFileNames[3], 1, kLoadLevelReplacing, true, GetPlayerLevelLoadFinisher());
            PreloadScheduler::Get().WaitForAll();
            operation->Release();
            outcome.loadedLevelFile = ApplicationGetLoadedLevel() == 1;
            PlayerLoop(false, true, nullptr);
        }
        LoadEveryResource();
    }
    // What a failed start frees is everything a run made: the objects, the managers, the loads and
    // the persistent manager. The scripting runtime and the class tables stay for the next input.
    CleanUpAfterFailedStart();
    ResetPlayerStateForTests();
    // Script objects the run left behind are finalised now, with the engine records they hold.
    CollectManagedGarbageAndWaitForFinalizers();
    return outcome;
}
// The demo's folder: the whole-folder corpus input "demo".
inline const Files& DemoFolder()
{
    static const Files demo = [] {
        std::string bytes;
        ReadTextFile(bytes, std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/data_folder/demo");
        return SplitInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }();
    return demo;
}
} // namespace DataFolderFuzz

inline int FuzzDataFolder(const uint8_t* data, size_t size)
{
    DataFolderFuzz::RunFolder(DataFolderFuzz::SplitInput(data, size));
    return 0;
}

// Any bytes as the data folder's "resources.assets", the rest of the folder the demo's (the
// whole-folder corpus input "demo"): the player starts, runs and loads every resource.
inline int FuzzResourcesLoad(const uint8_t* data, size_t size)
{
    DataFolderFuzz::Files files = DataFolderFuzz::DemoFolder();
    files.resize(DataFolderFuzz::kFileCount);
    files[DataFolderFuzz::kResourcesFile].assign(data, data + size);
    DataFolderFuzz::RunFolder(files);
    return 0;
}
