#pragma once

// One tree on a terrain and one kind of tree. A TreeInstance is 36 bytes in memory, the layout of
// the scripts' TreeInstance, so whole arrays are copied bitwise both ways; its stored form is 32
// bytes (sortDistance is the renderer's scratch value and is not stored).

#include <cstdint>
#include <type_traits>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeTraits.h"

struct TreeInstance
{
    DECLARE_SERIALIZE_NO_PPTR(TreeInstance)
    static constexpr uint32_t kSerializeMinimumEncodedSize = 32;
    // Normalised terrain coordinates: x and z across the terrain, y the height over the height scale.
    Vector3f position;
    float widthScale;
    float heightScale;
    ColorRGBA32 color;
    ColorRGBA32 lightmapColor;
    int32_t index;
    float sortDistance;
};

static_assert(sizeof(TreeInstance) == 36 && std::is_trivially_copyable_v<TreeInstance> && std::is_standard_layout_v<TreeInstance>);

struct TreePrototype
{
    DECLARE_SERIALIZE(TreePrototype)
    PPtr<GameObject> prefab;
    float bendFactor = 1.0f;
};
