/*
 * Ties the terrain's databases and height map into one asset and tells the game objects using it
 * about changes. Loading runs in two steps: AwakeOnLoadingThread prepares the base map and detail
 * atlas, then AwakeAfterLoad validates, finishes that work and sends the reload message. Without
 * the threaded step the main-thread awake does the base map itself. Users are held as instance
 * IDs, so the set never holds a dangling pointer.
 */
#include "Runtime/Terrain/TerrainData.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Terrain/TerrainManager.h"

// Members are built in the header's declaration order, so the tree database exists before the
// detail database receives its address, and is destroyed after it.
TerrainData::TerrainData(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_SplatDatabase(this), m_TreeDatabase(this), m_DetailDatabase(this, &m_TreeDatabase), m_Heightmap(this)
{
}

TerrainData::~TerrainData()
{
    // Before any member is torn down: a user's handler may still read the data.
    NotifyUsers(kTerrainChangedWillBeDestroyed);
    m_Users.clear();
}

IMPLEMENT_OBJECT_SERIALIZE(TerrainData)

template<class TransferFunction>
void TerrainData::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_SplatDatabase, "m_SplatDatabase");
    transfer.Transfer(m_DetailDatabase, "m_DetailDatabase");
    transfer.Transfer(m_Heightmap, "m_Heightmap");
}

template void TerrainData::Transfer(BinaryWriteTransfer& transfer);
template void TerrainData::Transfer(BinaryReadTransfer& transfer);
template void TerrainData::Transfer(PPtrRemapTransfer& transfer);
template void TerrainData::Transfer(TypeTreeTransfer& transfer);

void TerrainData::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeAfterLoad(mode);
    // Validation comes first, so that the refreshes and the users' handlers below meet repaired
    // data.
    m_Heightmap.ValidateAfterLoad(GetName(), GetInstanceID());
    m_DetailDatabase.ValidateAfterLoad(GetName(), GetInstanceID());
    m_SplatDatabase.AwakeFromLoad(mode);
    m_DetailDatabase.SetPrototypesDirty();
    if ((mode & kDidLoadThreaded) != 0)
        m_DetailDatabase.RefreshPrototypesIfDirty();
    m_TreeDatabase.RefreshPrototypes();
    NotifyUsers(kTerrainChangedReload);
    m_Heightmap.AwakeHeightField();
    // After a threaded load the base map is already computed and only needs its upload; otherwise
    // it is computed here if dirty.
    if ((mode & kDidLoadThreaded) != 0)
        m_SplatDatabase.UploadBasemap();
    else
        m_SplatDatabase.RecalculateBasemapIfDirty();
}

void TerrainData::AwakeOnLoadingThread()
{
    // Built unregistered; the main-thread awake registers and uploads it. Textures not yet in
    // memory are loaded from here as this thread's loads are: the main thread integrates them.
    m_SplatDatabase.RecalculateBasemap(false);
    m_DetailDatabase.SetPrototypesDirty();
    m_DetailDatabase.PrepareAtlasOnLoadingThread();
}

bool TerrainData::AddUser(GameObject* gameObject)
{
    // A null game object is stored as ID 0, which counts as a user here but is passed over by
    // NotifyUsers.
    return m_Users.insert(gameObject != nullptr ? gameObject->GetInstanceID() : 0).second;
}

int TerrainData::RemoveUser(GameObject* gameObject)
{
    return int(m_Users.erase(gameObject != nullptr ? gameObject->GetInstanceID() : 0));
}

bool TerrainData::HasUser(GameObject* gameObject) const
{
    return m_Users.count(gameObject != nullptr ? gameObject->GetInstanceID() : 0) != 0;
}

void TerrainData::NotifyUsers(int flags)
{
    // A copy: a handler may add or remove users.
    const std::set<int> users = m_Users;
    // A user removed by a handler during the loop still gets this message, and one added waits for
    // the next. Looking up each ID only when its turn comes skips an object that an earlier
    // handler destroyed.
    for (int instanceID : users)
    {
        GameObject* gameObject = instanceID != 0 ? FindObjectByInstanceIDAs<GameObject>(instanceID) : nullptr;
        if (gameObject == nullptr)
            continue;
        MessageData data = MessageData::FromInt(flags);
        BroadcastEngineMessage(*gameObject, kOnTerrainChanged, data);
    }
}

void RegisterTerrainDataClassID()
{
    RegisterClassCallbacks(TerrainData::kClassID, [] { RegisterEngineClass<TerrainData>(); }, InitializeTerrainManager, nullptr, CleanupTerrainManager);
}
