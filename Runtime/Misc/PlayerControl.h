#pragma once

// What the scripting API asks of the player (Runtime/Misc/Player): level loads by name or index,
// the loaded level, the unload of unused assets, the frame-rate target and running in the
// background. The player implements it (GetScriptedPlayerControl, Player.h) and its wiring
// installs it; without one installed (tools, engine tests) there are no levels, loads return none
// and the settings read their defaults. Main thread only.
#include <string>

class AsyncOperation;

class PlayerControl
{
public:
    // Resolves the level (a loaded streamed level "BuildPlayer-<name>" for index -1, else the build
    // settings' level of the name or index) and queues its load; the caller holds the first
    // reference of the operation. Null, with the build-settings error logged, for an unknown level.
    virtual AsyncOperation* LoadLevelAsync(const std::string& levelName, int levelIndex, bool additive, bool mustCompleteNextFrame) = 0;
    // Queues the collection of unused assets; the caller holds the first reference.
    virtual AsyncOperation* UnloadUnusedAssets() = 0;
    // -1 for none or a level loaded by stream name.
    virtual int GetLoadedLevel() = 0;
    virtual std::string GetLoadedLevelName() = 0;
    virtual int GetLevelCount() = 0;
    // An operation of the loading thread runs or is queued.
    virtual bool IsLoadingLevel() = 0;
    // A streamed level file "BuildPlayer-<name>" is loaded.
    virtual bool CanStreamedLevelBeLoadedByName(const std::string& levelName) = 0;
    virtual int GetTargetFrameRate() = 0;
    virtual void SetTargetFrameRate(int rate) = 0;
    virtual bool GetRunInBackground() = 0;
    virtual void SetRunInBackground(bool value) = 0;

protected:
    ~PlayerControl() = default;
};

// The installed player; null without one.
PlayerControl* GetPlayerControl();
// Installs the player (null: none); it must outlive its installation.
void SetPlayerControl(PlayerControl* player);
