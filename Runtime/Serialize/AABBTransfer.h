#pragma once

// The stored form of a Vector3f ("Vector3f" x, y, z, its node flagged 0x200000), of a quaternion
// ("Quaternionf" x, y, z, w, flagged the same) and of an AABB ("AABB" m_Center, m_Extent), for the
// classes that keep them in their fields.

#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

constexpr uint32_t kVectorTransferNodeFlag = 0x200000;

template<class TransferFunction>
void TransferVector3(TransferFunction& transfer, Vector3f& v, const char* name, uint32_t metaFlags = 0)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.BeginNode(name, "Vector3f", &v, kVectorTransferNodeFlag | metaFlags);
    transfer.Transfer(v.x, "x");
    transfer.Transfer(v.y, "y");
    transfer.Transfer(v.z, "z");
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.EndNode();
}

template<class TransferFunction>
void TransferQuaternion(TransferFunction& transfer, Quaternionf& q, const char* name)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.BeginNode(name, "Quaternionf", &q, kVectorTransferNodeFlag);
    transfer.Transfer(q.x, "x");
    transfer.Transfer(q.y, "y");
    transfer.Transfer(q.z, "z");
    transfer.Transfer(q.w, "w");
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.EndNode();
}

template<class TransferFunction>
void TransferAABB(TransferFunction& transfer, AABB& box, const char* name, uint32_t metaFlags)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.BeginNode(name, "AABB", &box, metaFlags);
    TransferVector3(transfer, box.m_Center, "m_Center");
    TransferVector3(transfer, box.m_Extent, "m_Extent");
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.EndNode();
}
