// A replacing level load of 10,000 game objects (100 roots of 100 game objects each, every one with
// its Transform): the loading thread reads the level file, the main thread unloads the previous copy
// of the level, registers and wakes the new one and runs the clean-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/ThreadTimes.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Serialize/SaveAndLoadHelper.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/StaticInitList.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
constexpr int kRoots = 100;
constexpr int kPerRoot = 100;

std::string gFolder;

// The CPU time in seconds of this process's thread of the given name (0 when there is none), from
// the kernel's scheduler statistics.
double CpuSecondsOfThreadNamed(const char* name)
{
    double seconds = 0.0;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return seconds;
    while (dirent* task = readdir(tasks))
    {
        if (task->d_name[0] == '.')
            continue;
        const std::string folder = std::string("/proc/self/task/") + task->d_name + "/";
        char comm[64] = {};
        if (std::FILE* file = std::fopen((folder + "comm").c_str(), "r"))
        {
            if (std::fgets(comm, sizeof(comm), file) == nullptr)
                comm[0] = 0;
            std::fclose(file);
        }
        comm[std::strcspn(comm, "\n")] = 0;
        if (std::strcmp(comm, name) != 0)
            continue;
        if (std::FILE* file = std::fopen((folder + "schedstat").c_str(), "r"))
        {
            unsigned long long onCpu = 0;
            if (std::fscanf(file, "%llu", &onCpu) == 1)
                seconds += double(onCpu) * 1e-9;
            std::fclose(file);
        }
    }
    closedir(tasks);
    return seconds;
}

void EnsureEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // As the player starts the engine: the thread's memory (the standard allocators) before the
    // static initialisers, so that objects are allocated where the player allocates them.
    SetUpCurrentThreadMemory();
    StartObjectModelForTests();
    InitPersistentManager(2);
    LoadedObjectQueue queue(kMemSerialization);
    AwakeLoadedManagers(queue);
}

// "level1" in a folder of its own, made the current directory.
void WriteLevel()
{
    gFolder = "/tmp/vezer_level_benchmark_" + std::to_string(getpid()) + "/";
    MakeDirectories(gFolder);
    SetCurrentDirectory(gFolder);
    SerializedFileWriter writer;
    std::vector<GameObject*> roots;
    int32_t pathId = 1;
    for (int r = 0; r < kRoots; ++r)
    {
        GameObject& root = CreateGameObjectWithComponents("root", "Transform", nullptr);
        roots.push_back(&root);
        writer.AddObject(pathId++, root);
        writer.AddObject(pathId++, *GetComponentExact(root, kClassTransform));
        for (int i = 1; i < kPerRoot; ++i)
        {
            GameObject& child = CreateGameObjectWithComponents("child", "Transform", nullptr);
            auto* transform = static_cast<Transform*>(GetComponentExact(child, kClassTransform));
            transform->SetParent(static_cast<Transform*>(GetComponentExact(root, kClassTransform)));
            writer.AddObject(pathId++, child);
            writer.AddObject(pathId++, *transform);
        }
    }
    writer.WriteToFile(gFolder + "level1");
    for (GameObject* root : roots)
        DestroyObjectChecked(root);
}

void BM_ReplacingLevelLoad10000GameObjects(benchmark::State& state)
{
    EnsureEngine();
    WriteLevel();
    ThreadTimes mainThread;
    std::vector<double> loadingCpuPerLoad;
    for (auto _ : state)
    {
        // Read outside the main thread's times; the loading thread is started by the first load
        // (its time before is 0).
        const double loadingStart = CpuSecondsOfThreadNamed("VezerPreload");
        const ThreadTimes start = ThreadTimes::Now();
        PreloadLevelOperation* operation =
            LoadLevelAsync("level1", "sharedassets1.assets", 1, kLoadLevelReplacing, false, GetPlayerLevelLoadFinisher());
        PreloadScheduler::Get().WaitForAll();
        operation->Release();
        mainThread += ThreadTimes::Now() - start;
        loadingCpuPerLoad.push_back(CpuSecondsOfThreadNamed("VezerPreload") - loadingStart);
    }
    const double loadingThreadCpu = std::accumulate(loadingCpuPerLoad.begin(), loadingCpuPerLoad.end(), 0.0);
    state.counters["game objects"] = double(FindAllObjectsOfClass(kClassGameObject, nullptr, false));
    // Wall time over the main thread's CPU time, and the main thread's share of sleeping or
    // blocked time (preemption on a loaded machine left out).
    state.counters["wall per main CPU"] = mainThread.cpu > 0 ? mainThread.wall / mainThread.cpu : 0;
    // The same without the main thread's own preemption, which a loaded machine adds to the wall
    // time (the loading thread's preemption stays in: the main thread waits through it).
    state.counters["unpreempted wall per main CPU"] = mainThread.cpu > 0 ? (mainThread.wall - mainThread.runQueue) / mainThread.cpu : 0;
    state.counters["main waiting share"] = mainThread.wall > 0 ? mainThread.Waiting() / mainThread.wall : 0;
    // The loading thread's CPU time over the main thread's: the part of the ratio above that the
    // read adds while the main thread waits for it.
    state.counters["loading CPU per main CPU"] = mainThread.cpu > 0 ? loadingThreadCpu / mainThread.cpu : 0;
    state.counters["loading CPU ms per load"] = state.iterations() > 0 ? loadingThreadCpu * 1e3 / double(state.iterations()) : 0;
    state.counters["main CPU ms per load"] = state.iterations() > 0 ? mainThread.cpu * 1e3 / double(state.iterations()) : 0;
    // The read's CPU time swings from load to load with where the scheduler puts the loading thread
    // relative to the main thread (whose caches hold the memory the read reuses): the median and
    // the fastest load show the spread.
    if (!loadingCpuPerLoad.empty())
    {
        std::sort(loadingCpuPerLoad.begin(), loadingCpuPerLoad.end());
        state.counters["loading CPU ms, median load"] = loadingCpuPerLoad[loadingCpuPerLoad.size() / 2] * 1e3;
        state.counters["loading CPU ms, fastest load"] = loadingCpuPerLoad.front() * 1e3;
    }
    PreloadScheduler::Destroy();
    UnloadCurrentLevel();
    DeletePathRecursively(gFolder);
}
BENCHMARK(BM_ReplacingLevelLoad10000GameObjects)->Unit(benchmark::kMillisecond)->UseRealTime();
// Loading one game object of 100,000 components (its Transform and mesh filters, which look for
// their renderer when they wake) against loading 100,000 game objects with their Transforms, in
// the same run: the counter "vs 100,000 game objects" is the first load's time over the second's.
constexpr int kManyCount = 100000;

std::string WriteManyLevel(const std::string& folder, const char* name, bool oneGameObject)
{
    SerializedFileWriter writer;
    std::vector<GameObject*> made;
    int32_t pathId = 1;
    if (oneGameObject)
    {
        GameObject& owner = CreateGameObjectWithComponents("owner", "Transform", nullptr);
        made.push_back(&owner);
        for (int i = 1; i < kManyCount; ++i)
        {
            // Listed without the add messages: each would reach every component added before.
            auto* filter = static_cast<MeshFilter*>(CreateObjectOfClass(MeshFilter::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            AddComponentToList(owner, *filter);
        }
        writer.AddObject(pathId++, owner);
        for (int i = 0; i < owner.GetComponentCount(); ++i)
            writer.AddObject(pathId++, *owner.GetComponentAtIndex(i));
    }
    else
        for (int i = 0; i < kManyCount; ++i)
        {
            GameObject& gameObject = CreateGameObjectWithComponents("single", "Transform", nullptr);
            made.push_back(&gameObject);
            writer.AddObject(pathId++, gameObject);
            writer.AddObject(pathId++, *GetComponentExact(gameObject, kClassTransform));
        }
    writer.WriteToFile(folder + name);
    for (GameObject* gameObject : made)
        DestroyObjectChecked(gameObject);
    return name;
}

double SecondsToLoadLevel(const std::string& name, int index)
{
    const auto start = std::chrono::steady_clock::now();
    PreloadLevelOperation* operation = LoadLevelAsync(name, "sharedassets" + std::to_string(index) + ".assets", index,
                                                      kLoadLevelReplacing, false, GetPlayerLevelLoadFinisher());
    PreloadScheduler::Get().WaitForAll();
    operation->Release();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LevelLoadOfOneGameObjectWith100000Components(benchmark::State& state)
{
    EnsureEngine();
    const std::string folder = "/tmp/vezer_components_benchmark_" + std::to_string(getpid()) + "/";
    MakeDirectories(folder);
    SetCurrentDirectory(folder);
    const std::string many = WriteManyLevel(folder, "level1", false);
    const std::string one = WriteManyLevel(folder, "level2", true);
    double anchorSeconds = 0, oneSeconds = 0;
    for (auto _ : state)
    {
        anchorSeconds += SecondsToLoadLevel(many, 1);
        oneSeconds += SecondsToLoadLevel(one, 2);
    }
    state.counters["vs 100,000 game objects"] = anchorSeconds > 0 ? oneSeconds / anchorSeconds : 0;
    state.counters["one game object ms"] = state.iterations() > 0 ? oneSeconds * 1e3 / double(state.iterations()) : 0;
    state.counters["100,000 game objects ms"] = state.iterations() > 0 ? anchorSeconds * 1e3 / double(state.iterations()) : 0;
    PreloadScheduler::Destroy();
    UnloadCurrentLevel();
    DeletePathRecursively(folder);
}
BENCHMARK(BM_LevelLoadOfOneGameObjectWith100000Components)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}
