#pragma once

#include <string>

class LoadedObjectQueue;

// What the preload scheduler's operations hand to the code above the loader on the main thread:
// the level that the loading thread has read is made live (the loaded objects' integration, the
// previous level's unload, the scripts' notice), and the unload of unused assets runs. The player
// implements it and passes it to every operation it queues; it must outlive the operation.
class LevelLoadFinisher
{
public:
    // A replacing load: the level's objects are in the queue, read from levelPath.
    virtual void FinishReplacingLevelLoad(int levelIndex, const std::string& levelPath, LoadedObjectQueue& queue) = 0;
    // An additive load: the objects join the live level.
    virtual void FinishAdditiveLevelLoad(const std::string& levelPath, LoadedObjectQueue& queue) = 0;
    // The first level, read from the global managers' file.
    virtual void FinishFirstLevelLoad(LoadedObjectQueue& queue) = 0;
    // Destroys the assets nothing references any more.
    virtual void UnloadUnusedAssets() = 0;

protected:
    ~LevelLoadFinisher() = default;
};
