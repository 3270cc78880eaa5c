#include "Runtime/Particles/ParticleSystem/CollisionModule.h"

#include <algorithm>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TransferNode.h"

namespace
{
constexpr float kMinParticleRadius = 0.01f;

// value within [0, high]; NaN as 0.
float ClampUnit(float value, float high) { return value >= 0.0f ? std::min(value, high) : 0.0f; }
} // namespace

template<class TransferFunction>
void CollisionModule::Transfer(TransferFunction& transfer)
{
    static const char* const kPlaneNames[kMaxPlanes] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
    TransferBase(transfer);
    transfer.Transfer(m_Type, "type");
    for (int i = 0; i < kMaxPlanes; ++i)
        transfer.Transfer(m_Planes[i], kPlaneNames[i]);
    transfer.Transfer(m_Dampen, "dampen");
    transfer.Transfer(m_Bounce, "bounce");
    transfer.Transfer(m_EnergyLossOnCollision, "energyLossOnCollision");
    transfer.Transfer(m_MinKillSpeed, "minKillSpeed");
    transfer.Transfer(m_ParticleRadius, "particleRadius");
    transfer.Align();
    TransferNode(transfer, &m_CollidesWith, "collidesWith", "BitField", 0, [&] { transfer.Transfer(m_CollidesWith, "m_Bits"); });
    transfer.Transfer(m_Quality, "quality");
    transfer.Align();
    transfer.Transfer(m_VoxelSize, "voxelSize");
    transfer.Transfer(m_CollisionMessages, "collisionMessages");
}

template void CollisionModule::Transfer(BinaryWriteTransfer& transfer);
template void CollisionModule::Transfer(BinaryReadTransfer& transfer);
template void CollisionModule::Transfer(PPtrRemapTransfer& transfer);
template void CollisionModule::Transfer(TypeTreeTransfer& transfer);

void CollisionModule::CheckConsistency()
{
    m_Dampen = ClampUnit(m_Dampen, 1.0f);
    m_EnergyLossOnCollision = ClampUnit(m_EnergyLossOnCollision, 1.0f);
    m_Bounce = ClampUnit(m_Bounce, 2.0f);
    m_ParticleRadius = m_ParticleRadius > kMinParticleRadius ? m_ParticleRadius : kMinParticleRadius;
}
