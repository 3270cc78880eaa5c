#pragma once

// The terrain asset: the height map, the splat, tree and detail databases, and the game objects
// that use it. Every change is announced to its users with the engine message "OnTerrainChanged"
// and one of the TerrainChangedFlags below. Main thread, except the loading-thread awake, which
// touches only the splat and detail databases and sends nothing.

#include <set>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TreeDatabase.h"

class GameObject;

// Hide flags of the objects terrain code makes for its own use (materials, the base map): hidden,
// never saved, not editable; their owner destroys them.
constexpr int kTerrainObjectHideFlags = 13;

// The parameter of "OnTerrainChanged": one value per notification.
enum TerrainChangedFlags
{
    kTerrainChangedHeightmap = 1,        // heights, resolution or size changed; LOD data current
    kTerrainChangedTrees = 2,            // tree instances changed
    kTerrainChangedDelayedHeightmap = 4, // heights changed, patch errors not yet recomputed
    kTerrainChangedReload = 8,           // reload everything derived from the data
    kTerrainChangedDetail = 16,          // a detail layer changed
    kTerrainChangedWillBeDestroyed = 256,
};

class TerrainData : public NamedObject
{
public:
    static constexpr int kClassID = kClassTerrainData;

    TerrainData(MemoryLabel label, ObjectCreationMode mode);
    // Tells the users it is going away (256) before any member is torn down.
    ~TerrainData() override;
    int GetClassID() const override { return kClassID; }
    // The named object's fields, then m_SplatDatabase, m_DetailDatabase (with the tree lists) and
    // m_Heightmap.
    DECLARE_OBJECT_SERIALIZE()

    // A damaged height map is refused (logged, naming this data and the field) and replaced by a
    // flat one; then the databases awake, the users are told to reload.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void AwakeOnLoadingThread() override;

    Heightmap& GetHeightmap() { return m_Heightmap; }
    const Heightmap& GetHeightmap() const { return m_Heightmap; }
    SplatDatabase& GetSplatDatabase() { return m_SplatDatabase; }
    TreeDatabase& GetTreeDatabase() { return m_TreeDatabase; }
    const TreeDatabase& GetTreeDatabase() const { return m_TreeDatabase; }
    DetailDatabase& GetDetailDatabase() { return m_DetailDatabase; }

    // The users: game-object instance IDs (0 for none), ascending. AddUser: whether it was new;
    // RemoveUser: how many were removed.
    bool AddUser(GameObject* gameObject);
    int RemoveUser(GameObject* gameObject);
    bool HasUser(GameObject* gameObject) const;
    const std::set<int>& GetUsers() const { return m_Users; }
    // "OnTerrainChanged" with the flags to every live user, in ascending instance ID; gone game
    // objects are skipped and kept.
    void NotifyUsers(int flags);

    // The height queries in normalised terrain coordinates.
    float GetInterpolatedHeight(float u, float v) const { return m_Heightmap.GetInterpolatedHeight(u, v); }
    Vector3f GetInterpolatedNormal(float u, float v) const { return m_Heightmap.GetInterpolatedNormal(u, v); }
    float GetSteepness(float u, float v) const { return m_Heightmap.GetSteepness(u, v); }

private:
    SplatDatabase m_SplatDatabase;
    TreeDatabase m_TreeDatabase;
    DetailDatabase m_DetailDatabase;
    Heightmap m_Heightmap;
    std::set<int> m_Users;
};

void RegisterTerrainDataClassID();
