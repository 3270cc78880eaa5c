#pragma once

#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/NavMesh/PathFilter.h"
#include "Runtime/Serialize/SerializeTraits.h"

// One navigation layer (the area number of polygons): its name, default path cost and which of the
// two the user may edit (bit 1 the name, bit 2 the cost).
struct NavMeshLayerData
{
    DECLARE_SERIALIZE(NavMeshLayerData)
    std::string name;
    float cost = 1.0f;
    int editType = 3;
};

// The project's 32 navigation layers (manager slot 16): their names and the default costs that
// agents copy when they join the crowd and that scripts' path calculations use. Main thread.
class NavMeshLayers : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassNavMeshLayers;

    NavMeshLayers(MemoryLabel label, ObjectCreationMode mode);
    int GetClassID() const override { return kClassID; }
    // "Not Walkable", "Default" and "Jump" (cost 2), then 29 unnamed user layers.
    void Reset() override;
    // The 32 entries, "Built-in Layer 0".."2" then "User Layer 0".."28".
    DECLARE_OBJECT_SERIALIZE()

    // Layers 0..31; any other logs "Index out of bounds" (and the getter answers 0).
    void SetLayerCost(int layer, float cost);
    float GetLayerCost(int layer) const;
    // The first layer of that name, -1 when none.
    int GetLayerFromName(const std::string& name) const;
    const NavMeshLayerData& GetLayer(int layer) const { return m_Layers[layer]; }

private:
    NavMeshLayerData m_Layers[kNavLayerCount];
};

NavMeshLayers* GetNavMeshLayers();

void RegisterNavMeshLayersClassID();
