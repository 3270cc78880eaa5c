#pragma once

#include <cstdint>

#include "Runtime/Math/Vector3.h"

// An off-mesh link as scripts see it (40 bytes, no pointers); all zero when there is none.
struct OffMeshLinkData
{
    int32_t valid;
    int32_t activated;
    int32_t ownerInstanceID; // the OffMeshLink component, 0 when none
    int32_t linkType;
    Vector3f startPosition;
    Vector3f endPosition;
};
static_assert(sizeof(OffMeshLinkData) == 40);
