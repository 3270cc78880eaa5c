#include "Runtime/Particles/ParticleSystem/ClampVelocityModule.h"

#include <algorithm>

#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void ClampVelocityModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_X, "x");
    transfer.Transfer(m_Y, "y");
    transfer.Transfer(m_Z, "z");
    transfer.Transfer(m_Magnitude, "magnitude");
    transfer.Transfer(m_SeparateAxis, "separateAxis");
    transfer.Transfer(m_InWorldSpace, "inWorldSpace");
    transfer.Align();
    transfer.Transfer(m_Dampen, "dampen");
}

template void ClampVelocityModule::Transfer(BinaryWriteTransfer& transfer);
template void ClampVelocityModule::Transfer(BinaryReadTransfer& transfer);
template void ClampVelocityModule::Transfer(TypeTreeTransfer& transfer);

void ClampVelocityModule::CheckConsistency()
{
    // NaN lands on 0.
    m_Dampen = m_Dampen >= 0.0f ? std::min(m_Dampen, 1.0f) : 0.0f;
    for (MinMaxCurve* curve : {&m_X, &m_Y, &m_Z, &m_Magnitude})
        RebuildMinMaxCurve(*curve);
}
