/*
 * Owns a level's occlusion block and lends it to the renderer scene. Reading turns the stored
 * bytes into a runtime block; AwakeAfterLoad then copies the pointer, the query mode and the
 * resolved renderers into m_Source and gives the scene that member's address. The scene thus
 * points into this object, so AwakeAfterLoad has to follow a change of the data, and the
 * destructor withdraws the pointer before the block goes.
 */
#include "Runtime/Camera/SceneSettings.h"

#include "External/OcclusionCulling/OcclusionRuntime.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Serialize/SerializeUtility.h"

SceneSettings::~SceneSettings()
{
    if (RendererScene* scene = GetRendererScenePtr())
    {
        // Another settings object may have offered its own source since; that one stays bound.
        if (scene->GetOcclusionSource() == &m_Source)
        {
            scene->MarkForRebuild();
            scene->SetOcclusionSource(nullptr);
        }
    }
    FreeData();
}

void SceneSettings::FreeData()
{
    if (m_PVSData != nullptr)
        GetOcclusionRuntime().FreeData(m_PVSData);
    // Null stands for no data, so a second call does nothing.
    m_PVSData = nullptr;
}

void SceneSettings::SetOcclusionData(const std::vector<uint8_t>& bytes)
{
    FreeData();
    if (!bytes.empty())
        m_PVSData = GetOcclusionRuntime().LoadData(bytes.data(), bytes.size());
}

IMPLEMENT_OBJECT_SERIALIZE(SceneSettings)

template<class TransferFunction>
void SceneSettings::Transfer(TransferFunction& transfer)
{
    // Remapping concerns object references only, so the block and the query mode are left out.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
        transfer.Transfer(m_PVSPortalsArray, "m_PVSPortalsArray");
        return;
    }
    else
    {
        std::vector<uint8_t> bytes;
        if constexpr (!TransferFunction::IsReading())
        {
            // Without a block the array goes out empty, and reading it back gives no block.
            if (m_PVSData != nullptr)
            {
                bytes.resize(GetOcclusionRuntime().GetDataSize(m_PVSData));
                if (!bytes.empty())
                    GetOcclusionRuntime().CopyData(m_PVSData, bytes.data());
            }
        }
        transfer.Transfer(bytes, "m_PVSData");
        // The byte array can end at any offset, so reader and writer must both pad here to agree
        // on where m_QueryMode starts.
        transfer.Align();
        if constexpr (TransferFunction::IsReading())
            SetOcclusionData(bytes);
        transfer.Transfer(m_QueryMode, "m_QueryMode");
        transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
        transfer.Transfer(m_PVSPortalsArray, "m_PVSPortalsArray");
    }
}

// The template's body is visible only in this file, so each transfer type needs its instantiation
// here.
template void SceneSettings::Transfer(BinaryWriteTransfer& transfer);
template void SceneSettings::Transfer(BinaryReadTransfer& transfer);
template void SceneSettings::Transfer(PPtrRemapTransfer& transfer);
template void SceneSettings::Transfer(TypeTreeTransfer& transfer);

void SceneSettings::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    LevelGameManager::AwakeAfterLoad(mode);
    m_Source.data = m_PVSData;
    m_Source.queryMode = int(m_QueryMode);
    m_Source.objects.clear();
    for (const PPtr<Renderer>& reference : m_PVSObjectsArray)
    {
        Renderer* renderer = reference;
        // A missing renderer is kept as null so that indices still match m_PVSObjectsArray.
        m_Source.objects.push_back(renderer != nullptr ? static_cast<BaseRenderer*>(renderer) : nullptr);
    }
    m_Source.portalCount = int(m_PVSPortalsArray.size());
    // Looks the portal up when called, so it must not outlive this object. A missing portal
    // answers false and leaves open untouched.
    m_Source.bindPortal = [this](int portal, int gate, bool& open) {
        OcclusionPortal* found = m_PVSPortalsArray[size_t(portal)];
        if (found == nullptr)
            return false;
        found->SetPortalIndex(gate);
        open = found->IsOpen();
        return true;
    };
    if (RendererScene* scene = GetRendererScenePtr())
    {
        scene->SetOcclusionSource(&m_Source);
        scene->MarkForRebuild();
    }
}

SceneSettings* GetSceneSettingsPtr()
{
    return static_cast<SceneSettings*>(GetManagerInSlot(kSceneSettingsSlot));
}

void RegisterSceneSettingsClassID()
{
    RegisterClassCallbacks(SceneSettings::kClassID, [] { RegisterEngineClass<SceneSettings>(); }, StartRendererSceneModule, nullptr,
                           EndRendererSceneModule);
}
