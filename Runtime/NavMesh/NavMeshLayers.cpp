/*
 * Keeps the table of layer names and costs, fills it with defaults, transfers it and passes cost
 * changes on to the crowd. The constructor runs Reset, so lookups find a filled table before any
 * data is loaded. Only SetLayerCost reaches agents already in the crowd; Reset and Transfer change
 * the table alone.
 */
#include "Runtime/NavMesh/NavMeshLayers.h"

#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr int kBuiltinLayers = 3;
// The type-tree flag of a field the user may not edit.
constexpr int kNotEditableFlag = 0x10;
} // namespace

template<class TransferFunction>
void NavMeshLayerData::Transfer(TransferFunction& transfer)
{
    // editType is transferred last, so when reading, the flags of name and cost come from the
    // value held before, such as the one Reset set.
    transfer.Transfer(name, "name", (editType & 1) != 0 ? 0 : kNotEditableFlag);
    transfer.Transfer(cost, "cost", (editType & 2) != 0 ? 0 : kNotEditableFlag);
    transfer.Transfer(editType, "editType", kNotEditableFlag | 1);
}

NavMeshLayers::NavMeshLayers(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    Reset();
}

void NavMeshLayers::Reset()
{
    static const char* const kNames[kBuiltinLayers] = {"Not Walkable", "Default", "Jump"};
    for (int layer = 0; layer < kNavLayerCount; ++layer)
    {
        NavMeshLayerData& data = m_Layers[layer];
        data.name = layer < kBuiltinLayers ? kNames[layer] : "";
        data.cost = layer == 2 ? 2.0f : 1.0f;
        // Layer 0 gets 0 (neither field editable), layers 1 and 2 get 2 (cost only), the rest 3
        // (both).
        data.editType = layer == 0 ? 0 : layer < kBuiltinLayers ? 2 : 3;
    }
}

IMPLEMENT_OBJECT_SERIALIZE(NavMeshLayers)

template<class TransferFunction>
void NavMeshLayers::Transfer(TransferFunction& transfer)
{
    for (int layer = 0; layer < kNavLayerCount; ++layer)
    {
        // User layers are numbered from 0 again, so layer 5 is "User Layer 2".
        const std::string entry = layer < kBuiltinLayers ? Format("Built-in Layer %d", layer) : Format("User Layer %d", layer - kBuiltinLayers);
        transfer.Transfer(m_Layers[layer], entry.c_str());
    }
}

void NavMeshLayers::SetLayerCost(int layer, float cost)
{
    if (layer < 0 || layer >= kNavLayerCount)
    {
        ErrorString("Index out of bounds");
        return;
    }
    // The table is updated even without a manager. Agents in the crowd hold their own copies of
    // the costs, hence the second step.
    m_Layers[layer].cost = cost;
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->SetLayerCostForAllAgents(layer, cost);
}

float NavMeshLayers::GetLayerCost(int layer) const
{
    if (layer < 0 || layer >= kNavLayerCount)
    {
        ErrorString("Index out of bounds");
        return 0.0f;
    }
    return m_Layers[layer].cost;
}

int NavMeshLayers::GetLayerFromName(const std::string& name) const
{
    // The match is exact, case included; of duplicate names the lowest layer wins.
    for (int layer = 0; layer < kNavLayerCount; ++layer)
        if (m_Layers[layer].name == name)
            return layer;
    return -1;
}

NavMeshLayers* GetNavMeshLayers()
{
    return static_cast<NavMeshLayers*>(GetManagerInSlot(kNavMeshLayersSlot));
}

void RegisterNavMeshLayersClassID()
{
    RegisterClassCallbacks(NavMeshLayers::kClassID, [] { RegisterEngineClass<NavMeshLayers>(); }, nullptr, nullptr, nullptr);
}
