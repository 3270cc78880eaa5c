#pragma once

// The fields of a network instantiation after its call header, in the state packer's full form:
// the group (int), the prefab's asset identity (four ints), the component index (char; 255 for the
// game object itself), position, rotation, the number of view identifiers (int) and the
// identifiers in wire form.

#include <cstdint>
#include <vector>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkViewID.h"

class BitStream;

struct NetworkInstantiateParameters
{
    static constexpr uint8_t kWholeGameObject = 255;

    int32_t group = 0;
    NetworkAssetGUID guid;
    uint8_t componentIndex = kWholeGameObject;
    Vector3f position = Vector3f(0, 0, 0);
    Quaternionf rotation = Quaternionf(0, 0, 0, 1);
    std::vector<NetworkViewID> viewIDs;

    void Write(BitStream& stream) const;
    // The group alone, then the rest; false when the stream does not hold them (the count must fit
    // the bits left, at least 16 an identifier).
    bool ReadGroup(BitStream& stream);
    bool ReadAfterGroup(BitStream& stream);
};
